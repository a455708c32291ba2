// pango-cairo layouts. Each thread gets pango's per-thread font map, so
// steps may letter in parallel.
#include "content/src/core/Text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include "content/src/core/Error.h"

namespace contentgen {

// Lettering goes through makeLayout, which has requireFont confirm the family, sets the pixel size
// and stops on text pango cannot show. measureText, drawText, textPath and drawEmoji then differ
// in what they do with the finished layout: read its size, fill it, add its outline, or scale and
// centre it. Threads share the set of families already found, guarded by checkedMutex; layouts
// stay local to a call.
const char* const kLatinFont = "DejaVu Sans";
const char* const kCjkFont = "Noto Sans CJK KR";
const char* const kEmojiFont = "Noto Color Emoji";

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::mutex checkedMutex;
// Callers hold checkedMutex while they use the set. A family enters it after passing the check, so
// later calls skip the font lookup.
std::set<std::string>& checkedFamilies() {
    static std::set<std::string> families;
    return families;
}

// Owns one reference to the layout and drops it on leaving scope. Pass it by reference: a copy
// would drop the same reference twice.
struct Layout {
    PangoLayout* layout = nullptr;
    ~Layout() {
        if (layout) g_object_unref(layout);
    }
};

void makeLayout(Layout& out, cairo_t* cr, const TextStyle& style, const std::string& utf8) {
    requireFont(style.family);
    out.layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family.c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute sizes are in pango units, PANGO_SCALE (1024) to a pixel: 32 px becomes 32768,
    // whatever the font map's resolution.
    pango_font_description_set_absolute_size(desc, style.sizePx * PANGO_SCALE);
    pango_layout_set_font_description(out.layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(out.layout, utf8.c_str(), int(utf8.size()));
    if (pango_layout_get_unknown_glyphs_count(out.layout) > 0) {
        fatal("font \"" + style.family + "\" has no glyph for some of \"" + utf8 + "\"");
    }
}

// Returns the left edge of the text. For text 101 wide at x = 200, Center gives 149.5 and Right
// gives 99.
double alignedX(PangoLayout* layout, double x, Align align) {
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (align == Align::Center) return x - w / 2.0;
    if (align == Align::Right) return x - w;
    return x;
}

}  // namespace

void requireFont(const std::string& family) {
    {
        // The lock is let go before the font lookup. Two threads may therefore check the same
        // family at once, which does no harm because inserting it twice changes nothing.
        std::lock_guard<std::mutex> lock(checkedMutex);
        if (checkedFamilies().count(family)) return;
    }
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family.c_str());
    pango_font_description_set_absolute_size(desc, 20 * PANGO_SCALE);
    PangoFont* font = pango_font_map_load_font(map, context, desc);
    std::string found;
    if (font) {
        PangoFontDescription* actual = pango_font_describe(font);
        // The name belongs to the description, so it is copied before that is freed.
        if (const char* f = pango_font_description_get_family(actual)) found = f;
        pango_font_description_free(actual);
        g_object_unref(font);
    }
    pango_font_description_free(desc);
    g_object_unref(context);
    // fontconfig answers every request with some face; only the family asked
    // for counts.
    if (lower(found) != lower(family)) {
        fatal("font \"" + family + "\" is not installed (fontconfig offers \"" + found +
              "\"); install fonts-dejavu-core, fonts-noto-cjk and fonts-noto-color-emoji");
    }
    std::lock_guard<std::mutex> lock(checkedMutex);
    checkedFamilies().insert(family);
}

TextSize measureText(const TextStyle& style, const std::string& utf8) {
    // A layout needs a cairo context even when nothing is drawn, so one pixel is enough. The inner
    // block releases the layout before the context goes.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    TextSize size;
    {
        Layout l;
        makeLayout(l, cr, style, utf8);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(l.layout, &w, &h);
        size = TextSize{double(w), double(h)};
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return size;
}

void drawText(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double y, Align align) {
    Layout l;
    makeLayout(l, cr, style, utf8);
    cairo_save(cr);
    setSource(cr, style.color);
    cairo_move_to(cr, alignedX(l.layout, x, align), y);
    pango_cairo_show_layout(cr, l.layout);
    cairo_restore(cr);
}

// Leaves style.color unused: the caller sets the source before stroking or filling.
void textPath(cairo_t* cr, const TextStyle& style, const std::string& utf8, double x, double y, Align align) {
    Layout l;
    makeLayout(l, cr, style, utf8);
    cairo_move_to(cr, alignedX(l.layout, x, align), y);
    pango_cairo_layout_path(cr, l.layout);
}

void drawEmoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double sizePx) {
    TextStyle style;
    style.family = kEmojiFont;
    style.bold = false;
    // The colour font is a bitmap font drawn at a fixed size: lay it out at
    // 100 px and scale to the size asked for.
    style.sizePx = 100;
    Layout l;
    makeLayout(l, cr, style, utf8);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l.layout, &ink, &logical);
    if (ink.width <= 0 || ink.height <= 0) fatal("emoji \"" + utf8 + "\" draws nothing");
    // The longer side of the visible ink becomes sizePx: ink of 120 by 100 at sizePx 60 is scaled
    // by 0.5 to 60 by 50.
    const double scale = sizePx / std::max(ink.width, ink.height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // These offsets are in unscaled layout pixels, since the scale is already set. With ink.x = 4
    // and a width of 120 the layout starts at -64, which puts the ink's middle on cx.
    cairo_move_to(cr, -ink.x - ink.width / 2.0, -ink.y - ink.height / 2.0);
    pango_cairo_show_layout(cr, l.layout);
    cairo_restore(cr);
}

// The first byte tells the length: 0xEC, which begins many Korean syllables, gives 3. The text
// must be valid UTF-8; substr shortens an incomplete last character and the loop still ends.
std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace contentgen
