// The desktop movie player without the app: the decoder's pictures at any
// time (forward and back), its refusals (missing, broken, truncated files),
// the player's reports (prepared, playing, complete once, error once), the
// fixed step's frame choice, a second load replacing the first, where the
// picture goes for view mode 2 on a phone and a tablet, the letterboxed
// picture drawn on a headless GL context with the GL state put back, the
// paths the app hands over, and the sound held to the pictures.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/desktop/DesktopMoviePlayer.h"
#include "support/HeadlessGL.h"
#include "support/VideoFile.h"

namespace {

namespace fs = std::filesystem;
using host::CameraFrame;
using host::DesktopMoviePlayer;
using host::MovieDecoder;

std::string outputDir() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = std::string(COLORING_TEST_OUTPUT) + "/movie/" + (test ? test->name() : "shared");
    fs::create_directories(dir);
    return dir;
}

// Ten pictures at 30 a second, 90 x 160 (a portrait 9:16): picture i has
// i * 20 in its green channel, red on the left half and blue on the right.
std::string countingMovie() {
    const std::string path = outputDir() + "/ten.nut";
    std::string error;
    EXPECT_TRUE(e2e::writeTestVideo(
        path, 90, 160, 10,
        [](int i, int x, int, uint8_t rgb[3]) {
            rgb[0] = x < 45 ? 230 : 20;
            rgb[1] = static_cast<uint8_t>(i * 20);
            rgb[2] = x < 45 ? 20 : 230;
        },
        error))
        << error;
    return path;
}

int pictureNumber(const CameraFrame& frame) { return (frame.rgba.at(1) + 10) / 20; }

std::string packMovie(const std::string& name = "intro/intro_9_16.mp4") {
    return std::string(COLORING_CONTENT_PACK) + "/" + name;
}

std::string writeBytes(const std::string& name, const std::string& bytes) {
    const std::string path = outputDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the player reported, in order.
struct Reports {
    std::vector<std::string> log;
    int prepared = 0, complete = 0, errors = 0;
    int width = 0, height = 0;

    host::MovieEvents events() {
        host::MovieEvents e;
        e.prepared = [this](int w, int h) {
            ++prepared;
            width = w;
            height = h;
            log.push_back("prepared");
        };
        e.playingInfo = [this](bool playing, int, int) { log.push_back(playing ? "playing" : "paused"); };
        e.complete = [this] {
            ++complete;
            log.push_back("complete");
        };
        e.error = [this](const std::string&) {
            ++errors;
            log.push_back("error");
        };
        return e;
    }
};

TEST(MovieDecoder, ThePictureAtATimeIsTheLastOneStartedByThenForwardAndBack) {
    MovieDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.open(countingMovie(), error)) << error;
    EXPECT_EQ(decoder.width(), 90);
    EXPECT_EQ(decoder.height(), 160);
    // As the file says: up to the start of its last picture.
    EXPECT_NEAR(decoder.duration(), 9 / 30.0, 0.01);
    EXPECT_FALSE(decoder.hasSound());
    const struct {
        double seconds;
        int picture;
    } cases[] = {{0, 0},        {1 / 60.0, 0}, {2 / 60.0, 1}, {3 / 60.0, 1}, {0.1, 3},  {0.2, 6},
                 {0.299, 8},    {0.3, 9},      {5.0, 9},      {0.05, 1},    {0.0, 0}, {9 / 30.0, 9}};
    CameraFrame frame;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ASSERT_TRUE(decoder.pictureAt(c.seconds, frame));
        EXPECT_EQ(pictureNumber(frame), c.picture);
        EXPECT_EQ(frame.rgba[0], 230);
    }
    // The same picture again is neither converted nor counted again.
    const uint64_t serial = frame.serial;
    const long decoded = decoder.picturesDecoded();
    ASSERT_TRUE(decoder.pictureAt(9 / 30.0 + 0.01, frame));
    EXPECT_EQ(frame.serial, serial);
    EXPECT_EQ(decoder.picturesDecoded(), decoded);
}

TEST(MovieDecoder, MissingBrokenAndTruncatedFilesDoNotOpen) {
    const std::string whole = readBytes(packMovie());
    ASSERT_GT(whole.size(), 10000u);
    const std::string cases[] = {
        outputDir() + "/no-such-movie.mp4",
        writeBytes("empty.mp4", ""),
        writeBytes("text.mp4", "this is not a movie at all, only some words in a file"),
        // The first half: the index at the end of the file is gone.
        writeBytes("half.mp4", whole.substr(0, whole.size() / 2)),
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        MovieDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.open(path, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(decoder.isOpen());
        CameraFrame frame;
        EXPECT_FALSE(decoder.pictureAt(0, frame));
    }
}

TEST(MovieDecoder, ThePacksMovieHasItsSizeLengthAndSound) {
    MovieDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.open(packMovie("intro/ko/intro_9_19.mp4"), error)) << error;
    EXPECT_EQ(decoder.width(), 720);
    EXPECT_EQ(decoder.height(), 1520);
    EXPECT_GE(decoder.duration(), 3.0);
    EXPECT_LE(decoder.duration(), 6.0);
    ASSERT_TRUE(decoder.hasSound());
    std::vector<uint8_t> samples;
    const host::SoundFormat stereo{44100, 2, false};
    ASSERT_TRUE(decoder.decodeSound(stereo, samples, error)) << error;
    EXPECT_NEAR(double(samples.size()) / stereo.bytesPerFrame() / stereo.rate, decoder.duration(), 0.1);
    int loudest = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
        loudest = std::max(loudest, std::abs(int(int16_t(samples[i] | samples[i + 1] << 8))));
    EXPECT_GT(loudest, 5000);
}

