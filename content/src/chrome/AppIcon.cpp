// The "icon" step: the app's icon for a desktop's menu, a crayon over a
// rainbow stroke on a sky-blue tile, drawn at the sizes desktops ask for.
// It is not a picture of the app's screens, so it lives outside the pack's
// resolution folders, under "desktop/".
#include <cmath>
#include <cstdint>
#include <string>

#include "content/src/chrome/Draw.h"
#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"

namespace contentgen::chrome {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Drawn on a 256-unit square.
void paintIcon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    roundedRect(cr, 8, 8, 240, 240, 52);
    fillVertical(cr, 8, 248, hex(0xBFE8FF), hex(0x8FD0F5), true);
    setColor(cr, hex(0x3A2E5C));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);

    // The rainbow stroke the crayon has just drawn, one band a colour.
    const uint32_t bands[] = {0xF2545B, 0xF7A23B, 0xF6D44A, 0x5CC46A, 0x4A9BE8};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 10);
    for (int i = 0; i < 5; ++i) {
        const double dy = 8.0 * i;
        cairo_move_to(cr, 40, 176 + dy);
        cairo_curve_to(cr, 80, 136 + dy, 118, 206 + dy, 150, 166 + dy);
        setColor(cr, hex(bands[i]));
        cairo_stroke(cr);
    }

    // The crayon, tip down towards the end of the stroke.
    cairo_save(cr);
    cairo_translate(cr, 164, 158);
    cairo_rotate(cr, kPi / 4);
    cairo_scale(cr, 0.85, 0.85);
    const Rgb body = hex(0xF2545B);
    roundedRect(cr, -24, -104, 48, 84, 10);
    fillAndOutline(cr, body, hex(0x3A2E5C), 6);
    // The paper wrapper's two bands.
    for (double y : {-88.0, -50.0}) {
        cairo_rectangle(cr, -24, y, 48, 14);
        fillAndOutline(cr, body.lighter(0.55), hex(0x3A2E5C), 4);
    }
    // The cone and its tip.
    cairo_move_to(cr, -24, -20);
    cairo_line_to(cr, 24, -20);
    cairo_line_to(cr, 0, 22);
    cairo_close_path(cr);
    fillAndOutline(cr, hex(0xF6D7A7), hex(0x3A2E5C), 6);
    cairo_move_to(cr, -9, 6);
    cairo_line_to(cr, 9, 6);
    cairo_line_to(cr, 0, 22);
    cairo_close_path(cr);
    fillAndOutline(cr, body, hex(0x3A2E5C), 4);
    cairo_restore(cr);
}

void writeIcon(Pack& pack) {
    for (int size : {256, 128, 64, 48}) {
        Canvas canvas(256, 256, size / 256.0);
        paintIcon(canvas);
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) pack.fail("cairo failed drawing the icon", "icon");
        pack.writePng("desktop/icon-" + std::to_string(size) + ".png", canvas.surface(), "icon");
    }
}

}  // namespace

CONTENTGEN_STEP("icon", writeIcon);

}  // namespace contentgen::chrome
