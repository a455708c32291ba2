// Rows of tiles with a label under each and a heading per group.
#include "content/src/core/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "content/src/core/Draw.h"
#include "content/src/core/Error.h"
#include "content/src/core/PngWrite.h"
#include "content/src/core/Text.h"

namespace contentgen {
namespace {

// Layout units, equal to pixels unless the sheet has to be scaled down. kGap is both the outer
// margin and the space between tiles.
constexpr int kSheetWidth = 2400;
constexpr int kGap = 16;
constexpr int kLabelHeight = 22;
constexpr int kHeadingHeight = 44;

// Borrows its tile from the caller's list; x and y are the tile's top-left corner in unscaled
// sheet units.
struct Placed {
    const SheetTile* tile;
    int x, y;
};

// Positions every tile; returns the sheet height.
int layOut(const std::vector<const SheetTile*>& tiles, std::vector<Placed>& placed,
           std::vector<std::pair<std::string, int>>& headings) {
    int y = kGap;
    std::string group;
    int x = kGap, rowHeight = 0;
    for (const SheetTile* t : tiles) {
        const int w = cairo_image_surface_get_width(t->surface.get());
        const int h = cairo_image_surface_get_height(t->surface.get());
        // The headings.empty() test gives the first tile a heading even when its group name is "",
        // which would equal the initial value of group.
        if (t->group != group || headings.empty()) {
            // Closes the previous group's last row, label strip included; before the first heading
            // there is no row to close.
            if (!headings.empty()) y += rowHeight + kLabelHeight + kGap;
            headings.emplace_back(t->group, y);
            y += kHeadingHeight;
            x = kGap;
            rowHeight = 0;
            group = t->group;
        }
        // The right limit is 2400 - 16 = 2384, so 300-wide tiles sit at x = 16, 332 and so on up
        // to 1912, and the eighth wraps. The x > kGap test keeps a tile wider than the sheet from
        // leaving an empty row above it.
        if (x + w > kSheetWidth - kGap && x > kGap) {
            y += rowHeight + kLabelHeight + kGap;
            x = kGap;
            rowHeight = 0;
        }
        placed.push_back(Placed{t, x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    // The last row is still open here, so its height is added now. One tile 100 high gives 16 + 44
    // + 100 + 22 + 16 = 198.
    return y + rowHeight + kLabelHeight + kGap;
}

void writeSheet(const std::filesystem::path& path, const std::vector<const SheetTile*>& tiles) {
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    const int height = layOut(tiles, placed, headings);
    // cairo's surfaces stop at 32767 pixels; a taller sheet is drawn smaller.
    const double scale = std::min(1.0, 32000.0 / height);
    // A layout 64000 high gets scale 0.5 and a 1200 x 32000 surface. The cairo_scale below lets
    // the drawing code keep using layout units.
    Canvas sheet(int(kSheetWidth * scale), int(height * scale));
    cairo_t* cr = sheet.cr;
    cairo_scale(cr, scale, scale);
    // A mid grey shows both black outlines and white edges.
    setSource(cr, rgb(0xb8bcc4));
    cairo_paint(cr);
    TextStyle heading;
    heading.sizePx = 28;
    TextStyle label;
    label.sizePx = 14;
    label.bold = false;
    for (const auto& [name, y] : headings) drawText(cr, heading, name, kGap, y + 4);
    for (const Placed& p : placed) {
        const int w = cairo_image_surface_get_width(p.tile->surface.get());
        const int h = cairo_image_surface_get_height(p.tile->surface.get());
        // A checkerboard under each tile makes transparency visible.
        for (int cy = 0; cy < h; cy += 16) {
            for (int cx = 0; cx < w; cx += 16) {
                // cx and cy are multiples of 16, so the parity is that of column plus row: (16, 0)
                // is dark, (16, 16) light.
                setSource(cr, ((cx + cy) / 16) % 2 ? rgb(0xe4e4e4) : rgb(0xfafafa));
                // The last column and row are cut at the tile's edge: a width of 40 gives squares
                // of 16, 16 and 8.
                cairo_rectangle(cr, p.x + cx, p.y + cy, std::min(16, w - cx), std::min(16, h - cy));
                cairo_fill(cr);
            }
        }
        cairo_set_source_surface(cr, p.tile->surface.get(), p.x, p.y);
        cairo_paint(cr);
        drawText(cr, label, p.tile->label, p.x, p.y + h + 2);
    }
    const std::string bytes = encodePng(sheet.surface.get());
    // The sheets' folder in the build tree does not exist until the first look.
    std::error_code ec;
    // An error here is not reported by itself; a folder that is still absent makes the open below
    // fail.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this test covers it.
    if (bytes.empty() || !out) fatal("cannot write the contact sheet", path.string());
}

std::string fileSafe(const std::string& s) {
    std::string out;
    // The cast matters because isalnum is undefined for negative char values. Replacement goes
    // byte by byte.
    for (char c : s) out += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

}  // namespace

void writeContactSheets(const std::filesystem::path& path, std::vector<SheetTile> tiles) {
    // layOut starts a heading at each change of group, so tiles of one group must be adjacent.
    std::sort(tiles.begin(), tiles.end(), [](const SheetTile& a, const SheetTile& b) {
        return a.group != b.group ? a.group < b.group : a.key < b.key;
    });
    // These lists point into tiles, which must not be reordered or resized from here on.
    std::vector<const SheetTile*> all;
    std::map<std::string, std::vector<const SheetTile*>> groups;
    for (const SheetTile& t : tiles) {
        all.push_back(&t);
        groups[t.group].push_back(&t);
    }
    if (all.empty()) fatal("nothing to put on the contact sheet (no step added tiles)", path.string());
    writeSheet(path, all);
    const std::filesystem::path dir = path.parent_path();
    const std::string stem = path.stem().string();
    // For "sheet.png", the group "big cats" goes to "sheet-big_cats.png" in the same folder.
    for (const auto& [group, list] : groups) {
        writeSheet(dir / (stem + "-" + fileSafe(group) + ".png"), list);
    }
}

}  // namespace contentgen
