// The generated pack, read the way the app reads it: through the engine's
// file utilities with "res-low" before the plain path.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "pack/ExpectedFiles.h"

namespace content_test {
namespace {

using engine::FileUtils;

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu->reset();
        fu->setSearchPaths({COLORING_CONTENT_PACK});
        fu->setSearchResolutionsOrder({{"res-low", 0.5f}});
    }
    void TearDown() override { fu->reset(); }

    // Pixel size from the PNG header, without decoding the picture.
    static bool pngSize(const std::vector<uint8_t>& bytes, int& w, int& h) {
        static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
            std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
            return false;
        }
        auto be = [&](size_t at) { return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | bytes[at + 3]; };
        w = be(16);
        h = be(20);
        return true;
    }

    // Full path, scale and design size of a picture; fails the test when it
    // does not resolve or is not a PNG.
    void expectPicture(const std::string& path, int width, int height) {
        float scale = 0;
        const std::string full = fu->fullPathForFilename(path, &scale);
        ASSERT_FALSE(full.empty()) << path << " does not resolve";
        if (width == 0) return;
        int w = 0, h = 0;
        ASSERT_TRUE(pngSize(fu->getFileData(full), w, h)) << path << " is not a PNG";
        EXPECT_EQ(w / scale, width) << path << " (scale " << scale << ")";
        EXPECT_EQ(h / scale, height) << path << " (scale " << scale << ")";
    }

    rapidjson::Document parse(const std::string& path) {
        rapidjson::Document doc;
        const std::string text = fu->getStringFromFile(path);
        doc.Parse(text.c_str());
        EXPECT_FALSE(doc.HasParseError()) << path;
        return doc;
    }

    engine::Image decode(const std::string& path) {
        engine::Image image;
        EXPECT_TRUE(image.initWithFile(fu->fullPathForFilename(path))) << path;
        return image;
    }

    FileUtils* fu = FileUtils::getInstance();
};

TEST_F(PackTest, EveryPathTheAppAsksForResolvesWithItsDesignSize) {
    for (const ExpectedFile& f : allExpectedFiles()) {
        SCOPED_TRACE(f.path);
        expectPicture(f.path, f.width, f.height);
        if (!f.optionalVariant.empty() && fu->isFileExist(f.optionalVariant)) {
            expectPicture(f.optionalVariant, f.width, f.height);
        }
    }
}

TEST_F(PackTest, KoreanPageVariantsComeAsACompleteSet) {
    // The colouring screen switches line art, mask and colour image together
    // when the Korean line art exists, and the list its thumbnail.
    int variants = 0;
    for (int n = 1; n <= pagesInCategory(1); ++n) {
        if (!fu->isFileExist(format("images/draw/panel/line/%d/%02d_kr.png", 1, n))) continue;
        ++variants;
        for (const char* other : {"images/draw/panel/line/%d/photo/%02d_kr.png", "images/draw/panel/color/%d/%02d_kr.png",
                                  "images/list/thumb/%d/%02d_kr.png"}) {
            EXPECT_TRUE(fu->isFileExist(format(other, 1, n))) << format(other, 1, n);
        }
    }
    EXPECT_GT(variants, 0) << "the lettered frames carry Korean lettering";
    for (int c = 2; c <= kCategories; ++c) {
        EXPECT_FALSE(fu->isFileExist(format("images/draw/panel/line/%d/%02d_kr.png", c, 1)))
            << "Korean pictures outside category 1 are never looked for";
    }
}

struct ColourFile {
    std::string path;
    int minCount, maxCount;
    bool rectangle;
};

std::vector<ColourFile> colourFiles() {
    std::vector<ColourFile> files;
    for (int c = 2; c <= kCategories; ++c) files.push_back({format("json/color_%d.json", c), 10, 18, false});
    for (int n = 1; n <= pagesInCategory(1); ++n) files.push_back({format("json/color_1_%d.json", n), 10, 18, true});
    files.push_back({"json/particleColor.json", 1, 64, false});
    return files;
}

