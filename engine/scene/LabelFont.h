// Turns UTF-8 text into pixels for labels through FreeType: finds the font
// (a file of the content pack first, through FileUtils, then a fixed list of
// system font files), falls back to later fonts for characters the first one
// lacks (so Korean, Japanese and Chinese show when a CJK font is installed),
// lays out lines split at "\n", wraps to a width and aligns them.
// GL thread only (it is the labels' helper, not a loader).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName;
    float fontSize = 12.f;
    // A zero width means one line per "\n" as wide as it is; a zero height
    // means as high as the lines.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

class LabelFont {
public:
    static LabelFont* getInstance();
    // Closes every face (tests, shutdown).
    static void destroyInstance();

    // The system font files tried after the content pack's, in order.
    static std::vector<std::string> defaultSystemFontPaths();
    // Tests point this elsewhere; it also forgets the opened faces.
    void setSystemFontPaths(std::vector<std::string> paths);

    // White text whose alpha is the glyph coverage, straight alpha. An empty
    // text gives an empty image and true. False (logged once per font name)
    // when no font at all can be opened.
    bool render(const std::string& utf8, const TextStyle& style, Image& out);
    // True when some font can be opened for the name.
    bool hasFont(const std::string& fontName);

    LabelFont();
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

private:
    struct Face;
    struct Glyph;
    struct Line;

    // Faces for a name in fallback order; opened on first use.
    std::vector<Face*> chainFor(const std::string& fontName);
    std::vector<std::string> packCandidates(const std::string& fontName) const;
    Face* open(const std::string& path, bool fromPack);
    bool glyphFor(const std::vector<Face*>& chain, uint32_t codepoint, float size, Glyph& out);

    void* library_ = nullptr;  // FT_Library, kept opaque so users need no FreeType headers
    std::vector<std::string> systemPaths_;
    std::map<std::string, std::unique_ptr<Face>> faces_;  // null entry: could not be opened
    std::set<std::string> reported_;
};

}  // namespace engine
