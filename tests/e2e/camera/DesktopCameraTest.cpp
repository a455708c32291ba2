// The desktop camera without the app: its sources (a video file that loops,
// a picture that stays, a file that cannot be opened, the test picture),
// the crop that fills a preview area, the preview drawn on a headless GL
// context exactly inside its area (phone and tablet), the GL state it puts
// back, and a capture of what the preview shows.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/desktop/DesktopCamera.h"
#include "host/desktop/PngWriter.h"
#include "support/HeadlessGL.h"
#include "support/PngFile.h"
#include "support/VideoFile.h"

namespace {

using host::CameraFrame;

// A folder per test: ctest runs the tests of this program side by side, and
// one writing the test video while another reads it made the reader fail.
std::string outputDir() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = std::string(COLORING_TEST_OUTPUT) + "/camera/" + (test ? test->name() : "shared");
    std::filesystem::create_directories(dir);
    return dir;
}

// Frame i of the test video: its left half red with i in the green
// channel, its right half blue.
void paintTestFrame(int i, int x, int, uint8_t rgb[3]) {
    const bool left = x < 80;
    rgb[0] = left ? 230 : 20;
    rgb[1] = static_cast<uint8_t>(i * 10);
    rgb[2] = left ? 20 : 230;
}

std::string testVideo() {
    const std::string path = outputDir() + "/three.nut";
    std::string error;
    EXPECT_TRUE(e2e::writeTestVideo(path, 160, 120, 3, paintTestFrame, error)) << error;
    return path;
}

// A 64 x 48 green PNG through the host's own writer.
std::string greenPicture() {
    const std::string path = outputDir() + "/green.png";
    std::vector<uint8_t> rgba(64 * 48 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 10, rgba[i + 1] = 200, rgba[i + 2] = 30, rgba[i + 3] = 255;
    std::string error;
    EXPECT_TRUE(host::writeRgbPng(path, 64, 48, rgba, error)) << error;
    return path;
}

TEST(DesktopCameraSource, AVideoFilePlaysFrameByFrameAndFromItsStartAgain) {
    auto source = host::makeFfmpegSource(testVideo());
    std::string error;
    ASSERT_TRUE(source->open(error)) << error;
    CameraFrame frame;
    int greens[7] = {};
    for (int& g : greens) {
        ASSERT_TRUE(source->advance(frame));
        ASSERT_EQ(frame.width, 160);
        ASSERT_EQ(frame.height, 120);
        g = frame.rgba[1];
        EXPECT_EQ(frame.rgba[0], 230);
        EXPECT_EQ(frame.rgba[(160 - 1) * 4 + 2], 230);
    }
    const int want[7] = {0, 10, 20, 0, 10, 20, 0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(greens[i], want[i]) << i;
}

TEST(DesktopCameraSource, APictureStaysAndAMissingFileDoesNotOpen) {
    const std::string picture = greenPicture();
    auto still = host::makeFfmpegSource(picture);
    std::string error;
    ASSERT_TRUE(still->open(error)) << error;
    CameraFrame frame;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(still->advance(frame)) << i;
        EXPECT_EQ(frame.width, 64);
        EXPECT_EQ(frame.rgba[1], 200);
    }

    auto missing = host::makeFfmpegSource(outputDir() + "/no-such-file.nut");
    EXPECT_FALSE(missing->open(error));
    EXPECT_NE(error.find("no-such-file"), std::string::npos) << error;
    // A camera whose source cannot open does not start.
    std::vector<std::unique_ptr<host::CameraSource>> sources;
    sources.push_back(host::makeFfmpegSource(outputDir() + "/no-such-file.nut"));
    host::DesktopCamera camera(std::move(sources));
    EXPECT_FALSE(camera.start(error));
    EXPECT_FALSE(camera.running());
}

TEST(DesktopCameraSource, TheTestPictureMovesTheSameWayEveryRun) {
    auto a = host::makeTestPictureSource(64, 48), b = host::makeTestPictureSource(64, 48);
    std::string error;
    ASSERT_TRUE(a->open(error) && b->open(error));
    CameraFrame fa, fb;
    std::vector<uint8_t> first;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(a->advance(fa) && b->advance(fb));
        EXPECT_EQ(fa.rgba, fb.rgba) << i;
        if (i == 0) first = fa.rgba;
    }
    EXPECT_NE(fa.rgba, first) << "the sun moved";
}

