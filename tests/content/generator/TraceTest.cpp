// Region tracing on small drawn fixtures: what merges, what stays, and that
// the outlines close every region they draw.
#include <gtest/gtest.h>

#include <cstdint>

#include "content/src/core/Draw.h"
#include "content/src/pages/Trace.h"

namespace contentgen {
namespace {

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                        size_t(y) * cairo_image_surface_get_stride(s));
    return row[x];
}

// White page, a blue square, a thin red stripe across the square, a speck of
// green in the white and a black eye in the square.
SurfacePtr fixture() {
    Canvas c(300, 300);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    setSource(c.cr, rgb(0xffffff));
    cairo_paint(c.cr);
    cairo_rectangle(c.cr, 60, 60, 180, 180);
    setSource(c.cr, rgb(0x2060e0));
    cairo_fill(c.cr);
    cairo_rectangle(c.cr, 60, 200, 180, 5);
    setSource(c.cr, rgb(0xe02020));
    cairo_fill(c.cr);
    cairo_rectangle(c.cr, 20, 20, 4, 4);
    setSource(c.cr, rgb(0x20e020));
    cairo_fill(c.cr);
    circle(c.cr, 150, 120, 10);
    setSource(c.cr, rgb(0x000000));
    cairo_fill(c.cr);
    return c.surface;
}

TEST(TraceTest, SliversAndSpecksJoinTheirNeighboursAndDarkSpotsStayInked) {
    TraceOptions options;
    options.minArea = 900;
    options.minRadius = 8;
    options.minPocket = 100;
    const TraceResult r = tracePicture(fixture().get(), options);
    EXPECT_EQ(r.regions, 2u) << "the page and the square";
    EXPECT_EQ(r.details, 1u) << "the eye";
    // The stripe and the speck took the colour of what surrounds them.
    EXPECT_EQ(pixel(r.colour.get(), 150, 202) & 0xffffff, 0x2060e0u);
    EXPECT_EQ(pixel(r.colour.get(), 21, 21) & 0xffffff, 0xffffffu);
    // The eye is solid ink in the line art; the square's inside is open.
    EXPECT_EQ(pixel(r.lineArt.get(), 150, 120) >> 24, 255u);
    EXPECT_EQ(pixel(r.lineArt.get(), 100, 150) >> 24, 0u);
    // Its edge carries an outline.
    EXPECT_EQ(pixel(r.lineArt.get(), 60, 150) >> 24, 255u);
    EXPECT_GE(r.smallestArea, 900);
}

TEST(TraceTest, OutlinesAreBlackAndTheColourVersionIsOpaque) {
    const TraceResult r = tracePicture(fixture().get());
    for (int y = 0; y < 300; y += 7) {
        for (int x = 0; x < 300; x += 7) {
            EXPECT_EQ(pixel(r.lineArt.get(), x, y) & 0xffffff, 0u) << x << "," << y;
            EXPECT_EQ(pixel(r.colour.get(), x, y) >> 24, 255u) << x << "," << y;
        }
    }
}

TEST(TraceTest, ClearColourLeavesItsRegionTransparentButKeepsTheOutline) {
    TraceOptions options;
    options.clearColour = 0x2060e0;
    const TraceResult r = tracePicture(fixture().get(), options);
    EXPECT_EQ(pixel(r.colour.get(), 100, 150), 0u);
    EXPECT_EQ(pixel(r.colour.get(), 61, 150) >> 24, 255u) << "the outline stays";
    EXPECT_EQ(pixel(r.colour.get(), 20, 150) >> 24, 255u);
}

// A blue square on white with the drawing's own marks inside it: a thick
// black stroke (a smile, 22 pixels wide) and a coat of twenty small round
// spots.
SurfacePtr markedFixture() {
    Canvas c(400, 400);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    setSource(c.cr, rgb(0xffffff));
    cairo_paint(c.cr);
    cairo_rectangle(c.cr, 30, 30, 340, 340);
    setSource(c.cr, rgb(0x2060e0));
    cairo_fill(c.cr);
    setSource(c.cr, rgb(0x000000));
    cairo_set_line_width(c.cr, 22);
    cairo_move_to(c.cr, 100, 120);
    cairo_line_to(c.cr, 300, 120);
    cairo_stroke(c.cr);
    for (int i = 0; i < 20; ++i) circle(c.cr, 70 + (i % 5) * 60, 220 + (i / 5) * 35, 8);
    cairo_fill(c.cr);
    return c.surface;
}

TEST(TraceTest, TheDrawingsOwnStrokesStayAsLinesOfTheOutlineWidthAndSpecklesGo) {
    const TraceResult r = tracePicture(markedFixture().get());
    // The stroke inside the square is drawn along its centre at the outline
    // width (9), not as a 22-pixel bar, and the square stays one colour to fill.
    EXPECT_EQ(pixel(r.lineArt.get(), 200, 120) >> 24, 255u) << "the stroke's centre";
    EXPECT_EQ(pixel(r.lineArt.get(), 200, 129) >> 24, 0u) << "inside the old stroke, off its centre line";
    EXPECT_EQ(pixel(r.colour.get(), 200, 129) & 0xffffff, 0x2060e0u);
    // Only the biggest few spots stay inked; the coat does not turn blotchy.
    EXPECT_LE(r.details, size_t(TraceOptions().maxDetails));
    EXPECT_EQ(r.regions, 2u) << "the page and the square";
}

TEST(TraceTest, NoSliverIsLeftOpenBehindANarrowNeck) {
    // A square with a thin bar hanging off it by a neck narrower than an
    // outline: the outlines cut the bar off, and the 11 pixels left open
    // inside it are no region a child can colour.
    Canvas c(300, 300);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    setSource(c.cr, rgb(0xffffff));
    cairo_paint(c.cr);
    cairo_rectangle(c.cr, 40, 40, 150, 150);
    cairo_rectangle(c.cr, 190, 100, 4, 4);
    cairo_rectangle(c.cr, 194, 60, 20, 200);
    setSource(c.cr, rgb(0x2060e0));
    cairo_fill(c.cr);
    const TraceResult r = tracePicture(c.surface.get());
    for (int y = 70; y < 250; y += 20) {
        const bool inked = (pixel(r.lineArt.get(), 204, y) >> 24) == 255;
        const bool page = (pixel(r.colour.get(), 204, y) & 0xffffff) == 0xffffffu;
        EXPECT_TRUE(inked || page) << "an open sliver at 204," << y;
    }
}

TEST(TraceTest, SamePictureSameResult) {
    const TraceResult a = tracePicture(fixture().get());
    const TraceResult b = tracePicture(fixture().get());
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            ASSERT_EQ(pixel(a.lineArt.get(), x, y), pixel(b.lineArt.get(), x, y));
            ASSERT_EQ(pixel(a.colour.get(), x, y), pixel(b.colour.get(), x, y));
        }
    }
}

}  // namespace
}  // namespace contentgen
