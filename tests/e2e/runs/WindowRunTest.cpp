// The windowed host on a virtual X display with a window manager: the app's
// picture keeps its shape in windows of any size and in full screen, with
// calm margins around it and nothing black or torn anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

// The host's margin colour.
const uint8_t kMargin[4] = {204, 230, 247, 255};

struct Shot {
    const char* file;
    int width, height;  // the window's size when it is taken
};

bool isMargin(const uint8_t* p) { return e2e::channelDistance(p, kMargin) <= 2; }
bool isBlack(const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }

TEST(WindowRun, ThePictureKeepsItsShapeThroughResizesAndFullScreen) {
    const std::vector<std::string> launcher = e2e::virtualDisplayLauncher();
    if (launcher.empty()) GTEST_SKIP() << "needs Xvfb, xvfb-run and openbox";
    const std::string dir = e2e::freshDirectory("window_resizes");
    e2e::writeText(dir + "/run.txt",
                   "wait 1\nwindowshot start.png\n"
                   "resize 1280 800\nwait 0.5\nwindowshot landscape.png\n"
                   "resize 800 600\nwait 0.5\nwindowshot small.png\n"
                   "resize 1000 1400\nwait 0.5\nwindowshot tall.png\n"
                   "fullscreen\nwait 0.5\nwindowshot full.png\n"
                   "windowed\nwait 0.5\nwindowshot back.png\n");
    e2e::HostRunResult run = e2e::runHost({"--data-dir", dir + "/data", "--page", "menu", "--script", "run.txt"}, dir, launcher);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The surface is chosen from the first window, 540 x 960: the phone's 9:16.
    const Shot shots[] = {{"start.png", 540, 960},   {"landscape.png", 1280, 800}, {"small.png", 800, 600},
                          {"tall.png", 1000, 1400},  {"full.png", 1920, 1080},     {"back.png", 1000, 1400}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        PngFile png;
        ASSERT_TRUE(e2e::readPng(dir + "/" + shot.file, png));
        ASSERT_EQ(png.width, shot.width);
        ASSERT_EQ(png.height, shot.height);
        const double scale = std::min(shot.width / 540.0, shot.height / 960.0);
        const int w = static_cast<int>(std::lround(540 * scale)), h = static_cast<int>(std::lround(960 * scale));
        const int x0 = (shot.width - w) / 2, y0 = (shot.height - h) / 2;
        int black = 0, marginWrong = 0, pictureMargin = 0, picture = 0;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                const uint8_t* p = png.at(x, y);
                black += isBlack(p);
                // A pixel's width off the picture's edge may be blended.
                const bool inside = x >= x0 + 1 && x < x0 + w - 1 && y >= y0 + 1 && y < y0 + h - 1;
                const bool outside = x < x0 - 1 || x > x0 + w || y < y0 - 1 || y > y0 + h;
                if (outside) marginWrong += !isMargin(p);
                if (inside) {
                    ++picture;
                    pictureMargin += isMargin(p);
                }
            }
        }
        EXPECT_EQ(marginWrong, 0);
        // The menu's outlines are dark, never a black area.
        EXPECT_LT(black, png.width * png.height / 100);
        // The picture is the app's, not the margin colour shown through.
        EXPECT_LT(pictureMargin, picture / 20);
    }
}

}  // namespace