TEST(DesktopCameraCrop, ThePictureIsCutOnItsLongSideToTheAreasShape) {
    struct Case {
        int w, h;
        float areaW, areaH;
        host::CropBox want;
    } cases[] = {
        {640, 480, 708, 822, {113, 0, 413, 480}},  // a tall window from a wide camera
        {640, 480, 640, 240, {0, 120, 640, 240}},  // a wide window
        {640, 480, 320, 240, {0, 0, 640, 480}},    // the same shape
        {640, 480, 0, 100, {0, 0, 640, 480}},      // no area: the whole picture
    };
    for (const Case& c : cases) {
        const host::CropBox got = host::coverCrop(c.w, c.h, c.areaW, c.areaH);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.width, c.want.width);
        EXPECT_EQ(got.height, c.want.height);
    }
}

// The camera scene's preview areas of a frame window (130, 170, 508 x 690
// in a 768 x 1024 frame) on a phone and on a tablet-shaped window: the preview covers exactly those pixels, and nothing else
// changes; the GL state the app's renderer caches is as it was.
TEST(DesktopCameraPreview, ThePreviewFillsItsAreaOnAPhoneAndATabletAndNothingElse) {
    ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
    struct Case {
        int w, h;
        host::PreviewArea area;
    } cases[] = {
        {1080, 1920, {130.f / 768, (240 + 170 * 1080.f / 768) / 1920, 508.f / 768, 690 * 1080.f / 768 / 1920}},
        {1080, 1440, {130.f / 768, 170 * 1080.f / 768 / 1440, 508.f / 768, 690 * 1080.f / 768 / 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        std::vector<std::unique_ptr<host::CameraSource>> sources;
        sources.push_back(host::makeFfmpegSource(testVideo()));
        host::DesktopCamera camera(std::move(sources));
        camera.setPreviewArea(c.area);
        std::string error;
        ASSERT_TRUE(camera.start(error)) << error;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, c.w, c.h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // State an app's renderer would have left.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        camera.draw(0, c.w, c.h);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), texture);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program, 0);

        const std::vector<uint8_t> pixels = testsupport::HeadlessGL::readPixels(0, 0, c.w, c.h);
        const int left = static_cast<int>(std::lround(c.area.x * c.w));
        const int right = static_cast<int>(std::lround((c.area.x + c.area.width) * c.w));
        const int top = static_cast<int>(std::lround(c.area.y * c.h));
        const int bottom = static_cast<int>(std::lround((c.area.y + c.area.height) * c.h));
        int wrongInside = 0, wrongOutside = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(c.h - 1 - y) * c.w + x) * 4];
                const bool lit = p[0] > 15 || p[2] > 15;
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                if (inside && !lit) ++wrongInside;
                if (!inside && lit) ++wrongOutside;
            }
        }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(wrongOutside, 0);
        glDeleteTextures(1, &texture);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

TEST(DesktopCameraCapture, ACaptureIsWhatThePreviewShowsAndSwitchingGoesToTheNextSource) {
    const std::string picture = greenPicture();
    std::string error;

    std::vector<std::unique_ptr<host::CameraSource>> sources;
    sources.push_back(host::makeFfmpegSource(testVideo()));
    sources.push_back(host::makeFfmpegSource(picture));
    host::DesktopCamera camera(std::move(sources));
    camera.setSurfaceSize(1000, 1000);
    camera.setPreviewArea({0.1f, 0.1f, 0.4f, 0.6f});  // 400 x 600 pixels: a 2:3 window
    const std::string shot = outputDir() + "/shot.png";
    EXPECT_FALSE(camera.capture(shot, error)) << "nothing to capture before the camera starts";
    ASSERT_TRUE(camera.start(error)) << error;
    ASSERT_TRUE(camera.capture(shot, error)) << error;
    e2e::PngFile png;
    ASSERT_TRUE(e2e::readPng(shot, png));
    EXPECT_EQ(png.width, 80);  // 120 high, cut to 2:3
    EXPECT_EQ(png.height, 120);
    // The picture's middle 80 columns: red to its centre, blue beyond.
    EXPECT_EQ(png.at(0, 0)[0], 230);
    EXPECT_EQ(png.at(39, 119)[0], 230);
    EXPECT_EQ(png.at(40, 0)[2], 230);

    ASSERT_TRUE(camera.switchFace(error)) << error;
    EXPECT_EQ(camera.sourceIndex(), 1u);
    ASSERT_TRUE(camera.capture(shot, error)) << error;
    ASSERT_TRUE(e2e::readPng(shot, png));
    EXPECT_EQ(png.at(0, 0)[1], 200);
    ASSERT_TRUE(camera.switchFace(error));
    EXPECT_EQ(camera.sourceIndex(), 0u);
}

}  // namespace