TEST(DesktopMoviePlayer, APlayedMovieIsPreparedPlaysAtTheFixedStepAndCompletesOnce) {
    DesktopMoviePlayer player(outputDir());
    Reports reports;
    player.setEvents(reports.events());
    player.start();
    player.load(countingMovie());
    EXPECT_EQ(reports.prepared, 1);
    EXPECT_EQ(reports.width, 90);
    EXPECT_EQ(reports.height, 160);
    ASSERT_TRUE(player.loaded());
    player.play();
    // Frame n of a run at 1/60 s shows the movie at n/60 s: each of its
    // thirtieths twice.
    int frames = 0;
    while (reports.complete == 0 && frames < 100) {
        player.step(1 / 60.0);
        SCOPED_TRACE(frames);
        if (reports.complete == 0) {
            EXPECT_EQ(pictureNumber(player.picture()), std::min(9, frames / 2));
        }
        ++frames;
    }
    EXPECT_EQ(frames, std::lround(player.duration() * 60) + 1) << "complete comes in the frame that reaches the end";
    EXPECT_EQ(pictureNumber(player.picture()), 9) << "the last picture stays";
    for (int i = 0; i < 10; ++i) player.step(1 / 60.0);
    EXPECT_EQ(reports.complete, 1);
    EXPECT_EQ(reports.errors, 0);
    EXPECT_EQ(reports.log, (std::vector<std::string>{"prepared", "playing", "complete"}));
    EXPECT_TRUE(player.loaded());
    player.end();
    EXPECT_FALSE(player.loaded());
    EXPECT_TRUE(player.picture().empty());
}

TEST(DesktopMoviePlayer, AMissingOrBrokenMovieReportsOneErrorAndShowsNothing) {
    for (const std::string& path : {std::string("intro/none.mp4"), writeBytes("broken.mp4", std::string(4096, '\x17'))}) {
        SCOPED_TRACE(path);
        DesktopMoviePlayer player(outputDir());
        Reports reports;
        player.setEvents(reports.events());
        player.load(path);
        player.play();
        for (int i = 0; i < 5; ++i) player.step(1 / 60.0);
        EXPECT_EQ(reports.log, std::vector<std::string>{"error"});
        EXPECT_FALSE(player.loaded());
        EXPECT_TRUE(player.picture().empty());
    }
}

TEST(DesktopMoviePlayer, ASecondLoadReplacesTheFirstAndPauseHoldsThePicture) {
    DesktopMoviePlayer player(COLORING_CONTENT_PACK);
    Reports reports;
    player.setEvents(reports.events());
    player.load(countingMovie());
    player.play();
    for (int i = 0; i < 6; ++i) player.step(1 / 60.0);
    player.load("intro/intro_9_19.mp4");
    EXPECT_EQ(reports.prepared, 2);
    EXPECT_EQ(player.picture().width, 720);
    EXPECT_EQ(player.picture().height, 1520);
    EXPECT_FALSE(player.playing()) << "a new movie waits for play";
    EXPECT_EQ(player.position(), 0);
    player.play();
    for (int i = 0; i < 30; ++i) player.step(1 / 60.0);
    player.pause();
    // The frame after the pause shows the picture of the position held.
    player.step(1 / 60.0);
    const double held = player.position();
    const uint64_t serial = player.picture().serial;
    for (int i = 0; i < 30; ++i) player.step(1 / 60.0);
    EXPECT_EQ(player.position(), held);
    EXPECT_EQ(player.picture().serial, serial);
    EXPECT_EQ(reports.complete, 0);
    EXPECT_EQ(reports.log, (std::vector<std::string>{"prepared", "playing", "prepared", "playing", "paused"}));
}

