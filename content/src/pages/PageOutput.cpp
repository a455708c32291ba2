// Shared by the motif pages and the photo frames.
#include "content/src/pages/PageOutput.h"

#include <cstdio>

#include "content/src/core/Pack.h"
#include "content/src/pages/PagePaths.h"

namespace contentgen {

// The white has to go down first: the line art is then composited over it, so its transparent
// pixels come out white.
SurfacePtr makeThumbnail(cairo_surface_t* lineArt) {
    SurfacePtr scaled = scaledCopy(lineArt, kThumbWidth, kThumbHeight);
    Canvas thumb(kThumbWidth, kThumbHeight);
    cairo_set_source_rgb(thumb.cr, 1, 1, 1);
    cairo_paint(thumb.cr);
    cairo_set_source_surface(thumb.cr, scaled.get(), 0, 0);
    cairo_paint(thumb.cr);
    return thumb.surface;
}

// All three pictures carry the same source string. The thumbnail comes from the line art, not the
// coloured version, and the tile is built only when the pack wants a contact sheet.
void writePage(Pack& pack, int category, int number, bool korean, const TraceResult& page, const std::string& source) {
    pack.writePng(lineArtPath(category, number, korean), page.lineArt.get(), source);
    pack.writePng(colourPath(category, number, korean), page.colour.get(), source);
    SurfacePtr thumb = makeThumbnail(page.lineArt.get());
    pack.writePng(thumbnailPath(category, number, korean), thumb.get(), source);
    if (!pack.wantsContactSheet()) return;
    // Line art beside its coloured version.
    const int tw = 192, th = 256;
    // Two 192-pixel pictures with a 6-pixel gap make the tile 390 wide.
    Canvas tile(tw * 2 + 6, th);
    SurfacePtr line = scaledCopy(page.lineArt.get(), tw, th);
    SurfacePtr colour = scaledCopy(page.colour.get(), tw, th);
    cairo_set_source_rgb(tile.cr, 1, 1, 1);
    cairo_rectangle(tile.cr, 0, 0, tw, th);
    cairo_fill(tile.cr);
    cairo_set_source_surface(tile.cr, line.get(), 0, 0);
    cairo_paint(tile.cr);
    cairo_set_source_surface(tile.cr, colour.get(), tw + 6, 0);
    cairo_paint(tile.cr);
    char key[32], label[96];
    // Zero padding makes the text order of keys match page order: "02/09" sorts before "02/10" and
    // "11/01", and "02/09k" falls right after its plain page.
    std::snprintf(key, sizeof key, "%02d/%02d%s", category, number, korean ? "k" : "");
    std::snprintf(label, sizeof label, "%d/%02d%s  %zu regions, min %d px, r %.0f", category, number,
                  korean ? " kr" : "", page.regions, page.smallestArea, page.smallestRadius);
    char group[32];
    std::snprintf(group, sizeof group, "pages %02d", category);
    pack.addSheetTile(group, key, label, tile.surface.get());
}

}  // namespace contentgen
