// Font lookup, fallback and text layout for labels over FreeType.
#include "engine/scene/LabelFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Text becomes pixels in stages: a font name is turned into a chain of opened faces, each
// character takes its glyph from the first face that has it, the glyphs are laid out into lines,
// and their coverage is merged into one alpha plane that becomes a white image. Opened faces are
// cached by path and shared by later calls, failures included, so a path is tried once until the
// cache is cleared. A set of reported keys keeps repeated renderings from logging the same missing
// font again. Faces belong to the FreeType library object and have to be closed before it.
const char* const kTag = "Label";

// The function-local static is built on first use, and the slot survives a reset, so an instance
// can be destroyed and made again.
std::unique_ptr<LabelFont>& instanceSlot() {
    static std::unique_ptr<LabelFont> instance;
    return instance;
}

// Only the part from the last dot is lowercased and compared: "Title.TTF" gives ".ttf" and passes,
// while "Title" and "title.v2" do not.
bool hasFontExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Ideographs, kana and hangul may break a line anywhere.
bool breaksAnywhere(uint32_t cp) { return cp >= 0x2E80 && cp <= 0xD7FF; }

}  // namespace

// The destructor body runs before the members are destroyed, so the bytes in data are still there
// when FreeType closes a face read from them.
struct LabelFont::Face {
    FT_Face face = nullptr;
    std::vector<uint8_t> data;  // a face read from memory needs its bytes alive
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // The size belongs to the face and so carries over between labels. It is recorded only after
    // FreeType accepts it, so a failed size is tried again next time.
    bool setSize(int px) {
        if (px == pixelSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        pixelSize = px;
        return true;
    }
};

// A copy of what FreeType leaves in the face's single glyph slot, which the next load overwrites.
// Distances are in pixels; top counts upward from the baseline to the first bitmap row, and the
// last three values describe the whole face, not this glyph.
struct LabelFont::Glyph {
    uint32_t codepoint = 0;
    float advance = 0;
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> coverage;  // width * rows
    float ascent = 0, descent = 0, lineHeight = 0;
};

// The width is the sum of the glyphs' advances, so code that adds or removes glyphs has to adjust
// it as well.
struct LabelFont::Line {
    std::vector<Glyph> glyphs;
    float width = 0;
};

LabelFont* LabelFont::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new LabelFont());
    return slot.get();
}

// Pointers from getInstance() and all opened faces end here. The next getInstance() starts over
// with the default system paths.
void LabelFont::destroyInstance() { instanceSlot().reset(); }

std::vector<std::string> LabelFont::defaultSystemFontPaths() {
    return {
        // Debian: fonts-dejavu-core, then fonts-noto-cjk and the older CJK fall-back.
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        // Android devices.
        "/system/fonts/Roboto-Regular.ttf",
        "/system/fonts/NotoSansCJK-Regular.ttc",
        "/system/fonts/DroidSansFallback.ttf",
    };
}

// When FreeType fails, library_ stays null; chainFor() then returns an empty chain and render()
// returns false.
LabelFont::LabelFont() : systemPaths_(defaultSystemFontPaths()) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        logDebug(kTag, "FreeType could not start; labels stay empty");
        lib = nullptr;
    }
    library_ = lib;
}

LabelFont::~LabelFont() {
    // Cleared by hand because members are destroyed only after this body, when the library and its
    // faces would already be gone.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void LabelFont::setSystemFontPaths(std::vector<std::string> paths) {
    systemPaths_ = std::move(paths);
    // Also drops the null entries, so paths that failed before are tried again. Face pointers
    // taken earlier become invalid.
    faces_.clear();
    reported_.clear();
}

// "title" gives fonts/title.ttf, then fonts/title.otf; "title.ttc" is tried as it stands, then
// below fonts/.
std::vector<std::string> LabelFont::packCandidates(const std::string& fontName) const {
    if (fontName.empty()) return {"fonts/system.ttf"};
    if (hasFontExtension(fontName)) return {fontName, "fonts/" + fontName};
    return {"fonts/" + fontName + ".ttf", "fonts/" + fontName + ".otf"};
}

