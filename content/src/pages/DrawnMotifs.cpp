// Each motif is drawn in a 600 x 600 design square, then fitted to the box.
#include "content/src/pages/DrawnMotifs.h"

#include <algorithm>

#include "content/src/core/Error.h"
#include "content/src/pages/DrawnMotifSets.h"

namespace contentgen {
namespace {

// Gathers the drawn motifs into one table and draws a chosen one scaled into a page box. The four
// add functions fill the table on the first call; the static then keeps it, so later lookups share
// it.
const MotifTable& motifs() {
    static const MotifTable all = [] {
        MotifTable table;
        addAnimalMotifs(table);
        addVehicleMotifs(table);
        addThingMotifs(table);
        addBuildingMotifs(table);
        return table;
    }();
    return all;
}

}  // namespace

bool knownDrawnMotif(const std::string& name) { return motifs().count(name) != 0; }

void drawMotif(cairo_t* cr, const std::string& name, const MotifBox& box) {
    auto it = motifs().find(name);
    if (it == motifs().end()) fatal("no drawn motif called \"" + name + "\"");
    const double s = std::min(box.w / 600, box.h / 600);
    cairo_save(cr);
    // Centres the square across the box and puts design row 520 on its bottom edge. In a 300 x 600
    // box s is 0.5, so the origin drops by 600 - 260 = 340 and anything below row 520 falls under
    // the box.
    cairo_translate(cr, box.x + (box.w - 600 * s) / 2, box.y + box.h - 520 * s);
    cairo_scale(cr, s, s);
    it->second(cr);
    cairo_restore(cr);
}

}  // namespace contentgen