TEST_F(PackTest, ColourFilesParseWithTheCountsTheyDeclare) {
    for (const ColourFile& f : colourFiles()) {
        SCOPED_TRACE(f.path);
        rapidjson::Document doc = parse(f.path);
        ASSERT_TRUE(doc.IsObject());
        ASSERT_TRUE(doc.HasMember("colors") && doc["colors"].IsObject());
        const auto& colours = doc["colors"];
        ASSERT_TRUE(colours.HasMember("count") && colours["count"].IsInt());
        const int count = colours["count"].GetInt();
        EXPECT_GE(count, f.minCount);
        EXPECT_LE(count, f.maxCount);
        std::set<std::string> distinct;
        for (int i = 1; i <= count; ++i) {
            const std::string key = "color" + std::to_string(i);
            ASSERT_TRUE(colours.HasMember(key.c_str()) && colours[key.c_str()].IsString()) << key;
            const std::string value = colours[key.c_str()].GetString();
            // The app reads characters 2 to 7 as hexadecimal red, green, blue.
            ASSERT_GE(value.size(), 7u) << key;
            for (size_t k = 1; k < 7; ++k) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(value[k]))) << value;
            distinct.insert(value.substr(1, 6));
        }
        EXPECT_EQ(distinct.size(), size_t(count)) << "a palette shows each colour once";
        if (f.rectangle) {
            for (const char* m : {"left", "top", "right", "bottom"}) ASSERT_TRUE(doc.HasMember(m) && doc[m].IsInt()) << m;
            EXPECT_GE(doc["left"].GetInt(), 0);
            EXPECT_GE(doc["top"].GetInt(), 0);
            EXPECT_LE(doc["right"].GetInt(), 768);
            EXPECT_LE(doc["bottom"].GetInt(), 1024);
            EXPECT_GT(doc["right"].GetInt() - doc["left"].GetInt(), 200);
            EXPECT_GT(doc["bottom"].GetInt() - doc["top"].GetInt(), 200);
        }
    }
}

TEST_F(PackTest, FrameTableHasTheWindowOfEveryPhotoPage) {
    rapidjson::Document table = parse("json/cameraFrame.json");
    ASSERT_TRUE(table.IsObject() && table.HasMember("frames") && table["frames"].IsArray());
    const auto& frames = table["frames"];
    ASSERT_EQ(frames.Size(), unsigned(pagesInCategory(1)));
    for (int n = 1; n <= pagesInCategory(1); ++n) {
        SCOPED_TRACE(n);
        const auto& entry = frames[n - 1];
        rapidjson::Document palette = parse(format("json/color_1_%d.json", n));
        // The camera's window and the colouring screen's photo rectangle are
        // the same place on the frame picture.
        for (const char* m : {"left", "top", "right", "bottom"}) {
            ASSERT_TRUE(entry.HasMember(m) && entry[m].IsInt()) << m;
            EXPECT_EQ(entry[m].GetInt(), palette[m].GetInt()) << m;
        }
    }
}

TEST_F(PackTest, PhotoMasksAreOpenOnlyInsideTheirWindow) {
    rapidjson::Document table = parse("json/cameraFrame.json");
    for (int n = 1; n <= pagesInCategory(1); ++n) {
        SCOPED_TRACE(n);
        engine::Image mask = decode(format("images/draw/panel/line/%d/photo/%02d.png", 1, n));
        ASSERT_EQ(mask.width(), 768);
        const auto& w = table["frames"][n - 1];
        const int left = w["left"].GetInt(), top = w["top"].GetInt(), right = w["right"].GetInt(),
                  bottom = w["bottom"].GetInt();
        auto alpha = [&](int x, int y) { return mask.data()[(size_t(y) * mask.width() + x) * 4 + 3]; };
        EXPECT_EQ(alpha((left + right) / 2, (top + bottom) / 2), 0) << "the photo shows in the middle of the window";
        const std::array<std::pair<int, int>, 8> paper = {{{2, 2}, {765, 2}, {2, 1021}, {765, 1021},
                                                           {left - 20, (top + bottom) / 2}, {right + 20, (top + bottom) / 2},
                                                           {(left + right) / 2, top - 20}, {(left + right) / 2, bottom + 20}}};
        for (auto [x, y] : paper) {
            if (x < 0 || y < 0 || x >= 768 || y >= 1024) continue;
            EXPECT_EQ(alpha(x, y), 255) << "paper at " << x << "," << y;
        }
    }
}

// Flood-fills the open (fully transparent) parts of a line art picture and
// measures what the outlines enclose, as a child meets it: how many parts
// there are to colour, the smallest and the thinnest of them, and whether
// each shows one colour of the coloured version (so the magic crayon fills
// exactly what a child sees as one region).
struct Enclosed {
    int parts = 0;
    int mixed = 0;             // parts whose colour-version pixels differ
    int smallest = 1 << 30;    // area of the smallest part
    float thinnest = 1e9f;     // over all parts, the radius of the largest circle inside
    int strayInk = 0;          // outline pixels that are not black
};

// Chamfer (3-4) distance from every pixel to the nearest inked one, in
// pixels; within a few percent of the true distance.
std::vector<float> distanceToInk(const uint8_t* rgba, int w, int h) {
    std::vector<int> d(size_t(w) * h);
    for (size_t i = 0; i < d.size(); ++i) d[i] = rgba[i * 4 + 3] ? 0 : 1 << 28;
    auto relax = [&](int x, int y, int dx, int dy, int cost) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
        int& here = d[size_t(y) * w + x];
        here = std::min(here, d[size_t(ny) * w + nx] + cost);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
        }
    }
    std::vector<float> out(d.size());
    for (size_t i = 0; i < d.size(); ++i) out[i] = d[i] / 3.0f;
    return out;
}

