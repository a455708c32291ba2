// End-to-end runs of the engine demo (its own library, libcoloring_demo.so,
// which `coloring --demo` loads) on a 540x960 window: the title label, the
// start-again button in its menu, the sparkles, and the crayon box (a table
// view) whose crayons pick the colour of the next stroke. The layout in
// window pixels (top-left origin): title around (270, 34), button at
// (500, 40), sky shapes on y = 158, canvas y 259..701, crayon box y 763..846
// with crayons 62 pixels apart from x = 12.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

struct Rgb {
    int r, g, b;
};

bool near(const uint8_t* p, Rgb c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

// Pixels inside the rectangle within `tolerance` of the colour.
int countNear(const PngFile& png, int x0, int y0, int x1, int y1, Rgb c, int tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += near(png.at(x, y), c, tolerance);
    }
    return n;
}

const Rgb kSky{150, 205, 250}, kWhite{255, 255, 255}, kButton{255, 150, 60};

PngFile shoot(const std::string& name, const std::string& script) {
    const std::string dir = e2e::freshDirectory(name);
    e2e::writeText(dir + "/run.txt", script);
    e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--size", "540x960", "--script", "run.txt"}, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    PngFile png;
    EXPECT_TRUE(e2e::readPng(dir + "/shot.png", png)) << name;
    return png;
}

TEST(DemoScene, ShowsTitleButtonSparklesAndCrayonBox) {
    const PngFile png = shoot("demo_parts", "wait 0.3\nscreenshot shot.png\n");
    ASSERT_EQ(png.width, 540);
    // The white title over the blue sky, where nothing else is white.
    EXPECT_GT(countNear(png, 150, 18, 390, 52, kWhite, 12), 400) << "title label";
    // The button's orange face in the top-right corner.
    EXPECT_GT(countNear(png, 478, 18, 522, 62, kButton, 20), 300) << "image button";
    // Above the flower and left of the button only sky and confetti can be.
    const int total = (470 - 390) * (104 - 72);
    EXPECT_LT(countNear(png, 390, 72, 470, 104, kSky, 6), total - 40) << "confetti";
    // Around the sun, outside its rays: the sparkle ring.
    EXPECT_LT(countNear(png, 0, 90, 20, 230, kSky, 6), 20 * 140 - 30) << "sparkles";
    // The crayon box: a red and a blue crayon in the first cells.
    EXPECT_GT(countNear(png, 12, 763, 74, 846, Rgb{235, 64, 80}, 10), 150) << "red crayon";
    EXPECT_GT(countNear(png, 446, 763, 508, 846, Rgb{50, 120, 235}, 10), 150) << "blue crayon";
}

TEST(DemoScene, PickedCrayonColoursTheNextStroke) {
    // Tap "green" (the fifth crayon), then paint a line in the clear top of
    // the canvas; a second run paints the same line without picking.
    const char* stroke = "drag 2 80 280 460 280 0.4\nwait 0.1\nscreenshot shot.png\n";
    const PngFile picked = shoot("demo_pick", std::string("wait 0.2\ndown 1 290 800\nup 1 290 800\nwait 0.1\n") + stroke);
    const PngFile plain = shoot("demo_nopick", std::string("wait 0.2\n") + stroke);
    const Rgb green{80, 190, 90};
    EXPECT_GT(countNear(picked, 100, 272, 440, 288, green, 12), 2000);
    EXPECT_LT(countNear(plain, 100, 272, 440, 288, green, 12), 200);
}

TEST(DemoScene, ButtonStartsThePictureAgain) {
    const PngFile png = shoot("demo_button",
                              "wait 0.2\n"
                              "drag 2 80 600 460 600 0.3\n"
                              "wait 0.1\n"
                              "down 3 500 40\nup 3 500 40\n"
                              "wait 0.2\n"
                              "screenshot shot.png\n");
    const PngFile fresh = shoot("demo_fresh", "wait 0.5\nscreenshot shot.png\n");
    ASSERT_EQ(png.width, 540);
    int changed = 0;
    for (int y = 270; y < 690; ++y) {
        for (int x = 40; x < 500; ++x) changed += e2e::channelDistance(png.at(x, y), fresh.at(x, y)) > 2;
    }
    EXPECT_EQ(changed, 0) << "the stroke is gone and the prepainted picture is back";
}

}  // namespace
