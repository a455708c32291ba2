// Twenty-one frames: a window shape, a kind of decoration and colours from a
// fixed table, so each frame differs; the decoration positions come from the
// page's random numbers.
#include "content/src/pages/Frames.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <vector>

#include "content/src/core/Draw.h"
#include "content/src/core/Pack.h"
#include "content/src/core/Text.h"
#include "content/src/pages/PageOutput.h"
#include "content/src/pages/PagePaths.h"
#include "content/src/pages/Scenery.h"
#include "content/src/pages/Trace.h"

namespace contentgen {
namespace {

// windowRect gives the shape its bounds and windowPath its outline. A new shape without a case in
// windowPath would add no path at all, while windowRect would quietly give it the large default
// rectangle.
enum class Window { Rounded, Circle, Oval, Heart, Arch, Octagon };
// Chosen by decorate's switch. Each kind appears once in kFrames, and in the same order as here.
// Bunting shares its case with Confetti, and Bear with Cat, so a change in one of those cases
// touches two pages.
enum class Decor { Hearts, Stars, Flowers, Dots, Bunting, Rainbow, Bear, Cat, Balloons, Butterflies, Scallops,
                   Sunburst, Bubbles, Crown, Space, Leaves, Candy, Clouds, Checks, Ribbon, Confetti };

// One page's recipe. base is painted over the whole canvas first; accent and second go to the
// decoration, which may mix in fixed colours of its own. On a lettered frame second also colours
// the ribbon.
struct FrameDef {
    Window window;
    Decor decor;
    uint32_t base, accent, second;
    int lettering;  // index into kLettering, or -1
};

// One or two lines each ('\n' between them).
const char* const kLettering[][2] = {
    {"HAPPY\nBIRTHDAY", "생일 축하해"},
    {"I LOVE\nYOU", "사랑해"},
    {"BEST\nFRIENDS", "단짝 친구"},
};

// Page n uses entry n - 1, so reordering entries renumbers the pages. The array's size is fixed: a
// surplus entry fails to compile, but a missing one is filled with zeros, and zero means lettering
// 0, not "no lettering". Pages 5, 10 and 19 are the lettered ones.
const FrameDef kFrames[kFramePages] = {
    {Window::Rounded, Decor::Hearts, 0xffd6e7, 0xff6f9c, 0xffffff, -1},
    {Window::Circle, Decor::Stars, 0xcfe8ff, 0xffd23f, 0x6aa8ff, -1},
    {Window::Arch, Decor::Flowers, 0xdff5c8, 0xff9ec7, 0xffd34d, -1},
    {Window::Oval, Decor::Dots, 0xfff0b3, 0xff8a5c, 0x74c7ff, -1},
    {Window::Rounded, Decor::Bunting, 0xe9e0ff, 0xff6b6b, 0x6bcbff, 0},
    {Window::Arch, Decor::Rainbow, 0xd4f1ff, 0xff6b6b, 0xffd34d, -1},
    {Window::Circle, Decor::Bear, 0xf6e2c8, 0xb07a4f, 0xf2b8a0, -1},
    {Window::Octagon, Decor::Cat, 0xffe9d6, 0xff9f43, 0xffd2b0, -1},
    {Window::Oval, Decor::Balloons, 0xe0f7ff, 0xff5e7e, 0x7ddc6b, -1},
    {Window::Heart, Decor::Butterflies, 0xfff3fa, 0xb98cff, 0xffb347, 1},
    {Window::Rounded, Decor::Scallops, 0xcff7e8, 0x4fc3a1, 0xffffff, -1},
    {Window::Circle, Decor::Sunburst, 0xfff2a8, 0xffc93c, 0xff8c42, -1},
    {Window::Arch, Decor::Bubbles, 0x9fdcff, 0x5fb9ea, 0xffffff, -1},
    {Window::Octagon, Decor::Crown, 0xf7e1ff, 0xffcc33, 0xff7ac6, -1},
    {Window::Circle, Decor::Space, 0x3b4a8c, 0xffd23f, 0xff8fb1, -1},
    {Window::Oval, Decor::Leaves, 0xe8f7d4, 0x6cbf3c, 0xa7e06b, -1},
    {Window::Rounded, Decor::Candy, 0xffe6f2, 0xff5fa2, 0x8fdcff, -1},
    {Window::Arch, Decor::Clouds, 0xa8dcff, 0xffffff, 0xffe14d, -1},
    {Window::Rounded, Decor::Checks, 0xffffff, 0x7fc8f8, 0xffd34d, 2},
    {Window::Heart, Decor::Ribbon, 0xffe0e6, 0xff4f79, 0xffb3c4, -1},
    {Window::Oval, Decor::Confetti, 0xfffbe6, 0xff6b6b, 0x6bcbff, -1},
};

// Held as doubles so that W / 2 and the other layout sums are done in floating point.
constexpr double W = kPageWidth, H = kPageHeight;
// No decoration uses it, so tracing never merges the window with its
// surroundings.
constexpr uint32_t kWindowColour = 0xff00ff;
// Lettering has a colour of its own, so tracing keeps even thin strokes.
constexpr uint32_t kLetterColour = 0xfe5d7a;
// Lettered frames end their decoration above the ribbon.
constexpr double kRibbonTop = 760;

struct Rect {
    double x, y, w, h;
};

// The bounds of the window in page pixels, shared by the drawing, the spacing of decorations and
// frameWindow, so all three agree. Lettering shortens only the shapes that use bottom: an oval is
// 700 high without it and 555 with it. Circle and heart keep their size and end at y 730 and 680,
// already above the ribbon at 760.
Rect windowRect(const FrameDef& f) {
    const bool lettered = f.lettering >= 0;
    const double bottom = lettered ? 715 : 860;
    switch (f.window) {
    case Window::Circle: return Rect{W / 2 - 270, 190, 540, 540};
    case Window::Heart: return Rect{W / 2 - 240, 200, 480, 480};
    case Window::Oval: return Rect{W / 2 - 250, 160, 500, bottom - 160};
    default: return Rect{130, 170, W - 260, bottom - 170};
    }
}

// Only adds the outline to cr's current path; the caller fills it. The shape must stay inside
// windowRect, because decorations are kept clear of that rectangle and frameWindow reports it.
void windowPath(cairo_t* cr, const FrameDef& f) {
    const Rect r = windowRect(f);
    switch (f.window) {
    case Window::Rounded: roundedRect(cr, r.x, r.y, r.w, r.h, 60); break;
    case Window::Circle: circle(cr, r.x + r.w / 2, r.y + r.h / 2, r.w / 2); break;
    case Window::Oval: ellipse(cr, r.x + r.w / 2, r.y + r.h / 2, r.w / 2, r.h / 2); break;
    case Window::Heart: {
        // The heart shape of Draw.h fills its square from top to bottom.
        const double s = r.w / 2;
        // Starts at the bottom tip, climbs the left side, dips to the notch a fifth of the way
        // down (96 of 480), then mirrors the same two curves back to the tip. Some control points
        // lie outside the rectangle, such as r.x - s * 0.1, but the curves themselves stay within
        // it.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, r.x + s, r.y + r.h);
        cairo_curve_to(cr, r.x - s * 0.05, r.y + r.h * 0.62, r.x - s * 0.1, r.y + r.h * 0.05, r.x + s * 0.55,
                       r.y + r.h * 0.02);
        cairo_curve_to(cr, r.x + s * 0.8, r.y, r.x + s * 0.95, r.y + r.h * 0.1, r.x + s, r.y + r.h * 0.2);
        cairo_curve_to(cr, r.x + s * 1.05, r.y + r.h * 0.1, r.x + s * 1.2, r.y, r.x + s * 1.45, r.y + r.h * 0.02);
        cairo_curve_to(cr, r.x + r.w + s * 0.1, r.y + r.h * 0.05, r.x + r.w + s * 0.05, r.y + r.h * 0.62, r.x + s,
                       r.y + r.h);
        cairo_close_path(cr);
        break;
    }
    case Window::Arch:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, r.x, r.y + r.h);
        // The straight side ends half a width below the top, which is where the half circle
        // begins. The rectangle must therefore be at least half as high as it is wide. With y
        // pointing down, the arc from pi to 2 pi runs over the top.
        cairo_line_to(cr, r.x, r.y + r.w / 2);
        cairo_arc(cr, r.x + r.w / 2, r.y + r.w / 2, r.w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, r.x + r.w, r.y + r.h);
        cairo_close_path(cr);
        break;
    case Window::Octagon: {
        // Each corner is cut by 110 pixels along both sides, so the rectangle must be wider and
        // higher than 220.
        const double c = 110;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, r.x + c, r.y);
        cairo_line_to(cr, r.x + r.w - c, r.y);
        cairo_line_to(cr, r.x + r.w, r.y + c);
        cairo_line_to(cr, r.x + r.w, r.y + r.h - c);
        cairo_line_to(cr, r.x + r.w - c, r.y + r.h);
        cairo_line_to(cr, r.x + c, r.y + r.h);
        cairo_line_to(cr, r.x, r.y + r.h - c);
        cairo_line_to(cr, r.x, r.y + c);
        cairo_close_path(cr);
        break;
    }
    }
}

