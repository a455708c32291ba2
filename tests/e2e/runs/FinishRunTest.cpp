// A whole visit with the real binary, from the main menu: a category, a
// page coloured with every tool (the magic crayon, the brush, the glitter,
// a crayon, a pattern, a sticker dragged from the strip, the eraser and an
// undo of it), done, the celebration, the share panel,
// the kids lock passed (its challenge fixed through the test-only
// environment variable, since a script cannot read the screen), a share
// into the share folder, leaving for the list and opening the page again.
// Every touch is a window pixel on a 1080 x 1920 phone, worked out from
// the layouts the screens use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

std::string tap(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "down 1 " + at + "\nup 1 " + at + "\n";
}

using e2e::countOf;

// Pixels of the band where the strokes were that differ clearly.
int differingIn(const PngFile& a, const PngFile& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.at(x, y);
            const uint8_t* q = b.at(x, y);
            n += (std::abs(p[0] - q[0]) > 24 || std::abs(p[1] - q[1]) > 24 || std::abs(p[2] - q[2]) > 24) ? 1 : 0;
        }
    }
    return n;
}

bool colourful(const uint8_t* p) {
    int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
    return hi - lo > 60;
}

TEST(FinishRun, APageIsColouredFinishedSharedBehindTheKidsLockLeftAndOpenedAgain) {
    const std::string dir = e2e::freshDirectory("finish_run");
    // Category 3's picture on the menu (as the menu run finds it), then the
    // list's first page, top left.
    std::string s = "wait 0.5\n" + tap(203, 909) + "wait 4\n" + tap(190, 450) + "wait 2.5\n";
    // The magic crayon, then the brush from the tool bar; the first tool
    // other than the crayon folds the bars away, and their handle brings
    // them back for the glitter.
    s += "drag 1 300 700 800 800 0.5\nwait 0.3\n";
    s += tap(333, 1822) + "wait 0.5\ndrag 1 300 900 800 1000 0.5\nwait 0.3\n";
    s += tap(108, 1701) + "wait 0.8\n" + tap(546, 1822) + "wait 0.5\ndrag 1 300 1100 800 1200 0.5\nwait 0.5\n";
    // The crayon tool's red crayon, a pattern, and the cat sticker dragged
    // from the strip onto the page.
    s += tap(119, 1822) + "wait 0.5\n" + tap(281, 1655) + "wait 0.3\ndrag 1 150 1250 950 1250 0.5\nwait 0.3\n";
    s += tap(756, 1822) + "wait 0.5\ndrag 1 150 1350 950 1350 0.5\nwait 0.3\n";
    s += tap(972, 1822) + "wait 0.5\ndrag 1 244 1655 540 1450 0.6\nwait 0.5\n";
    // The eraser (the crayon strip's first) over the red stroke, then undo.
    s += tap(119, 1822) + "wait 0.5\n" + tap(53, 1694) + "wait 0.3\ndrag 1 150 1250 950 1250 0.5\nwait 0.3\n";
    s += "screenshot erased.png\n" + tap(804, 86) + "wait 1\n";
    s += "screenshot coloured.png\n";
    // Done, and the celebration until the share hint points at its button.
    s += tap(971, 91) + "wait 4\nscreenshot celebration.png\n";
    // The share button opens the panel; Facebook brings up the kids lock.
    s += tap(967, 1838) + "wait 1\nscreenshot panel.png\n";
    s += tap(454, 1581) + "wait 1\nscreenshot lock.png\n";
    // The challenge "1 2 3" on the keypad's first row.
    s += tap(286, 1052) + "wait 0.1\n" + tap(414, 1052) + "wait 0.1\n" + tap(541, 1052) + "wait 1.5\n";
    // Home: leaving for the list; the page again.
    s += tap(69, 124) + "wait 2\nscreenshot list.png\n" + tap(190, 450) + "wait 2.5\nscreenshot reopened.png\n";
    e2e::writeText(dir + "/run.txt", s);

    ::setenv("COLORING_TEST_KIDSLOCK_DIGITS", "123", 1);
    e2e::HostRunResult run = e2e::runHost({"--headless", "--size", "1080x1920", "--data-dir", "data", "--share-dir",
                                           "share", "--page", "menu", "--script", "run.txt"},
                                          dir);
    ::unsetenv("COLORING_TEST_KIDSLOCK_DIGITS");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The celebration: the curtain's red at the sides, the sky-blue stage,
    // and the picture in its frame with the strokes' colours in it.
    PngFile celebration;
    ASSERT_TRUE(e2e::readPng(dir + "/celebration.png", celebration));
    const uint8_t* curtain = celebration.at(20, 960);
    EXPECT_GT(curtain[0], 150);
    EXPECT_LT(curtain[2], 120);
    const uint8_t* stage = celebration.at(540, 1750);
    EXPECT_GT(stage[2], 200);
    EXPECT_GT(stage[2], stage[0]);
    int inFrame = 0;
    for (int y = 600; y < 1100; y += 2)
        for (int x = 250; x < 830; x += 2) inFrame += colourful(celebration.at(x, y)) ? 1 : 0;
    EXPECT_GT(inFrame, 2000);

    // The share: the picture and the message side by side.
    PngFile shared;
    ASSERT_TRUE(e2e::readPng(dir + "/share/share-001-fb.png", shared));
    EXPECT_GT(shared.width, 0);
    const std::string message = e2e::readText(dir + "/share/share-001-fb.txt");
    EXPECT_NE(message.find("Tintwick"), std::string::npos) << message;
    const std::string weblog = e2e::readText(dir + "/data/weblog.jsonl");
    EXPECT_EQ(countOf(weblog, R"("event":"touchDoneButton")"), 1u) << weblog;
    EXPECT_EQ(countOf(weblog, R"("event":"share_kidslock_succ")"), 1u) << weblog;
    EXPECT_EQ(countOf(weblog, R"({"event":"shareTryCount","args":{"ShareType":"fb"}})"), 1u) << weblog;
    EXPECT_EQ(countOf(weblog, R"("event":"exitWithShare")"), 1u) << weblog;

    // Left after the finish: the page's files; opened again: as coloured.
    PngFile saved, coloured, reopened;
    EXPECT_TRUE(e2e::readPng(dir + "/data/last_3_0_d.png", saved));
    EXPECT_TRUE(e2e::readPng(dir + "/data/customThumb_03_00.png", saved));
    ASSERT_TRUE(e2e::readPng(dir + "/coloured.png", coloured));
    ASSERT_TRUE(e2e::readPng(dir + "/reopened.png", reopened));
    // The bands of the first two strokes and of the crayon, the pattern and
    // the sticker (the glitter's sparkles are not part of the picture).
    const int band = (1000 - 100) * (1100 - 600);
    EXPECT_LT(differingIn(coloured, reopened, 100, 600, 1000, 1100), band / 100);
    const int lower = (1000 - 100) * (1530 - 1225);
    EXPECT_LT(differingIn(coloured, reopened, 100, 1225, 1000, 1530), lower / 100);

    // Each tool left its mark: the glitter's, the red crayon's and the
    // pattern's bands and the sticker are coloured; the eraser took the red
    // stroke away and the undo brought it back.
    PngFile erased;
    ASSERT_TRUE(e2e::readPng(dir + "/erased.png", erased));
    auto colourfulIn = [](const PngFile& png, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += colourful(png.at(x, y)) ? 1 : 0;
        return n;
    };
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } marks[] = {{"glitter", 400, 1130, 700, 1170}, {"crayon", 250, 1240, 850, 1260},
                 {"pattern", 250, 1340, 850, 1360}, {"sticker", 480, 1400, 600, 1500}};
    for (const auto& m : marks) {
        const int area = (m.x1 - m.x0) * (m.y1 - m.y0) / 4;
        EXPECT_GT(colourfulIn(coloured, m.x0, m.y0, m.x1, m.y1), area / 3) << m.what;
    }
    EXPECT_LT(colourfulIn(erased, 250, 1240, 850, 1260), 300 * 10 / 20) << "the eraser left the red stroke";
    EXPECT_GT(differingIn(erased, coloured, 250, 1240, 850, 1260), 600 * 20 / 2) << "the undo did not bring it back";
}

}  // namespace
