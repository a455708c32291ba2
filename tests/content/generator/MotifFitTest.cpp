// Fitting clip art to its drawn bounds, and line art getting colours to
// trace: on small SVG files written for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/src/core/Draw.h"
#include "content/src/core/Svg.h"
#include "content/src/pages/MotifFit.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

class MotifFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from deleting each
        // other's files.
        dir = fs::temp_directory_path() / ("motiffit_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string svg(const std::string& name, const std::string& body) {
        const fs::path file = dir / name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">" << body
                            << "</svg>";
        return file.string();
    }

    static uint32_t pixel(cairo_surface_t* s, int x, int y) {
        // Cairo may still hold drawing back; the flush must come before the memory is read
        // directly.
        cairo_surface_flush(s);
        // Rows are stride bytes apart, which can be more than width times 4. The value reads as
        // 0xAARRGGBB, so shifting by 24 leaves the alpha.
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                 size_t(y) * cairo_image_surface_get_stride(s))[x];
    }

    fs::path dir;
};

TEST_F(MotifFitTest, ASmallDrawingInACornerFillsTheBox) {
    // A red square 40 units wide in the top-left corner of a 400-unit page.
    SvgPicture picture(svg("corner.svg", "<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\" fill=\"#ff0000\"/>"));
    Canvas c(300, 300);
    // Without smoothing, edges have no blended pixels and exact colours can be compared.
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    // The 40-unit square must grow five times to cover 50 to 250 both ways. Fitting the whole
    // 400-unit page instead would leave it about 20 pixels wide and the middle probe clear.
    renderFitted(c.cr, picture, MotifBox{50, 50, 200, 200});
    for (auto [x, y] : {std::pair{55, 55}, {150, 150}, {245, 245}}) {
        EXPECT_EQ(pixel(c.surface.get(), x, y), 0xffff0000u) << x << "," << y;
    }
    EXPECT_EQ(pixel(c.surface.get(), 45, 150) >> 24, 0u) << "nothing outside the box";
    EXPECT_EQ(pixel(c.surface.get(), 150, 255) >> 24, 0u);
}

TEST_F(MotifFitTest, LineArtGetsItsEnclosedPartsFilledAndTheOutsideLeftClear) {
    // Two black rings, one inside the other: two enclosed parts.
    SvgPicture picture(svg("rings.svg",
                           "<circle cx=\"200\" cy=\"200\" r=\"180\" fill=\"none\" stroke=\"#000\" stroke-width=\"8\"/>"
                           "<circle cx=\"200\" cy=\"200\" r=\"80\" fill=\"none\" stroke=\"#000\" stroke-width=\"8\"/>"));
    Canvas c(300, 300);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    renderFitted(c.cr, picture, MotifBox{0, 0, 300, 300});
    // The drawing is 368 units wide with its strokes, so 300 pixels give a scale of about 0.815.
    // The second probe lies 90 pixels from the centre, about 110 units, between the radii 80 and
    // 180.
    const uint32_t inner = pixel(c.surface.get(), 150, 150), ring = pixel(c.surface.get(), 150, 60);
    EXPECT_EQ(inner >> 24, 255u) << "the inner part is filled";
    EXPECT_EQ(ring >> 24, 255u) << "the part between the rings is filled";
    EXPECT_NE(inner, ring) << "each part has a colour of its own";
    EXPECT_EQ(pixel(c.surface.get(), 2, 2) >> 24, 0u) << "outside the drawing the scene shows";
}

TEST_F(MotifFitTest, FilledPicturesAreNotRecoloured) {
    SvgPicture picture(svg("disc.svg", "<circle cx=\"200\" cy=\"200\" r=\"150\" fill=\"#2060e0\" stroke=\"#000\" "
                                       "stroke-width=\"8\"/>"));
    Canvas c(300, 300);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    renderFitted(c.cr, picture, MotifBox{0, 0, 300, 300});
    // The fill must come through exactly; a shape that already has a colour is not treated as line
    // art.
    EXPECT_EQ(pixel(c.surface.get(), 150, 150), 0xff2060e0u);
}

}  // namespace
}  // namespace contentgen