// Positions around the window, none overlapping it or each other.
std::vector<std::pair<double, double>> spots(Random& r, const Rect& win, double size, int count, double bottom) {
    std::vector<std::pair<double, double>> out;
    for (int tries = 0; tries < 4000 && int(out.size()) < count; ++tries) {
        const double x = r.uniform(size * 0.6, W - size * 0.6), y = r.uniform(size * 0.6, bottom - size * 0.6);
        // Tests the bounding rectangle, not the real outline, so the corners beside a circle,
        // heart or arch stay empty too.
        if (x > win.x - size * 0.7 && x < win.x + win.w + size * 0.7 && y > win.y - size * 0.7 &&
            y < win.y + win.h + size * 0.7) {
            continue;
        }
        bool clear = true;
        for (auto& [ox, oy] : out) clear &= std::hypot(ox - x, oy - y) > size * 1.25;
        if (clear) out.emplace_back(x, y);
    }
    return out;
}

// Five petals, the first pointing straight up, filled as one path, then the middle on top. Petals
// reach 0.54 of size from the centre: 70 pixels for size 130, which fits the spacing that spots
// keeps.
void flowerShape(cairo_t* cr, double cx, double cy, double size, uint32_t petals, uint32_t middle) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        circle(cr, cx + std::cos(a) * size * 0.3, cy + std::sin(a) * size * 0.3, size * 0.24);
    }
    fillHex(cr, petals);
    circle(cr, cx, cy, size * 0.19);
    fillHex(cr, middle);
}

