// End-to-end runs of `coloring --headless`: the demo's screenshot, painting
// by script, context loss, statistics, and refusals of bad input. The canvas
// of the demo is the render texture in the middle of the window (x 6%..94%,
// y 27%..73%); nothing animates over it, so only touches change it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

// Share of sample points on the line from (x1,y1) to (x2,y2) whose pixel
// differs by more than `threshold` between the two pictures.
double changedAlong(const PngFile& a, const PngFile& b, int x1, int y1, int x2, int y2, int threshold = 24) {
    // Multiplying before dividing by samples - 1 makes the first and last samples land exactly on
    // the two end points, and a path may run backwards. From x 110 to 430 the samples are about 5
    // pixels apart: 110, 115, 120 and so on to 430. Callers must keep both ends inside both
    // pictures.
    const int samples = 64;
    int changed = 0;
    for (int i = 0; i < samples; ++i) {
        int x = x1 + (x2 - x1) * i / (samples - 1);
        int y = y1 + (y2 - y1) * i / (samples - 1);
        changed += e2e::channelDistance(a.at(x, y), b.at(x, y)) > threshold;
    }
    // The share moves in steps of 1/64, so a limit of "more than 0.7" needs at least 45 changed
    // samples, and "less than 0.1" allows at most 6.
    return static_cast<double>(changed) / samples;
}

// Share of the pixels inside the rectangle that differ at all.
double changedInside(const PngFile& a, const PngFile& b, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are excluded, and total grows with x in the loop header, so it
    // counts exactly the pixels compared. A channel distance of up to 2 still counts as unchanged.
    // An empty rectangle gives 0, which satisfies an upper limit without having compared anything.
    int changed = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x, ++total) changed += e2e::channelDistance(a.at(x, y), b.at(x, y)) > 2;
    }
    return total ? static_cast<double>(changed) / total : 0;
}

// Share of the pixels that are (nearly) black. The demo draws almost none,
// so a texture that did not survive a lost context shows up here.
double darkShare(const PngFile& image) {
    // The pixels are four bytes each, and alpha is left out of the test. A picture with no pixels
    // gives 0 instead of dividing by zero, so a failed load has to be caught by the check in load.
    size_t dark = 0, pixels = image.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        dark += p[0] < 24 && p[1] < 24 && p[2] < 24;
    }
    return pixels ? static_cast<double>(dark) / pixels : 0;
}

// This uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. A
// failed read is therefore recorded but the test goes on, which is why tests ASSERT a picture's
// width before they index its pixels.
PngFile load(const std::string& path) {
    PngFile png;
    EXPECT_TRUE(e2e::readPng(path, png)) << path;
    return png;
}

