// End-to-end runs of the app itself: the desktop host starts a Java VM,
// Java loads the library, the host calls nativeInit through the renderer
// class, and the app opens the page named on the command line. Strokes are
// scripted drags in window pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

// Clearly coloured: not paper white, not ink black, not a grey.
bool colourful(const uint8_t* p) {
    int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    return hi - lo > 60;
}

int colourfulIn(const PngFile& png, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += colourful(png.at(x, y));
    }
    return n;
}

using e2e::countOf;

struct Window {
    int width, height;
};

// Drags over the middle of the page, in fractions of the window.
std::string scribble(const Window& w, bool loseContext) {
    auto px = [&](double fx, double fy) {
        return std::to_string(static_cast<int>(fx * w.width)) + " " + std::to_string(static_cast<int>(fy * w.height));
    };
    std::string s = "wait 0.5\nscreenshot before.png\n";
    for (int i = 0; i < 4; ++i) {
        double y = 0.40 + 0.05 * i;
        s += "drag 0 " + px(i % 2 ? 0.7 : 0.25, y) + " " + px(i % 2 ? 0.25 : 0.7, y + 0.03) + " 0.4\n";
    }
    s += "wait 0.3\n";
    // As on a device: the context goes while the app is in the background.
    if (loseContext) s += "pause\nlostcontext\nresume\nwait 0.2\n";
    s += "screenshot after.png\n";
    return s;
}

TEST(AppRun, APageOpensAndAMagicStrokeRevealsColourOnPhoneAndTablet) {
    for (Window w : {Window{1080, 1920}, Window{1536, 2048}}) {
        const std::string dims = std::to_string(w.width) + "x" + std::to_string(w.height);
        const std::string dir = e2e::freshDirectory("app_" + dims);
        e2e::writeText(dir + "/run.txt", scribble(w, false));
        e2e::HostRunResult run =
            e2e::runHost({"--headless", "--size", dims, "--data-dir", "data", "--page", "2:0", "--script", "run.txt"}, dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(countOf(run.err, "D/main: nativeInit : first.."), 1u) << run.err;
        PngFile before, after;
        ASSERT_TRUE(e2e::readPng(dir + "/before.png", before));
        ASSERT_TRUE(e2e::readPng(dir + "/after.png", after));
        // The stroke band, well inside the page.
        int x0 = w.width * 30 / 100, x1 = w.width * 65 / 100;
        int y0 = w.height * 41 / 100, y1 = w.height * 58 / 100;
        int was = colourfulIn(before, x0, y0, x1, y1);
        int now = colourfulIn(after, x0, y0, x1, y1);
        const int area = (x1 - x0) * (y1 - y0);
        EXPECT_GT(now - was, area / 20) << dims << ": " << was << " -> " << now;
        // The chrome is there: the top bar is not paper or background alone.
        EXPECT_LT(e2e::dominantColourShare(after), 0.8) << dims;
    }
}

TEST(AppRun, ASecondNativeInitRebuildsAndKeepsThePicture) {
    const Window w{1080, 1920};
    const std::string dir = e2e::freshDirectory("app_lostcontext");
    e2e::writeText(dir + "/run.txt", scribble(w, true));
    e2e::HostRunResult run =
        e2e::runHost({"--headless", "--size", "1080x1920", "--data-dir", "data", "--page", "2:0", "--script", "run.txt"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countOf(run.err, "D/main: nativeInit : first.."), 1u) << run.err;
    EXPECT_EQ(countOf(run.err, "D/main: nativeInit : second.."), 1u) << run.err;
    PngFile before, after;
    ASSERT_TRUE(e2e::readPng(dir + "/before.png", before));
    ASSERT_TRUE(e2e::readPng(dir + "/after.png", after));
    int x0 = w.width * 30 / 100, x1 = w.width * 65 / 100, y0 = w.height * 41 / 100, y1 = w.height * 58 / 100;
    EXPECT_GT(colourfulIn(after, x0, y0, x1, y1) - colourfulIn(before, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 20);
}

TEST(AppRun, ABadPageOnTheCommandLineIsRefused) {
    // Well formed but not there: refused with the valid range, not opened as another page.
    for (const char* page : {"2", "x:1", "2:-1", "0:0", "2:", ":3", "12:0", "2:26", "1:21", "11:20"}) {
        e2e::HostRunResult run = e2e::runHost({"--headless", "--frames", "1", "--page", page},
                                              e2e::freshDirectory("app_badpage"));
        EXPECT_NE(run.exitCode, 0) << page;
        EXPECT_NE(run.err.find("bad --page"), std::string::npos) << page << " -> " << run.err;
    }
}

}  // namespace
