// End-to-end runs of the intro movie with the real binary on the generated
// pack: the movie the app loads at launch covers the app while it plays
// (the 9:16 one filling a phone surface, the 9:19 one filling a taller one,
// the 9:16 one letterboxed on a tablet), the same frame of two runs is the
// same picture, complete comes once at the movie's end and the cover
// follows; a pack without the movie goes straight to the cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

using e2e::PngFile;

const std::string kPack = e2e::contentPack();

using e2e::countOf;

bool near(const uint8_t* p, int r, int g, int b, int tolerance = 14) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The colour wash 0.4 s into the movie: its cream page still fills the
// bottom-right corner, and the crayon bands cross the row a quarter down.
bool showsTheWash(const PngFile& png, int left, int right) {
    const int w = right - left;
    if (!near(png.at(left + w * 9 / 10, png.height * 9 / 10), 0xff, 0xf6, 0xe5)) return false;
    int coral = 0, grape = 0;
    for (int x = left; x < right; ++x) {
        const uint8_t* p = png.at(x, png.height / 4);
        coral += near(p, 0xff, 0x6b, 0x6b, 24);
        grape += near(p, 0xa6, 0x6c, 0xff, 24);
    }
    return coral > 3 && grape > 3;
}

e2e::HostRunResult runIntro(const std::string& dir, const std::string& size, const std::string& script,
                            const std::string& pack = kPack) {
    e2e::writeText(dir + "/run.txt", script);
    return e2e::runHost({"--headless", "--size", size, "--data-dir", dir + "/data", "--content-dir", pack, "--script",
                         "run.txt"},
                        dir);
}

class MovieRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (kPack.empty() || !std::filesystem::exists(kPack + "/intro/intro_9_16.mp4"))
            GTEST_SKIP() << "no intro movie in the pack at '" << kPack << "'";
        ::setenv("LANGUAGE", "en", 1);
    }
};

TEST_F(MovieRun, TheIntroMovieCoversTheAppWhilePlayingThenCompletesOnceAndTheCoverFollows) {
    const struct {
        const char* size;
        int movieLeft, movieRight;  // where the picture lies across the surface
    } cases[] = {{"540x960", 0, 540}, {"540x1140", 0, 540}, {"768x1024", 96, 672}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string dir = e2e::freshDirectory(std::string("movie_run_") + c.size);
        const e2e::HostRunResult run =
            runIntro(dir, c.size, "wait 0.4\nscreenshot wash.png\nwait 5.6\nscreenshot after.png\n");
        ASSERT_EQ(run.exitCode, 0) << e2e::logTail(run.err);
        EXPECT_EQ(countOf(run.err, "D/MoviePlayerProxy: movie complete"), 1u) << e2e::logTail(run.err);
        EXPECT_EQ(countOf(run.err, "movie error"), 0u) << e2e::logTail(run.err);
        PngFile wash, after;
        ASSERT_TRUE(e2e::readPng(dir + "/wash.png", wash));
        ASSERT_TRUE(e2e::readPng(dir + "/after.png", after));
        EXPECT_TRUE(showsTheWash(wash, c.movieLeft, c.movieRight));
        // Black bars beside a letterboxed picture, nothing of the app.
        if (c.movieLeft > 0) {
            for (int y = 0; y < wash.height; y += 16) {
                EXPECT_TRUE(near(wash.at(c.movieLeft / 2, y), 0, 0, 0, 2)) << y;
                EXPECT_TRUE(near(wash.at((c.movieRight + wash.width) / 2, y), 0, 0, 0, 2)) << y;
            }
        }
        // After the movie: the cover fills the surface, bars and wash gone.
        EXPECT_FALSE(showsTheWash(after, c.movieLeft, c.movieRight));
        EXPECT_FALSE(near(after.at(2, after.height / 2), 0, 0, 0, 2));
    }
}

TEST_F(MovieRun, TheSameFrameOfTwoRunsIsTheSamePicture) {
    PngFile shots[2];
    for (int i = 0; i < 2; ++i) {
        const std::string dir = e2e::freshDirectory("movie_twice_" + std::to_string(i));
        const e2e::HostRunResult run = runIntro(dir, "540x960", "wait 1.9\nscreenshot mid.png\n");
        ASSERT_EQ(run.exitCode, 0) << e2e::logTail(run.err);
        ASSERT_TRUE(e2e::readPng(dir + "/mid.png", shots[i]));
    }
    EXPECT_TRUE(shots[0].rgba == shots[1].rgba);
    // Mid-movie the hills have risen into the bottom corner (the intro
    // beneath shows nothing before its cover).
    EXPECT_TRUE(near(shots[0].at(540 - 5, 960 - 5), 0x3d, 0xdc, 0x97, 20));
}

TEST_F(MovieRun, APackWithoutTheMovieGoesStraightToTheCover) {
    // The pack without its intro movies: links to everything else.
    const std::string dir = e2e::freshDirectory("movie_missing");
    const std::string pack = dir + "/pack";
    std::filesystem::create_directories(pack);
    for (const auto& entry : std::filesystem::directory_iterator(kPack)) {
        if (entry.path().filename() == "intro") continue;
        std::filesystem::create_symlink(entry.path(), pack + "/" + entry.path().filename().string());
    }
    std::filesystem::create_directories(pack + "/intro");
    std::filesystem::create_directory_symlink(kPack + "/intro/cover", pack + "/intro/cover");
    const e2e::HostRunResult run = runIntro(dir, "540x960", "wait 0.4\nscreenshot shot.png\n", pack);
    ASSERT_EQ(run.exitCode, 0) << e2e::logTail(run.err);
    EXPECT_EQ(countOf(run.err, "D/MoviePlayerProxy: movie error"), 1u) << e2e::logTail(run.err);
    EXPECT_EQ(countOf(run.err, "movie complete"), 0u);
    PngFile shot;
    ASSERT_TRUE(e2e::readPng(dir + "/shot.png", shot));
    EXPECT_FALSE(showsTheWash(shot, 0, 540));
    EXPECT_FALSE(near(shot.at(270, 480), 0, 0, 0, 2)) << "the cover shows, not a black movie view";
}

}  // namespace