Enclosed enclosedParts(const engine::Image& line, const engine::Image& colour) {
    Enclosed out;
    const int w = line.width(), h = line.height();
    std::vector<int> seen(size_t(w) * h, 0);
    std::vector<size_t> stack;
    const uint8_t* L = line.data();
    const uint8_t* C = colour.data();
    const std::vector<float> depth = distanceToInk(L, w, h);
    for (size_t i = 0; i < seen.size(); ++i) {
        if (L[i * 4 + 3] > 0 && (L[i * 4] > 8 || L[i * 4 + 1] > 8 || L[i * 4 + 2] > 8)) ++out.strayInk;
    }
    for (size_t start = 0; start < seen.size(); ++start) {
        if (seen[start] || L[start * 4 + 3] != 0) continue;
        ++out.parts;
        int area = 0;
        float radius = 0;
        bool mixed = false;
        const uint8_t* first = C + start * 4;
        seen[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            ++area;
            radius = std::max(radius, depth[i]);
            const uint8_t* c = C + i * 4;
            if (c[3] != first[3] || (c[3] != 0 && std::memcmp(c, first, 3) != 0)) mixed = true;
            const int x = int(i % w), y = int(i / w);
            const size_t around[4] = {x > 0 ? i - 1 : i, x + 1 < w ? i + 1 : i, y > 0 ? i - w : i, y + 1 < h ? i + w : i};
            for (size_t j : around) {
                if (!seen[j] && L[j * 4 + 3] == 0) {
                    seen[j] = 1;
                    stack.push_back(j);
                }
            }
        }
        out.smallest = std::min(out.smallest, area);
        out.thinnest = std::min(out.thinnest, radius);
        if (mixed) ++out.mixed;
    }
    return out;
}

// What a page must offer a child of three to six: enough parts to be worth
// colouring and few enough to finish, none smaller than a crayon can fill
// (a 40 x 40 region keeps about 30 x 30 inside its outline) and none only a
// sliver (a band under about 16 page pixels, a fingertip on a phone).
constexpr int kFewestParts = 6;
constexpr int kMostParts = 35;
constexpr int kSmallestPart = 600;
constexpr float kThinnestPart = 8.0f;

TEST_F(PackTest, EveryPageEnclosesRegionsAChildCanColour) {
    std::vector<int> counts;
    for (int c = 1; c <= kCategories; ++c) {
        for (int n = 1; n <= pagesInCategory(c); ++n) {
            const std::string linePath = format("images/draw/panel/line/%d/%02d.png", c, n);
            SCOPED_TRACE(linePath);
            engine::Image line = decode(linePath);
            engine::Image colour = decode(format("images/draw/panel/color/%d/%02d.png", c, n));
            ASSERT_EQ(line.width(), colour.width());
            ASSERT_EQ(line.height(), colour.height());
            const Enclosed e = enclosedParts(line, colour);
            counts.push_back(e.parts);
            EXPECT_EQ(e.strayInk, 0) << "outlines are black";
            EXPECT_EQ(e.mixed, 0) << "an outline gap lets two colours into one region";
            std::string faults;
            if (e.parts < kFewestParts) faults += " too little to colour;";
            if (e.parts > kMostParts) faults += " too busy for a small child;";
            if (e.smallest < kSmallestPart) faults += " a region too small for a crayon;";
            if (e.thinnest < kThinnestPart) faults += " a region that is only a sliver;";
            if (!faults.empty()) {
                ADD_FAILURE() << c << "/" << n << ":" << faults << " " << e.parts << " regions, smallest " << e.smallest
                              << " px, thinnest " << e.thinnest << " px";
            }
        }
    }
    std::sort(counts.begin(), counts.end());
    std::cout << "regions a page: min " << counts.front() << ", median " << counts[counts.size() / 2] << ", max "
              << counts.back() << " over " << counts.size() << " pages\n";
}

TEST_F(PackTest, ManifestNamesTheSourceOfEveryPagePicture) {
    rapidjson::Document manifest = parse("manifest.json");
    ASSERT_TRUE(manifest.IsObject() && manifest["files"].IsArray());
    std::map<std::string, std::vector<std::string>> sources;
    for (const auto& f : manifest["files"].GetArray()) {
        auto& list = sources[f["path"].GetString()];
        for (const auto& s : f["sources"].GetArray()) list.push_back(s.GetString());
    }
    for (const ExpectedFile& f : pageFiles()) {
        SCOPED_TRACE(f.path);
        auto it = sources.find(f.path);
        ASSERT_NE(it, sources.end()) << "not in the manifest";
        ASSERT_FALSE(it->second.empty());
        if (f.path.rfind("images/draw/panel/color/", 0) == 0 && f.path.find("/color/1/") == std::string::npos) {
            // Motif pages name their picture: a clipart file or a drawn motif.
            const std::string& s = it->second.front();
            EXPECT_TRUE(s.rfind("openclipart-svg:", 0) == 0 || s.rfind("generated:", 0) == 0) << s;
        }
    }
}

}  // namespace
}  // namespace content_test