// Paints one decoration over the base colour. Shapes may run under the window or the ribbon, since
// drawFrame paints both afterwards. bottom is the lower limit for scattered shapes: the page
// height, or the ribbon's top on lettered frames.
void decorate(cairo_t* cr, const FrameDef& f, Random& r, double bottom) {
    const Rect win = windowRect(f);
    // All positions are taken from r before the first shape is drawn, so numbers used inside a
    // callback, such as a star's turn, come later in the same sequence. The index counts
    // positions, not shapes: a callback that returns early still uses up its turn in the colour
    // cycle.
    auto scatter = [&](double size, int count, const std::function<void(double, double, int)>& draw) {
        int i = 0;
        for (auto& [x, y] : spots(r, win, size, count, bottom)) draw(x, y, i++);
    };
    switch (f.decor) {
    case Decor::Hearts:
        scatter(100, 9, [&](double x, double y, int i) {
            heart(cr, x, y, 96);
            fillHex(cr, i % 2 ? f.accent : 0xff9fbf);
        });
        break;
    case Decor::Stars:
        scatter(110, 8, [&](double x, double y, int i) {
            star(cr, x, y, 56, 28, 5, r.uniform(-0.3, 0.3));
            fillHex(cr, i % 2 ? f.accent : 0xffffff);
        });
        break;
    case Decor::Flowers:
        scatter(130, 8, [&](double x, double y, int i) {
            flowerShape(cr, x, y, 130, i % 2 ? f.accent : 0xb98cff, f.second);
        });
        break;
    case Decor::Dots:
        scatter(90, 12, [&](double x, double y, int i) {
            circle(cr, x, y, 38);
            fillHex(cr, i % 3 == 0 ? f.accent : i % 3 == 1 ? f.second : 0x7ddc6b);
        });
        break;
    case Decor::Bunting:
    case Decor::Confetti: {
        const uint32_t flags[4] = {f.accent, f.second, 0xffd34d, 0x7ddc6b};
        if (f.decor == Decor::Bunting) {
            // Six flags, each 120 wide and set 128 apart, span x from 4 to 764 and hang from y 30
            // to 140.
            for (int i = 0; i < 6; ++i) {
                const double x0 = i * 128 + 4;
                cairo_move_to(cr, x0, 30);
                cairo_line_to(cr, x0 + 120, 30);
                cairo_line_to(cr, x0 + 60, 140);
                cairo_close_path(cr);
                fillHex(cr, flags[i % 4]);
            }
        }
        scatter(80, 12, [&](double x, double y, int i) {
            // Leaves the strip with the flags free, so a bunting page can end up with fewer than
            // twelve pieces.
            if (f.decor == Decor::Bunting && y < 170) return;
            if (i % 2) circle(cr, x, y, 30);
            else star(cr, x, y, 40, 20, 4, r.uniform(0, 1));
            fillHex(cr, flags[(i + 1) % 4]);
        });
        break;
    }
    case Decor::Rainbow: {
        const uint32_t bands[5] = {0xff6b6b, 0xffa94d, 0xffd34d, 0x7ddc6b, 0x6bb7ff};
        // Half discs painted from the largest to the smallest, each covering the middle of the one
        // before so that 38 pixels of it remain. The radii run from 230 down to 78 beyond half the
        // window's width. Their centre is that of the arch's own half circle, so the bands follow
        // the window's edge.
        for (int i = 0; i < 5; ++i) {
            // Without a fresh sub-path, cairo_arc would join any current point to the start of the
            // arc with a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, W / 2, win.y + win.w / 2, win.w / 2 + 40 + (5 - i) * 38, M_PI, 2 * M_PI);
            cairo_line_to(cr, W / 2, win.y + win.w / 2);
            cairo_close_path(cr);
            fillHex(cr, bands[i]);
        }
        cloud(cr, 10, win.y + win.w / 2 - 30, 220, 130);
        fillHex(cr, 0xffffff);
        cloud(cr, W - 230, win.y + win.w / 2 - 30, 220, 130);
        fillHex(cr, 0xffffff);
        break;
    }
    case Decor::Bear:
    case Decor::Cat: {
        const double cx = W / 2, cy = win.y + win.h / 2;
        if (f.decor == Decor::Bear) {
            // Ears come first because the face painted after them hides their inner parts. side is
            // -1 and then 1, which mirrors every offset about the middle of the page.
            for (int side = -1; side <= 1; side += 2) {
                circle(cr, cx + side * 250, win.y + 20, 100);
                fillHex(cr, f.accent);
                circle(cr, cx + side * 250, win.y + 20, 55);
                fillHex(cr, f.second);
            }
        } else {
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx + side * 120, win.y + 40);
                cairo_line_to(cr, cx + side * 300, win.y - 150);
                cairo_line_to(cr, cx + side * 320, win.y + 140);
                cairo_close_path(cr);
                fillHex(cr, f.accent);
                cairo_move_to(cr, cx + side * 170, win.y + 50);
                cairo_line_to(cr, cx + side * 285, win.y - 80);
                cairo_line_to(cr, cx + side * 295, win.y + 110);
                cairo_close_path(cr);
                fillHex(cr, f.second);
            }
        }
        // Face round the window, paws below.
        ellipse(cr, cx, cy, win.w / 2 + 70, win.h / 2 + 70);
        fillHex(cr, f.accent);
        for (int side = -1; side <= 1; side += 2) {
            // The paw is centred 40 above bottom but is 70 high each way, so its lowest 30 pixels
            // fall outside the page.
            ellipse(cr, cx + side * 150, bottom - 40, 110, 70);
            fillHex(cr, f.accent);
            for (int t = -1; t <= 1; ++t) {
                circle(cr, cx + side * 150 + t * 50, bottom - 70, 22);
            }
            fillHex(cr, f.second);
        }
        break;
    }
    case Decor::Balloons:
        scatter(120, 7, [&](double x, double y, int i) {
            // The string goes first so that the balloon covers its upper end. It runs to y + 180,
            // further than spots keeps clear of the window (84 for size 120); where it does reach
            // the window, the window hides it.
            cairo_rectangle(cr, x - 3, y + 60, 6, 120);
            fillHex(cr, 0x9a9a9a);
            ellipse(cr, x, y, 50, 62);
            fillHex(cr, i % 3 == 0 ? f.accent : i % 3 == 1 ? f.second : 0xffd34d);
        });
        break;
    case Decor::Butterflies:
        scatter(120, 6, [&](double x, double y, int i) {
            for (int side = -1; side <= 1; side += 2) {
                ellipse(cr, x + side * 36, y - 20, 38, 46);
                fillHex(cr, i % 2 ? f.accent : f.second);
                ellipse(cr, x + side * 28, y + 34, 26, 30);
                fillHex(cr, 0xffd34d);
            }
            // The body comes last, over the line where the left and right wings meet.
            ellipse(cr, x, y + 5, 12, 55);
            fillHex(cr, 0x6b4f3a);
        });
        break;
    case Decor::Scallops:
        // Circles of radius 60 at steps of 96 overlap by 24, which makes a closed wavy border.
        // They gather in one path and are filled together. The side loop starts at 96 because this
        // one has already placed the corner circles.
        for (double x = 0; x <= W; x += 96) {
            circle(cr, x, 0, 60);
            circle(cr, x, bottom, 60);
        }
        for (double y = 96; y < bottom; y += 96) {
            circle(cr, 0, y, 60);
            circle(cr, W, y, 60);
        }
        fillHex(cr, f.accent);
        // Hearts may come as near as 54 to an edge while the scallops reach 60 inwards, so the
        // hearts are painted after them to stay whole.
        scatter(90, 6, [&](double x, double y, int) {
            heart(cr, x, y, 70);
            fillHex(cr, 0xff9fbf);
        });
        break;
    case Decor::Sunburst: {
        const double cx = W / 2, cy = win.y + win.h / 2;
        // Stepping by two gives eight rays of 22.5 degrees with equal gaps where the base colour
        // shows. The disc painted next hides the point where they meet and leaves a ring of 50
        // around the round window.
        for (int i = 0; i < 16; i += 2) {
            const double a0 = i * M_PI / 8, a1 = (i + 1) * M_PI / 8;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a0) * 1200, cy + std::sin(a0) * 1200);
            cairo_line_to(cr, cx + std::cos(a1) * 1200, cy + std::sin(a1) * 1200);
            cairo_close_path(cr);
        }
        fillHex(cr, f.accent);
        circle(cr, cx, cy, win.w / 2 + 50);
        fillHex(cr, f.second);
        break;
    }
    case Decor::Bubbles:
        scatter(90, 11, [&](double x, double y, int i) {
            circle(cr, x, y, i % 2 ? 40 : 30);
            fillHex(cr, f.second);
        });
        break;
    case Decor::Crown: {
        // With the window's top at 170 this is 20, which puts the middle point exactly at y 0; a
        // higher window would push it off the page. The base lies 20 below the window's top, so
        // the window overlaps it and no gap shows between them.
        const double cx = W / 2, top = win.y - 150;
        cairo_move_to(cr, cx - 200, top + 170);
        cairo_line_to(cr, cx - 220, top);
        cairo_line_to(cr, cx - 100, top + 90);
        cairo_line_to(cr, cx, top - 20);
        cairo_line_to(cr, cx + 100, top + 90);
        cairo_line_to(cr, cx + 220, top);
        cairo_line_to(cr, cx + 200, top + 170);
        cairo_close_path(cr);
        fillHex(cr, f.accent);
        for (int i = -1; i <= 1; ++i) {
            circle(cr, cx + i * 110, top + 130, 24);
            fillHex(cr, i ? f.second : 0x6bcbff);
        }
        scatter(100, 6, [&](double x, double y, int) {
            // Keeps the whole band above the window free for the crown.
            if (y < win.y) return;
            star(cr, x, y, 46, 22, 4);
            fillHex(cr, f.second);
        });
        break;
    }
    case Decor::Space:
        circle(cr, 110, 900, 90);
        fillHex(cr, f.second);
        ellipse(cr, 110, 900, 150, 34);
        fillHex(cr, 0xffc46b);
        scatter(90, 9, [&](double x, double y, int i) {
            // The ring reaches 150 from the planet's centre and a star at most 44 from its own, so
            // a distance of 200 keeps them apart.
            if (std::hypot(x - 110, y - 900) < 200) return;
            star(cr, x, y, i % 2 ? 44 : 34, i % 2 ? 20 : 16, 5);
            fillHex(cr, f.accent);
        });
        break;
    case Decor::Leaves:
        scatter(120, 9, [&](double x, double y, int i) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Half a turn covers every direction, as an ellipse looks the same after 180 degrees.
            // Cairo keeps the finished path in device space, so restoring before the fill leaves
            // the leaf turned.
            cairo_rotate(cr, r.uniform(0, M_PI));
            ellipse(cr, 0, 0, 60, 30);
            cairo_restore(cr);
            fillHex(cr, i % 2 ? f.accent : f.second);
        });
        break;
    case Decor::Candy:
        scatter(120, 7, [&](double x, double y, int i) {
            // The stick starts at the sweet's centre and the disc painted over it hides its first
            // 50 pixels.
            cairo_rectangle(cr, x - 6, y, 12, 110);
            fillHex(cr, 0xffffff);
            circle(cr, x, y, 50);
            fillHex(cr, i % 2 ? f.accent : f.second);
            circle(cr, x, y, 24);
            fillHex(cr, 0xffffff);
        });
        break;
    case Decor::Clouds:
        circle(cr, W - 100, 100, 76);
        fillHex(cr, f.second);
        cloud(cr, 20, 20, 240, 130);
        cloud(cr, 20, 880, 230, 125);
        cloud(cr, W - 260, 875, 240, 130);
        fillHex(cr, f.accent);
        break;
    case Decor::Checks:
        // Big squares: small ones make a page of cells, not a picture.
        for (int row = 0; row * 192 < bottom; ++row) {
            for (int col = 0; col < 4; ++col) {
                if ((row + col) % 2) cairo_rectangle(cr, col * 192, row * 192, 192, 192);
            }
        }
        fillHex(cr, f.accent);
        break;
    case Decor::Ribbon: {
        const double cx = W / 2, y = win.y + win.h + 40;
        // Both loops start and end at the same point, and the knot painted afterwards covers it.
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx - 200, y - 120, cx - 260, y + 120, cx, y);
        cairo_curve_to(cr, cx + 260, y + 120, cx + 200, y - 120, cx, y);
        cairo_close_path(cr);
        fillHex(cr, f.accent);
        circle(cr, cx, y, 36);
        fillHex(cr, f.second);
        scatter(100, 6, [&](double x, double yy, int) {
            // Drops hearts lower than 40 above the window's bottom edge, which leaves the space
            // beside the bow free.
            if (yy > win.y + win.h - 40) return;
            heart(cr, x, yy, 80);
            fillHex(cr, f.second);
        });
        break;
    }
    }
}

