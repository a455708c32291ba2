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
