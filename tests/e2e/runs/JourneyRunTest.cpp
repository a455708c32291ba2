// Journeys through the real app as a child or a parent makes them, one run
// of the desktop host each: the launch through the movie and the cover to
// the menu, into a category and back out of the app; the settings that a
// second launch finds as the first left them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

const std::string kPack = e2e::contentPack();

// A small phone: the journeys draw a few thousand frames under the sanitizers too.
constexpr int kWidth = 540, kHeight = 960;

using e2e::countOf;

std::string tap(int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "down 1 " + at + "\nup 1 " + at + "\n";
}

// Share of a grid of points where the shot shows the picture stretched
// over the whole window, as the cover is.
double matchesStretched(const PngFile& shot, const PngFile& picture) {
    int same = 0, all = 0;
    for (int gy = 0; gy < 40; ++gy) {
        for (int gx = 0; gx < 24; ++gx) {
            const int x = (2 * gx + 1) * shot.width / 48, y = (2 * gy + 1) * shot.height / 80;
            const uint8_t* p = picture.at(x * picture.width / shot.width, y * picture.height / shot.height);
            same += e2e::channelDistance(shot.at(x, y), p) <= 40;
            ++all;
        }
    }
    return double(same) / all;
}

// The menu's pale sky under its title: blue above red.
bool showsTheMenu(const PngFile& shot) {
    const uint8_t* sky = shot.at(kWidth / 2, kHeight * 330 / 1920);
    const uint8_t* corner = shot.at(8, kHeight * 230 / 1920);
    return sky[2] > 200 && sky[2] > sky[0] && corner[2] > 200;
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        if (kPack.empty() || e2e::readText(kPack + "/res-low/intro/cover/en/cover_iphone5.png").empty())
            GTEST_SKIP() << "no content pack with the intro at '" << kPack << "'";
        ::setenv("LANGUAGE", "en", 1);
    }
    e2e::HostRunResult run(const std::string& dir, const std::string& script, std::vector<std::string> extra = {}) {
        e2e::writeText(dir + "/run.txt", script);
        std::vector<std::string> args = {"--headless", "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                         "--data-dir", "data", "--script", "run.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return e2e::runHost(args, dir);
    }
};

// The launch as on a device: the movie (when the pack has one), the cover
// filling the window, then the menu by itself once the patch is done and
// the permissions granted. A tap on category 3 opens its list; back closes
// it; on the menu one back shows the exit toast and a second within 2 s
// ends the run with status 0, before the rest of the script.
TEST_F(Journey, TheLaunchPlaysTheMovieShowsTheCoverOpensTheMenuAndTwoBacksLeave) {
    const std::string dir = e2e::freshDirectory("journey_launch");
    // A shot every half second through the start, whatever the movie's length.
    constexpr int kShots = 24;
    std::string script = "wait 0.25\n";
    for (int i = 0; i < kShots; ++i) script += "screenshot start-" + std::to_string(i) + ".png\nwait 0.5\n";
    // Category 3's picture: its centre on the 1536 x 2730 icon canvas,
    // scaled by k = H / 2730 * 0.95 and centred across the window.
    const double k = kHeight / 2730.0 * 0.95;
    const int x = static_cast<int>((kWidth - k * 1536) / 2 + k * (44 + 220));
    const int y = static_cast<int>(kHeight - k * (2730 - (987 + 230)));
    script += tap(x, y) + "wait 4\nscreenshot list.png\nback\nwait 1.5\nscreenshot menu.png\nback\nwait 0.2\nback\n"
              "wait 2\nscreenshot never.png\n";
    e2e::HostRunResult result = run(dir, script);
    ASSERT_EQ(result.exitCode, 0) << result.err;

    PngFile cover;
    ASSERT_TRUE(e2e::readPng(kPack + "/res-low/intro/cover/en/cover_iphone5.png", cover));
    // Each shot is the movie, the cover, the menu, or (during the 0.3 s
    // cross-fade) neither; the phases come in that order.
    enum Phase { kMovie, kCover, kFade, kMenu };
    std::vector<Phase> phases;
    for (int i = 0; i < kShots; ++i) {
        PngFile shot;
        ASSERT_TRUE(e2e::readPng(dir + "/start-" + std::to_string(i) + ".png", shot)) << i;
        const bool beforeCover = std::find(phases.begin(), phases.end(), kCover) == phases.end();
        if (matchesStretched(shot, cover) > 0.9) phases.push_back(kCover);
        else if (beforeCover) phases.push_back(kMovie);
        else phases.push_back(showsTheMenu(shot) ? kMenu : kFade);
    }
    const auto firstCover = std::find(phases.begin(), phases.end(), kCover);
    ASSERT_NE(firstCover, phases.end()) << "the cover never showed";
    const auto firstMenu = std::find(firstCover, phases.end(), kMenu);
    ASSERT_NE(firstMenu, phases.end()) << "the menu never came";
    // The cover for its 2 s of patch wait at least, then only the fade and the menu.
    EXPECT_GE(std::count(firstCover, firstMenu, kCover), 4);
    EXPECT_TRUE(std::all_of(firstMenu, phases.end(), [](Phase p) { return p == kMenu; }));
    const bool packHasMovie = !e2e::readText(kPack + "/intro/intro_9_16.mp4").empty();
    if (packHasMovie) {
        EXPECT_GE(firstCover - phases.begin(), 1) << "no movie before the cover";
        PngFile movie;
        ASSERT_TRUE(e2e::readPng(dir + "/start-0.png", movie));
        EXPECT_LT(e2e::dominantColourShare(movie), 0.95) << "the movie's first half second shows nothing";
    }
    // The patch and the permission check happened, once, before the menu.
    EXPECT_EQ(countOf(result.err, "patch run for"), 1u) << result.err;

    PngFile list, menu, never;
    ASSERT_TRUE(e2e::readPng(dir + "/list.png", list));
    ASSERT_TRUE(e2e::readPng(dir + "/menu.png", menu));
    EXPECT_FALSE(e2e::readPng(dir + "/never.png", never)) << "the run went on after the second back";
    // The list's warm paper in place of the sky; the menu again after back.
    const uint8_t* paper = list.at(10, kHeight * 1500 / 1920);
    EXPECT_GT(paper[0], paper[2]);
    EXPECT_TRUE(showsTheMenu(menu));
    EXPECT_EQ(countOf(result.out, "toast: "), 1u) << result.out;
    const std::string weblog = e2e::readText(dir + "/data/weblog.jsonl");
    EXPECT_EQ(countOf(weblog, R"({"event":"selectPackage","args":{"packageId":"3"}})"), 1u) << weblog;
}