// A ribbon across the bottom with fat, colourable letters, each letter set
// apart from the next so it stays a region of its own.
void letter(cairo_t* cr, const FrameDef& f, const std::string& text, bool korean) {
    const double top = kRibbonTop, height = H - 14 - kRibbonTop;
    // A band with a notch 50 deep cut into each end.
    cairo_move_to(cr, 14, top);
    cairo_line_to(cr, W - 14, top);
    cairo_line_to(cr, W - 64, top + height / 2);
    cairo_line_to(cr, W - 14, top + height);
    cairo_line_to(cr, 14, top + height);
    cairo_line_to(cr, 64, top + height / 2);
    cairo_close_path(cr);
    fillHex(cr, f.second == 0xffffff ? 0xffd34d : f.second);

    std::vector<std::string> lines;
    // Splits at each '\n' and always yields at least one line, so the division by lines.size()
    // below is never by zero.
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    TextStyle style;
    style.family = korean ? kCjkFont : kLatinFont;
    // The letters' fat border (stroke width) plus room for an outline between them.
    // Korean syllables have narrow gaps inside that a fat border would close.
    const double border = korean ? 5 : 12, gap = border + 18, lineHeight = (height - 20) / double(lines.size());
    style.sizePx = std::min(korean ? 120.0 : 112.0, lineHeight * 0.8);
    // The widest line decides the size for all.
    for (;;) {
        double widest = 0;
        for (const std::string& line : lines) {
            double w = 0;
            for (const std::string& ch : utf8Characters(line)) w += measureText(style, ch).width + gap;
            widest = std::max(widest, w - gap);
        }
        if (widest <= W - 200 || style.sizePx <= 40) break;
        style.sizePx -= 6;
    }
    setSource(cr, rgb(kLetterColour));
    cairo_set_line_width(cr, border);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::vector<std::string> chars = utf8Characters(lines[li]);
        // Starting at minus one gap cancels the one added after the last letter, so the line is
        // centred exactly.
        double total = -gap;
        for (const std::string& ch : chars) total += measureText(style, ch).width + gap;
        double x = W / 2 - total / 2;
        const double y = top + 10 + li * lineHeight + (lineHeight - measureText(style, lines[li]).height) / 2;
        for (const std::string& ch : chars) {
            const double w = measureText(style, ch).width;
            // A space has nothing to draw but still moves x on by its width plus a gap.
            if (ch != " ") {
                textPath(cr, style, ch, x, y);
                // The stroke must keep the path, because the fill needs the same one; the fill
                // then clears it for the next letter. Both use the same colour, so they merge into
                // one fat shape.
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            }
            x += w + gap;
        }
    }
}