// Returns a pointer owned by faces_, or null when the file cannot be used. It holds until the
// cache is cleared.
LabelFont::Face* LabelFont::open(const std::string& path, bool fromPack) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<Face> face(new Face());
    auto lib = static_cast<FT_Library>(library_);
    FT_Error err;
    if (fromPack) {
        // Pack files go through FileUtils, which will read Android assets too.
        face->data = FileUtils::getInstance()->getFileData(path);
        // FreeType does not copy the bytes, so they are moved into the Face first. Index 0 picks
        // the first font of a collection file.
        err = face->data.empty() ? FT_Err_Cannot_Open_Resource
                                 : FT_New_Memory_Face(lib, face->data.data(), static_cast<FT_Long>(face->data.size()),
                                                      0, &face->face);
    } else {
        err = FT_New_Face(lib, path.c_str(), 0, &face->face);
    }
    if (err != 0) {
        // Keeps the destructor from closing a face that was never opened.
        face->face = nullptr;
        // A system font that is not installed is normal; one that is there
        // but unreadable is worth a line.
        if (fromPack || err != FT_Err_Cannot_Open_Resource) {
            logDebug(kTag, "font file %s could not be opened (FreeType error %d)", path.c_str(), err);
        }
        face.reset();
    }
    Face* raw = face.get();
    // Stored even when null: that entry is what stops a missing file from being opened again for
    // each label.
    faces_[path] = std::move(face);
    return raw;
}

// The chain holds at most one pack face, followed by the system faces that open, and no null
// pointers. The order decides which font a character is drawn with.
std::vector<LabelFont::Face*> LabelFont::chainFor(const std::string& fontName) {
    std::vector<Face*> chain;
    if (!library_) return chain;
    FileUtils* files = FileUtils::getInstance();
    bool packFound = false;
    for (const std::string& candidate : packCandidates(fontName)) {
        if (!files->isFileExist(candidate)) continue;
        std::string full = files->fullPathForFilename(candidate);
        if (Face* f = full.empty() ? nullptr : open(full, true)) {
            chain.push_back(f);
            packFound = true;
            break;
        }
    }
    // insert().second is true only the first time. The "pack:" and "none:" prefixes let one name
    // be reported once for each message. A name without an extension may simply mean the system
    // font, so it is not reported here.
    if (!packFound && hasFontExtension(fontName) && reported_.insert("pack:" + fontName).second) {
        logDebug(kTag, "font %s is not in the content pack; using the system font", fontName.c_str());
    }
    for (const std::string& path : systemPaths_) {
        if (Face* f = open(path, false)) chain.push_back(f);
    }
    return chain;
}

bool LabelFont::hasFont(const std::string& fontName) { return !chainFor(fontName).empty(); }

// Needs a chain with at least one face. On false the caller leaves the character out.
bool LabelFont::glyphFor(const std::vector<Face*>& chain, uint32_t codepoint, float size, Glyph& out) {
    // Faces are set to whole pixels: 12.4 becomes 12 and 12.5 becomes 13.
    const int px = static_cast<int>(std::lround(size));
    Face* chosen = nullptr;
    FT_UInt index = 0;
    for (Face* f : chain) {
        // Index 0 is the font's missing-character glyph, so it counts as "not in this face". If no
        // face matches, index is still 0 for the fallback below.
        index = FT_Get_Char_Index(f->face, codepoint);
        if (index != 0) {
            chosen = f;
            break;
        }
    }
    if (!chosen) chosen = chain.front();  // its "missing" box, so the gap shows
    if (!chosen->setSize(px)) return false;
    if (FT_Load_Glyph(chosen->face, index, FT_LOAD_DEFAULT) != 0) return false;
    FT_GlyphSlot slot = chosen->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Size_Metrics& m = chosen->face->size->metrics;
    out.codepoint = codepoint;
    // FreeType gives these in 1/64 pixel: 640 is 10 pixels. The descender is negative below the
    // baseline, so its sign is turned to make descent a positive height.
    out.advance = static_cast<float>(slot->advance.x) / 64.f;
    out.ascent = static_cast<float>(m.ascender) / 64.f;
    out.descent = static_cast<float>(-m.descender) / 64.f;
    out.lineHeight = static_cast<float>(m.height) / 64.f;
    const FT_Bitmap& bm = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.coverage.assign(static_cast<size_t>(out.width) * out.rows, 0);
    for (int y = 0; y < out.rows; ++y) {
        // Rows are pitch bytes apart, which can differ from the width because of padding or packed
        // bits.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < out.width; ++x) {
            // Mono bitmaps pack eight pixels in a byte, leftmost in the highest bit: x = 10 reads
            // byte 1, bit 5, and a set bit becomes 255. Modes other than mono and grey leave the
            // glyph blank.
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255
                        : bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x]
                                                             : 0;
            out.coverage[static_cast<size_t>(y) * out.width + x] = v;
        }
    }
    return true;
}