TEST(DesktopHost, DemoScreenshotShowsTheSceneAtTheRequestedSize) {
    // One portrait and one landscape size, so a host that mixed up width and height would fail the
    // size checks.
    const struct {
        int width, height;
    } sizes[] = {{540, 960}, {800, 600}};
    for (const auto& size : sizes) {
        const std::string dims = std::to_string(size.width) + "x" + std::to_string(size.height);
        const std::string dir = e2e::freshDirectory("demo_" + dims);
        e2e::HostRunResult run = e2e::runHost(
            {"--demo", "--headless", "--size", dims, "--screenshot", "out.png", "--data-dir", "data"}, dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        PngFile png = load(dir + "/out.png");
        ASSERT_EQ(png.width, size.width);
        ASSERT_EQ(png.height, size.height);
        // A blank or single-colour frame fails both: the demo shows a
        // background, shapes, a batch of small sprites and a painted canvas.
        EXPECT_LT(e2e::dominantColourShare(png), 0.6) << dims;
        // Each pixel is packed as red, green, blue into one number, without alpha: (1, 2, 3)
        // becomes 0x010203. The set then holds one entry per distinct colour, and at least 65 are
        // needed.
        std::set<uint32_t> colours;
        for (size_t i = 0; i < png.rgba.size(); i += 4) {
            colours.insert(uint32_t(png.rgba[i]) << 16 | uint32_t(png.rgba[i + 1]) << 8 | png.rgba[i + 2]);
        }
        EXPECT_GT(colours.size(), 64u) << dims;
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/data")) << "data directory made";
    }
}

TEST(DesktopHost, ScriptedStrokesPaintAlongTheirPathsOnly) {
    const std::string dir = e2e::freshDirectory("stroke");
    // One finger drags across the canvas; then two fingers at once.
    e2e::writeText(dir + "/stroke.txt",
                   "# paint one stroke, then two at once\n"
                   "wait 0.3\n"
                   "screenshot shots/before.png\n"
                   "drag 0 100 400 440 400 0.5\n"
                   "wait 0.1\n"
                   "screenshot shots/after.png\n"
                   "down 3 100 560\n"
                   "down 4 440 300\n"
                   "wait 0.05\n"
                   "move 3 200 560\n"
                   "move 4 340 300\n"
                   "wait 0.05\n"
                   "move 3 300 560\n"
                   "move 4 240 300\n"
                   "wait 0.05\n"
                   "up 3 300 560\n"
                   "up 4 240 300\n"
                   "wait 0.1\n"
                   "screenshot shots/two.png\n");
    e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--size", "540x960", "--script", "stroke.txt"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngFile before = load(dir + "/shots/before.png");
    PngFile after = load(dir + "/shots/after.png");
    PngFile two = load(dir + "/shots/two.png");
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(after.width, 540);
    ASSERT_EQ(two.width, 540);

    // The drag runs from x 100 to 440, and the samples stay 10 pixels inside both ends, so the
    // shape of the stroke's tips does not matter.
    EXPECT_GT(changedAlong(before, after, 110, 400, 430, 400), 0.7) << "the drag painted its path";
    // A band of the canvas the stroke never came near stays as it was.
    EXPECT_LT(changedInside(before, after, 60, 600, 480, 680), 0.01);

    // The comparison starts from the picture taken after the first stroke, so only the two later
    // strokes can show. Their moves are interleaved while both fingers are down, and finger 4
    // travels right to left, so mixing up the two would leave a path unpainted.
    EXPECT_GT(changedAlong(after, two, 110, 560, 290, 560), 0.7) << "finger 3";
    EXPECT_GT(changedAlong(after, two, 430, 300, 250, 300), 0.7) << "finger 4";
    // The threshold drops from 24 to 2 here because this check looks for the absence of change,
    // where even a faint difference should count.
    EXPECT_LT(changedAlong(after, two, 110, 400, 430, 400, 2), 0.1) << "the first stroke was left alone";
}

TEST(DesktopHost, LostContextAfterPauseKeepsThePicture) {
    const std::string dir = e2e::freshDirectory("lostcontext");
    e2e::writeText(dir + "/lost.txt",
                   "wait 0.2\n"
                   "screenshot s.png\n"
                   "drag 0 80 350 460 450 0.4\n"
                   "wait 0.1\n"
                   "screenshot a.png\n"
                   "pause\n"
                   "lostcontext\n"
                   "resume\n"
                   "wait 0.2\n"
                   "screenshot b.png\n"
                   "drag 0 80 600 460 600 0.3\n"
                   "wait 0.1\n"
                   "screenshot c.png\n");
    // No size is given, so the script's coordinates depend on the host's default window. The
    // ASSERT on a width of 540 below ends the test if that default changes.
    e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--script", "lost.txt"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngFile s = load(dir + "/s.png"), a = load(dir + "/a.png"), b = load(dir + "/b.png"),
            c = load(dir + "/c.png");
    ASSERT_EQ(a.width, 540);
    // This must hold first: had nothing been painted, the pictures before and after the context
    // loss would match without proving that a stroke survived. The sampled line follows the drag's
    // slope of 100 in 380, which puts it near y 352.6 at x 90 and 447.4 at x 450.
    ASSERT_GT(changedAlong(s, a, 90, 352, 450, 448), 0.7) << "the stroke to keep was painted";
    // The canvas comes back with its strokes, every sprite with its picture,
    // and painting goes on afterwards.
    EXPECT_LT(changedInside(a, b, 40, 270, 500, 690), 0.01);
    // The same limit is applied before the loss, so a dark picture afterwards can be put down to
    // the loss and not to the scene itself.
    EXPECT_LT(darkShare(a), 0.002);
    EXPECT_LT(darkShare(b), 0.002) << "textures made in code are back";
    EXPECT_GT(changedAlong(b, c, 90, 600, 450, 600), 0.7);
}

TEST(DesktopHost, BackKeyStartsTheDemoPictureAgain) {
    const std::string dir = e2e::freshDirectory("back");
    e2e::writeText(dir + "/back.txt",
                   "wait 0.2\n"
                   "screenshot fresh.png\n"
                   "drag 0 100 500 440 520 0.3\n"
                   "wait 0.1\n"
                   "screenshot painted.png\n"
                   "back\n"
                   "wait 0.1\n"
                   "screenshot again.png\n");
    e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--script", "back.txt"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngFile fresh = load(dir + "/fresh.png"), painted = load(dir + "/painted.png"),
            again = load(dir + "/again.png");
    ASSERT_EQ(again.width, 540);
    // Shows that there was a stroke to remove; without it the comparison of fresh and again would
    // pass even if the back key did nothing.
    ASSERT_GT(changedAlong(fresh, painted, 110, 500, 430, 519), 0.7);
    // The rectangle has 460 x 420 = 193200 pixels, so at most 193 may differ.
    EXPECT_LT(changedInside(fresh, again, 40, 270, 500, 690), 0.001);
}

// The scripts shipped for demos keep working: each runs to the end and
// writes every screenshot it names.
TEST(DesktopHost, ShippedScriptsRunCleanly) {
    // Counted so that an empty or wrong directory fails at the end instead of passing with no
    // script run.
    int scripts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(COLORING_E2E_SCRIPTS)) {
        if (entry.path().extension() != ".txt") continue;
        ++scripts;
        const std::string name = entry.path().stem().string();
        const std::string dir = e2e::freshDirectory("script_" + name);
        e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--script", entry.path().string()}, dir);
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        // The script itself is read again to learn which pictures it should have written, so a new
        // script needs no change here.
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // Searching backwards from position 0 can only match at the start of the line, so
            // comments and indented lines are passed over. The prefix is 11 characters long, so
            // "screenshot a.png" leaves "a.png", taken relative to the run's directory.
            if (line.rfind("screenshot ", 0) != 0) continue;
            PngFile shot = load(dir + "/" + line.substr(11));
            EXPECT_EQ(shot.width, 540) << name << ": " << line;
            EXPECT_LT(darkShare(shot), 0.002) << name << ": " << line;
        }
    }
    EXPECT_GT(scripts, 0) << "no scripts found in " << COLORING_E2E_SCRIPTS;
}