// Builds one language version of a page: base, decoration, window, lettering, then tracing and
// output. The order matters, as each layer covers the ones before it. page must be from 1 to
// kFramePages; it is not checked.
void drawFrame(Pack& pack, int page, bool korean) {
    const FrameDef& f = kFrames[page - 1];
    Canvas canvas(kPageWidth, kPageHeight);
    cairo_t* cr = canvas.cr;
    // Set before anything is drawn, so that edges don't blend. Blended pixels would match neither
    // kWindowColour nor kLetterColour, which tracing is told to look for.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setSource(cr, rgb(f.base));
    cairo_paint(cr);
    // Derived from the page but not from the language, so both versions of a lettered frame ask
    // for the same sequence and decorations.
    Random random = pack.random("frame").derive(uint64_t(page));
    const bool lettered = f.lettering >= 0;
    decorate(cr, f, random, lettered ? kRibbonTop : H);
    // The window, in its own colour.
    windowPath(cr, f);
    fillHex(cr, kWindowColour);
    if (lettered) letter(cr, f, kLettering[f.lettering][korean ? 1 : 0], korean);

    // The window stays transparent in the coloured version: that picture is
    // also the photo mask (opaque paper everywhere but the window) and what
    // the camera shows over the live picture, and the magic crayon then
    // paints nothing over the photo.
    TraceOptions options;
    options.clearColour = kWindowColour;
    options.keepColour = kLetterColour;
    options.drawStrokes = false;  // the lettering is filled, not stroked
    TraceResult traced = tracePicture(canvas.surface.get(), options);
    pack.writePng(photoMaskPath(page, korean), traced.colour.get(), "generated:frame");
    writePage(pack, 1, page, korean, traced, "generated:frame");
}

}  // namespace

// Reports the bounding rectangle, whatever the shape, and the same one for both languages. right
// and bottom are left plus width and top plus height, so they lie just past the window: page 2 has
// top 190 and bottom 730, a height of 540.
FrameWindow frameWindow(int page) {
    const Rect r = windowRect(kFrames[page - 1]);
    return FrameWindow{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.w)),
                       int(std::lround(r.y + r.h))};
}

// The '\n' between lines stays in the returned text. An empty result is also how generateFrame
// knows that a page needs no Korean version.
std::string frameLettering(int page, bool korean) {
    const FrameDef& f = kFrames[page - 1];
    return f.lettering < 0 ? "" : kLettering[f.lettering][korean ? 1 : 0];
}

void generateFrame(Pack& pack, int page) {
    drawFrame(pack, page, false);
    if (!frameLettering(page, true).empty()) drawFrame(pack, page, true);
}

}  // namespace contentgen
