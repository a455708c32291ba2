// Page file names and the colour JSON format (RapidJSON).
#include "PageFiles.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/strutil.h"

namespace {

// Returns 0 to 15, or -1 for any other character, which parseColor uses to reject the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

namespace PageFiles {

PagePictures pictures(int category, int pageIndex, const std::string& languageCode,
                      const std::function<bool(const std::string&)>& exists) {
    // Page indexes start at 0 and file numbers at 1, padded to two digits: category 1, index 0 in
    // Korean gives "images/draw/panel/line/1/01_kr.png". Only the line art is looked up; the mask
    // and colour image follow that answer unchecked. An empty exists function selects the common
    // pictures.
    const int n = pageIndex + 1;
    const std::string korean = strutil::format("images/draw/panel/line/%d/%02d_kr.png", category, n);
    PagePictures p;
    if (languageCode == "ko" && category == 1 && exists && exists(korean)) {
        p.lineArt = korean;
        p.photoMask = strutil::format("images/draw/panel/line/%d/photo/%02d_kr.png", category, n);
        p.colorImage = strutil::format("images/draw/panel/color/%d/%02d_kr.png", category, n);
    } else {
        p.lineArt = strutil::format("images/draw/panel/line/%d/%02d.png", category, n);
        p.photoMask = strutil::format("images/draw/panel/line/%d/photo/%02d.png", category, n);
        p.colorImage = strutil::format("images/draw/panel/color/%d/%02d.png", category, n);
    }
    return p;
}

std::string paletteFile(int category, int pageIndex) {
    // Category 1 has a palette for each page, the others share one per category: (1, 0) gives
    // "json/color_1_1.json" and (3, 7) gives "json/color_3.json".
    if (category == 1) return strutil::format("json/color_%i_%i.json", 1, pageIndex + 1);
    return strutil::format("json/color_%i.json", category);
}

std::string particleImage(int category, int pageIndex) {
    const int n = pageIndex + 1;
    switch (category) {
    case 2:
        return strutil::format("images/draw/particle/particle_02_%02d.png", n);
    case 4: {
        // Ten pictures repeat over the pages: n = 11 uses 01 again, and n = 20 leaves remainder 0,
        // which stands for picture 10.
        const int k = n % 10;
        return strutil::format("images/draw/particle/particle_04_%02d.png", k == 0 ? 10 : k);
    }
    case 1: case 3: case 8:
        return "images/draw/particle/particle_010308.png";
    case 5: case 6: case 11:
        return "images/draw/particle/particle_050611.png";
    case 7: case 10:
        return "images/draw/particle/particle_0710.png";
    default:
        return "images/draw/particle/particle_09.png";
    }
}

bool parseColor(const std::string& text, engine::Color3B& out) {
    // The length test makes characters 1 to 6 readable. Anything after the seventh character is
    // ignored, and out is left untouched on failure.
    if (text.size() < 7) return false;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = hexDigit(text[1 + i]);
        if (v[i] < 0) return false;
    }
    // Two digits make one channel: "#ff8000" gives 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
    out = engine::Color3B(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                          static_cast<uint8_t>(v[4] * 16 + v[5]));
    return true;
}

ColorFile parseColorFile(const std::vector<uint8_t>& bytes, bool readPhotoRect) {
    ColorFile result;
    if (bytes.empty()) return result;
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack (the
    // document's pool allocator frees it without walking it).
    doc.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Valid JSON whose top level is not an object also leaves parsed false. From here on parsed is
    // true, even if "colors" is missing or malformed and the list stays empty.
    if (doc.HasParseError() || !doc.IsObject()) return result;
    result.parsed = true;

    auto colors = doc.FindMember("colors");
    if (colors != doc.MemberEnd() && colors->value.IsObject()) {
        const auto& list = colors->value;
        auto count = list.FindMember("count");
        if (count != list.MemberEnd() && count->value.IsInt()) {
            // Walk the members the file holds rather than every number up to
            // "count", so a huge count costs no more than the file's entries.
            const long long wanted = count->value.GetInt();
            struct Entry {
                long long index;
                bool valid;
                engine::Color3B color;
            };
            std::vector<Entry> found;
            for (auto m = list.MemberBegin(); m != list.MemberEnd(); ++m) {
                const char* name = m->name.GetString();
                // The digit test rejects "color", "color01" and signs or spaces that strtoll would
                // accept. Reading name[5] is within bounds, since after five matching characters
                // it is at worst the terminator.
                if (std::strncmp(name, "color", 5) != 0 || name[5] < '1' || name[5] > '9') continue;
                char* end = nullptr;
                const long long index = std::strtoll(name + 5, &end, 10);
                // Drops names with a tail such as "color2x" and numbers above "count". A number
                // too big for strtoll comes back as the largest long long, so it fails the same
                // range test.
                if (*end != '\0' || index < 1 || index > wanted) continue;
                Entry e{index, false, engine::Color3B()};
                // Bad colours are recorded as well, so that they still hold their number: if the
                // first "color1" is malformed, a second valid "color1" does not replace it and no
                // colour is added for 1.
                e.valid = m->value.IsString() &&
                          parseColor(std::string(m->value.GetString(), m->value.GetStringLength()), e.color);
                found.push_back(e);
            }
            // File order of the numbers; of a repeated key the first one counts.
            std::stable_sort(found.begin(), found.end(),
                             [](const Entry& x, const Entry& y) { return x.index < y.index; });
            for (size_t i = 0; i < found.size(); ++i) {
                if (i > 0 && found[i].index == found[i - 1].index) continue;
                if (found[i].valid) result.colors.push_back(found[i].color);
            }
        }
    }

    if (readPhotoRect) {
        auto number = [&](const char* key, float& out) {
            auto m = doc.FindMember(key);
            if (m == doc.MemberEnd() || !m->value.IsNumber()) return false;
            out = static_cast<float>(m->value.GetDouble());
            return true;
        };
        float left = 0, top = 0, right = 0, bottom = 0;
        // The single & makes all four lookups run even after one has failed, so every edge present
        // is read.
        const bool all = number("left", left) & number("top", top) & number("right", right) & number("bottom", bottom);
        result.hasRect = all;
        // Filled in even when an edge is missing and counts as 0, so hasRect must be checked
        // before use. Edges 100, 50, 400, 250 give position (100, 50) and size 300 x 200.
        result.photoRect = engine::Rect(left, top, right - left, bottom - top);
    }
    return result;
}

}  // namespace PageFiles