// Measures and wraps all lines first, since the image size and alignment depend on them, then
// draws. True with an empty image means there was nothing to show.
bool LabelFont::render(const std::string& utf8, const TextStyle& style, Image& out) {
    out = Image();
    std::vector<Face*> chain = chainFor(style.fontName);
    if (chain.empty()) {
        if (reported_.insert("none:" + style.fontName).second) {
            std::string tried;
            for (const std::string& c : packCandidates(style.fontName)) tried += " " + c;
            for (const std::string& p : systemPaths_) tried += " " + p;
            logDebug(kTag, "no font for \"%s\": none of these could be opened:%s", style.fontName.c_str(),
                     tried.c_str());
        }
        return false;
    }
    if (utf8.empty()) return true;
    // Keeps the later rounding to an integer defined: 0 becomes 1, 5000 becomes 1024, and NaN or
    // infinity becomes 12.
    const float size = std::isfinite(style.fontSize) ? std::clamp(style.fontSize, 1.f, 1024.f) : 12.f;
    const float maxWidth = style.dimensions.width > 0 ? style.dimensions.width : std::numeric_limits<float>::max();

    // Line metrics come from the first face, widened by any fall-back face
    // the text actually uses so tall scripts are not clipped.
    Glyph probe;
    if (!glyphFor(chain, ' ', size, probe)) return false;
    float ascent = probe.ascent, descent = probe.descent, lineHeight = probe.lineHeight;

    std::vector<Line> lines(1);
    size_t breakAt = 0;  // glyph index in the current line where it may wrap; 0: none
    // Trailing spaces are dropped so that they do not shift centred or right-aligned text. It
    // works on the last line, so it has to run before a new one is appended.
    auto finishLine = [&lines]() {
        Line& l = lines.back();
        while (!l.glyphs.empty() && l.glyphs.back().codepoint == ' ') {
            l.width -= l.glyphs.back().advance;
            l.glyphs.pop_back();
        }
    };
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        uint32_t cp = cps[i];
        // "\r\n" is one break, made by the "\n"; a lone "\r" breaks by itself.
        if (cp == '\r' && i + 1 < cps.size() && cps[i + 1] == '\n') continue;
        if (cp == '\n' || cp == '\r') {
            finishLine();
            lines.emplace_back();
            breakAt = 0;
            continue;
        }
        if (cp == '\t') cp = ' ';
        if (cp < 0x20) continue;
        Glyph g;
        if (!glyphFor(chain, cp, size, g)) continue;
        ascent = std::max(ascent, g.ascent);
        descent = std::max(descent, g.descent);
        lineHeight = std::max(lineHeight, g.lineHeight);
        Line* line = &lines.back();
        // Set before the width test, so this very character can be the one that moves to the next
        // line.
        if (breaksAnywhere(cp) && !line->glyphs.empty()) breakAt = line->glyphs.size();
        // A space never wraps; it may hang over the edge and is trimmed later. An empty line takes
        // any glyph, even one wider than the box, so no empty lines are made for it.
        if (cp != ' ' && line->width + g.advance > maxWidth && !line->glyphs.empty()) {
            // Wrap at the last opportunity, or before this glyph when the
            // word alone is wider than the box.
            size_t cut = breakAt > 0 ? breakAt : line->glyphs.size();
            // With advances of 10 and a width of 45, "ab cd" overflows at "d" (40 + 10). breakAt
            // is 3, so "c" moves to the new line, "ab " is trimmed to "ab" with width 20, and "d"
            // then joins "c".
            Line next;
            next.glyphs.assign(line->glyphs.begin() + static_cast<ptrdiff_t>(cut), line->glyphs.end());
            line->glyphs.resize(cut);
            line->width = 0;
            for (const Glyph& k : line->glyphs) line->width += k.advance;
            finishLine();
            while (!next.glyphs.empty() && next.glyphs.front().codepoint == ' ') next.glyphs.erase(next.glyphs.begin());
            for (const Glyph& k : next.glyphs) next.width += k.advance;
            lines.push_back(std::move(next));
            line = &lines.back();
            breakAt = 0;
        }
        line->glyphs.push_back(std::move(g));
        // g has been moved from, so its advance is read from the stored glyph.
        line->width += line->glyphs.back().advance;
        if (cp == ' ') breakAt = line->glyphs.size();
    }
    finishLine();

    lineHeight = std::max(lineHeight, ascent + descent);
    float textWidth = 0;
    for (const Line& l : lines) textWidth = std::max(textWidth, l.width);
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // Clamped as floats first: a huge box must not overflow the conversion.
    const float limit = static_cast<float>(Image::MAX_SIDE) + 1;
    int w = static_cast<int>(std::ceil(std::min(style.dimensions.width > 0 ? style.dimensions.width : textWidth, limit)));
    int h = static_cast<int>(std::ceil(std::min(style.dimensions.height > 0 ? style.dimensions.height : textHeight, limit)));
    if (w <= 0 || h <= 0) {
        if (textWidth <= 0) return true;  // only spaces or control characters
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    const int maxSide = static_cast<int>(Image::MAX_SIDE);
    if (w > maxSide || h > maxSide) {
        logDebug(kTag, "text of %dx%d pixels cut to %d per side", w, h, maxSide);
        w = std::min(w, maxSide);
        h = std::min(h, maxSide);
    }

    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h, 0);
    float top = 0;
    // Text taller than the box gives a negative top: a height of 20 with 30 of text starts at -5,
    // and the rows outside are skipped while drawing.
    if (style.vAlign == TextVAlignment::Center) top = (static_cast<float>(h) - textHeight) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = static_cast<float>(h) - textHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0;
        if (style.hAlign == TextHAlignment::Center) x = (static_cast<float>(w) - line.width) / 2;
        if (style.hAlign == TextHAlignment::Right) x = static_cast<float>(w) - line.width;
        const int baseline = static_cast<int>(std::lround(top + lineHeight * static_cast<float>(li) + ascent));
        for (const Glyph& g : line.glyphs) {
            // Only the drawn position is rounded; x keeps its fractions, so rounding errors do not
            // add up along the line.
            const int gx = static_cast<int>(std::lround(x)) + g.left;
            const int gy = baseline - g.top;
            for (int y = 0; y < g.rows; ++y) {
                const int py = gy + y;
                if (py < 0 || py >= h) continue;
                for (int xx = 0; xx < g.width; ++xx) {
                    const int px = gx + xx;
                    if (px < 0 || px >= w) continue;
                    uint8_t& d = alpha[static_cast<size_t>(py) * w + px];
                    // The maximum keeps the empty corner of one glyph from erasing a neighbour it
                    // overlaps.
                    d = std::max(d, g.coverage[static_cast<size_t>(y) * g.width + xx]);
                }
            }
            x += g.advance;
        }
    }
    std::vector<uint8_t> rgba(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    return out.initWithRawData(w, h, std::move(rgba), false);
}

}  // namespace engine