TEST(DesktopHost, StatsAreOneLineWithFramesMedianAndWorst) {
    const std::string dir = e2e::freshDirectory("stats");
    e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--size", "200x300", "--frames", "12", "--stats"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The match refers to positions inside run.out, so that string must stay alive and unchanged
    // while the groups are read.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m,
                                  std::regex(R"(frames 12, median ([0-9.]+) ms, worst ([0-9.]+) ms, drawn ([0-9]+), kept ([0-9]+)\n)")))
        << run.out;
    EXPECT_LE(std::stod(m[1]), std::stod(m[2]));
    // Frames that were stepped but not redrawn count as kept, so the two numbers must add up to
    // the 12 asked for.
    EXPECT_EQ(std::stoi(m[3]) + std::stoi(m[4]), 12) << "every frame stepped is drawn or kept";
}

TEST(DesktopHost, BadScriptsStopBeforeRunningAndNameTheLine) {
    const struct {
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {"wait 0.1\nscreenshot early.png\njump 1 2\n", "bad.txt:3:", "unknown command 'jump'"},
        {"# header\n\nwait soon\n", "bad.txt:3:", "bad number of seconds 'soon'"},
        {"drag 0 1 2 3 4\n", "bad.txt:1:", "takes 6 arguments"},
        {"down 0 10 10\nup -3 10 10\n", "bad.txt:2:", "bad finger id"},
    };
    for (const auto& c : cases) {
        const std::string dir = e2e::freshDirectory("badscript");
        e2e::writeText(dir + "/bad.txt", c.text);
        e2e::HostRunResult run = e2e::runHost({"--demo", "--headless", "--script", "bad.txt"}, dir);
        EXPECT_NE(run.exitCode, 0) << c.text;
        EXPECT_NE(run.err.find(c.where), std::string::npos) << c.text << " -> " << run.err;
        EXPECT_NE(run.err.find(c.what), std::string::npos) << c.text << " -> " << run.err;
        // The first case gives this check its force: its screenshot command is valid and comes
        // before the bad line, so the file would exist if commands ran as they were read.
        EXPECT_FALSE(std::filesystem::exists(dir + "/early.png")) << "nothing ran";
    }
}

TEST(DesktopHost, BadCommandLinesExitNonZeroWithAMessage) {
    // Every case needs at least two arguments, because the second one labels the failure messages.
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--headless", "--size", "0x960"}, "bad --size"},
        {{"--headless", "--colour"}, "unknown option '--colour'"},
        {{"--headless", "--script", "missing.txt"}, "missing.txt:0: cannot read"},
        {{"--headless", "--library", "/nonexistent/libcoloring.so"}, "cannot load /nonexistent/libcoloring.so"},
        {{"--headless", "--screenshot", "blocked/x.png"}, "cannot"},
    };
    for (const auto& c : cases) {
        const std::string dir = e2e::freshDirectory("badargs");
        // A regular file takes the name blocked, so blocked/x.png cannot be created and the
        // screenshot has to fail. The other cases do not use it.
        e2e::writeText(dir + "/blocked", "a file where a directory should be");
        e2e::HostRunResult run = e2e::runHost(c.args, dir);
        EXPECT_NE(run.exitCode, 0) << c.args[1];
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.args[1] << " -> " << run.err;
    }
}

TEST(DesktopHost, HelpListsTheOptions) {
    // Help counts as success: it exits with 0 and its text is looked for on standard output,
    // whereas the refusals above are looked for in err.
    e2e::HostRunResult run = e2e::runHost({"--help"}, e2e::freshDirectory("help"));
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--size WxH", "--script FILE", "--screenshot PATH", "--stats",
                               "--data-dir DIR", "--content-dir DIR", "--frames N", "--library PATH"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