// Pixels of a box that differ clearly between two shots.
int differing(const PngFile& a, const PngFile& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += e2e::channelDistance(a.at(x, y), b.at(x, y)) > 40;
    return n;
}

// The settings popup's music and sound switches and its music track are
// kept: a second launch, through the intro, finds them as the first left
// them.
TEST_F(Journey, TheSettingsSwitchesAndTrackPersistAcrossLaunches) {
    const std::string dir = e2e::freshDirectory("journey_settings");
    // The gear at the top right; in the popup the music and sound switches
    // and the three tracks, on the small phone.
    const std::string openSettings = tap(505, 35) + "wait 1.5\n";
    const std::string first = "wait 0.5\n" + openSettings + "screenshot fresh.png\n" + tap(208, 240) +
                              "wait 0.3\n" + tap(329, 240) + "wait 0.3\n" + tap(261, 374) +
                              "wait 0.5\nscreenshot set.png\n" + tap(441, 155) + "wait 1\n";
    e2e::HostRunResult one = run(dir, first, {"--page", "menu"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const std::string settings = e2e::readText(dir + "/data/UserDefault.json");
    EXPECT_NE(settings.find(R"("BGM": "false")"), std::string::npos) << settings;
    EXPECT_NE(settings.find(R"("EFFECTSOUND": "false")"), std::string::npos) << settings;
    EXPECT_NE(settings.find(R"("BGMINDEX": "2")"), std::string::npos) << settings;

    // Long enough for the intro with its movie.
    e2e::HostRunResult two = run(dir, "wait 12\n" + openSettings + "screenshot again.png\n");
    ASSERT_EQ(two.exitCode, 0) << two.err;
    PngFile fresh, set, again;
    ASSERT_TRUE(e2e::readPng(dir + "/fresh.png", fresh));
    ASSERT_TRUE(e2e::readPng(dir + "/set.png", set));
    ASSERT_TRUE(e2e::readPng(dir + "/again.png", again));
    // The switches' and the tracks' row: changed by the taps, and the same
    // at the next launch.
    const struct {
        const char* what;
        int x0, y0, x1, y1;
    } parts[] = {{"music", 173, 205, 243, 275}, {"sound", 294, 205, 364, 275}, {"tracks", 110, 340, 420, 410}};
    for (const auto& part : parts) {
        SCOPED_TRACE(part.what);
        EXPECT_GT(differing(fresh, set, part.x0, part.y0, part.x1, part.y1), 200);
        EXPECT_LT(differing(set, again, part.x0, part.y0, part.x1, part.y1), 20);
    }
}

// A permission the computer refuses keeps the cover, with the host's box
// saying what is refused; once the box is answered the menu opens.
TEST_F(Journey, ARefusedPermissionIsToldOnTheCoverAndTheAppStartsOnceTheBoxIsAnswered) {
    const std::string dir = e2e::freshDirectory("journey_refused");
    e2e::HostRunResult result = run(dir, "wait 10\nscreenshot waiting.png\nanswer 0\nwait 1\nscreenshot menu.png\n",
                                    {"--deny", "camera"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("host box \"Permissions\": Tintwick may not use: camera."), std::string::npos)
        << result.err;
    PngFile cover, waiting, menu;
    ASSERT_TRUE(e2e::readPng(kPack + "/res-low/intro/cover/en/cover_iphone5.png", cover));
    ASSERT_TRUE(e2e::readPng(dir + "/waiting.png", waiting));
    ASSERT_TRUE(e2e::readPng(dir + "/menu.png", menu));
    EXPECT_GT(matchesStretched(waiting, cover), 0.9);
    EXPECT_TRUE(showsTheMenu(menu));
}

// Back while the movie plays ends the app at once, with status 0.
TEST_F(Journey, BackDuringTheMovieEndsTheRun) {
    const std::string early = e2e::freshDirectory("journey_back_movie");
    e2e::HostRunResult movie = run(early, "wait 1\nback\nwait 1\nscreenshot never.png\n");
    EXPECT_EQ(movie.exitCode, 0) << movie.err;
    PngFile never;
    EXPECT_FALSE(e2e::readPng(early + "/never.png", never)) << "the run went on after back";
}

}  // namespace