TEST(MoviePlacement, ViewModeTwoFitsTheWholePictureInsideWithEqualBars) {
    const struct {
        int mode, pw, ph, sw, sh;
        host::MoviePlacement want;
    } cases[] = {
        // Phone surfaces: the 9:16 movie fills, the 9:19 one has bars at the sides.
        {2, 720, 1280, 1080, 1920, {0, 0, 1080, 1920}},
        {2, 720, 1520, 1080, 1920, {85, 0, 909, 1920}},
        {2, 720, 1280, 540, 960, {0, 0, 540, 960}},
        // Tablet (3:4): bars at the sides for both.
        {2, 720, 1280, 1080, 1440, {135, 0, 810, 1440}},
        {2, 720, 1520, 1536, 2048, {283, 0, 970, 2048}},
        // A landscape picture on a phone: bars above and below.
        {2, 1280, 720, 1080, 1920, {0, 656, 1080, 608}},
        // Mode 1 fills the surface and cuts the picture: a tall one at its top
    // and bottom.
        {1, 720, 1280, 1080, 1440, {0, 0, 1080, 1440, 0, 0.125f, 1, 0.875f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ": " << c.pw << "x" << c.ph << " on " << c.sw << "x" << c.sh);
        const host::MoviePlacement got = host::placeMovie(c.mode, c.pw, c.ph, c.sw, c.sh);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
        EXPECT_NEAR(got.u0, c.want.u0, 1e-3);
        EXPECT_NEAR(got.u1, c.want.u1, 1e-3);
        EXPECT_NEAR(got.v0, c.want.v0, 1e-3);
        EXPECT_NEAR(got.v1, c.want.v1, 1e-3);
        // Equal bars on both sides, within a pixel.
        EXPECT_LE(std::fabs((c.sw - got.x - got.width) - got.x), 1.0f);
    }
}

TEST(DesktopMoviePlayer, TheMovieCoversTheAppWithBlackBarsAroundThePictureAndKeepsGLState) {
    ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
    const int w = 1080, h = 1440;  // a tablet surface: bars at the sides
    DesktopMoviePlayer player(outputDir());
    player.setViewMode(2);
    player.load(countingMovie());
    player.play();
    player.step(1 / 60.0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    // The app's frame beneath: white; and state its renderer would leave.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, w, h);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    player.draw(0, w, h);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[1], 0.4f);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<uint8_t> pixels = testsupport::HeadlessGL::readPixels(0, 0, w, h);
    const host::MoviePlacement at = host::placeMovie(2, 90, 160, w, h);
    ASSERT_EQ(at.x, 135);
    int wrong = 0;
    for (int y = 0; y < h; y += 7) {
        for (int x = 0; x < w; x += 3) {
            const uint8_t* p = &pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            // Leave the picture's own edges out: filtering blends them.
            if (std::fabs(x - at.x) < 2 || std::fabs(x - (at.x + at.width)) < 2 || std::fabs(x - (at.x + at.width / 2)) < 8)
                continue;
            const bool inside = x >= at.x && x < at.x + at.width;
            const bool leftHalf = x < at.x + at.width / 2;
            const bool ok = !inside ? p[0] < 8 && p[1] < 8 && p[2] < 8
                                    : (leftHalf ? p[0] > 200 && p[2] < 50 : p[2] > 200 && p[0] < 50);
            if (!ok) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);

    // Ended, the player draws nothing: the app's frame shows again.
    player.end();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    player.draw(0, w, h);
    uint8_t p[4];
    testsupport::HeadlessGL::readPixel(10, 10, p);
    EXPECT_EQ(p[0], 255);
}

TEST(DesktopMoviePlayer, PathsTheAppHandsOverAreFoundInTheContentFolder) {
    const fs::path root = fs::path(outputDir()) / "intro-pack";
    fs::create_directories(root / "intro" / "ko");
    std::ofstream(root / "intro" / "ko" / "intro_9_16.mp4") << "x";
    DesktopMoviePlayer player(root.string());
    const std::string found = (root / "intro/ko/intro_9_16.mp4").string();
    EXPECT_EQ(player.resolve("intro/ko/intro_9_16.mp4"), found);
    // The app cut its full path at the first "intro", which here came from
    // a folder of the checkout: the tail that names the file wins.
    EXPECT_EQ(player.resolve("intro/build/release/content/pack/intro/ko/intro_9_16.mp4"), found);
    EXPECT_EQ(player.resolve(found), found);
    EXPECT_EQ(player.resolve("/elsewhere/intro.mp4"), "/elsewhere/intro.mp4");
    EXPECT_EQ(player.resolve("intro/none.mp4"), (root / "intro/none.mp4").string());
}

TEST(MovieSound, TheSoundJoinsTheMixerAndNeverRunsFarAheadOfThePictures) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    {
        DesktopMoviePlayer player(COLORING_CONTENT_PACK);
        player.load("intro/intro_9_16.mp4");
        player.play();
        player.step(1 / 60.0);
        ASSERT_TRUE(player.sound().started());
        // No more frames: the sound plays up to a quarter of a second past
        // the picture shown, then waits for the pictures.
        size_t played = 0;
        // (The dummy driver's thread may be slow on a loaded machine: wait long.)
        for (int i = 0; i < 1000 && played < 11025; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            played = player.sound().framesPlayed();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(player.sound().framesPlayed(), size_t(0.25 * 44100));
        player.end();
        EXPECT_FALSE(player.sound().started());
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
