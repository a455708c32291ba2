// End-to-end runs of the camera with the real binary and `--camera` on a
// short video file the test writes: from the menu into the photo-frame
// category, a frame, the photo, colouring around it; from the camera spot
// the photo onto the menu's first button; and a camera that cannot open or
// may not be used, which leads back to the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"
#include "tests/e2e/support/VideoFile.h"

namespace {

using e2e::PngFile;

const std::string kPack = e2e::contentPack();

// The video's colour, which nothing of the app's chrome or frames uses.
bool magenta(const uint8_t* p) { return p[0] > 200 && p[1] < 80 && p[2] > 200; }

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box magentaBox(const PngFile& png, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    if (x1 < 0) x1 = png.width;
    if (y1 < 0) y1 = png.height;
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (magenta(png.at(x, y))) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

std::string writeVideo(const std::string& dir) {
    const std::string path = dir + "/camera.nut";
    std::string error;
    // Thirty pictures whose green moves a little, so the source plays.
    EXPECT_TRUE(e2e::writeTestVideo(
        path, 160, 120, 30,
        [](int frame, int, int, uint8_t rgb[3]) {
            rgb[0] = 240, rgb[1] = static_cast<uint8_t>(frame), rgb[2] = 240;
        },
        error))
        << error;
    return path;
}

struct Window {
    int width, height;
    // Window pixels of category 1, its first page, the capture button and
    // the colouring scene's done button.
    int categoryX, categoryY, pageX, pageY, captureX, captureY, doneX, doneY;
};
const Window kPhone{1080, 1920, 290, 520, 190, 440, 540, 1770, 971, 91};
const Window kTablet{1536, 2048, 400, 700, 210, 550, 767, 1830, 1439, 497};

std::string tapAt(int x, int y) {
    return "down 0 " + std::to_string(x) + " " + std::to_string(y) + "\nup 0 " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

e2e::HostRunResult runCamera(const std::string& dir, const Window& w, const std::string& script,
                             std::vector<std::string> extra) {
    e2e::writeText(dir + "/run.txt", script);
    std::vector<std::string> args = {"--headless", "--size", std::to_string(w.width) + "x" + std::to_string(w.height),
                                     "--data-dir", dir + "/data", "--page", "menu", "--script", "run.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return e2e::runHost(args, dir);
}

// The first frame's window on screen, from the pack's frame table and
// frame picture, as the camera scene places them.
Box expectedWindow(const Window& w) {
    Box b;
    const std::string json = e2e::readText(kPack + "/json/cameraFrame.json");
    int left = 0, top = 0, right = 0, bottom = 0;
    const size_t first = json.find('{', json.find('['));
    if (first == std::string::npos ||
        std::sscanf(json.c_str() + first, "{\"left\": %d, \"top\": %d, \"right\": %d, \"bottom\": %d", &left, &top,
                    &right, &bottom) != 4)
        return b;
    PngFile frame;
    if (!e2e::readPng(kPack + "/images/draw/panel/line/1/photo/01.png", frame)) return b;
    const double f = double(w.width) / frame.width, m = (w.height - f * frame.height) / 2;
    b.left = static_cast<int>(left * f + 0.5);
    b.top = static_cast<int>(m + top * f + 0.5);
    b.right = static_cast<int>(right * f + 0.5) - 1;
    b.bottom = static_cast<int>(m + bottom * f + 0.5) - 1;
    return b;
}

class CameraRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (kPack.empty() || e2e::readText(kPack + "/json/cameraFrame.json").empty())
            GTEST_SKIP() << "no content pack at '" << kPack << "'";
        // The capture's timing depends on the language: English says cheese first.
        ::setenv("LANGUAGE", "en", 1);
    }
};

// Phone and tablet: the preview fills the frame's window and nothing
// else; the photo taken shows in the camera scene and then inside the
// frame's window of the colouring scene; a stroke colours the frame around
// it; done shows the finished picture, photo and all.
TEST_F(CameraRun, APhotoFramePageTakesThePhotoAndColoursAroundIt) {
    for (const Window& w : {kPhone, kTablet}) {
        const std::string dims = std::to_string(w.width) + "x" + std::to_string(w.height);
        SCOPED_TRACE(dims);
        const std::string dir = e2e::freshDirectory("camera_page_" + dims);
        const std::string video = writeVideo(dir);
        std::string script = "wait 2\n" + tapAt(w.categoryX, w.categoryY) + "wait 3.5\n" + tapAt(w.pageX, w.pageY) +
                             "wait 2\nscreenshot camera.png\n" + tapAt(w.captureX, w.captureY) +
                             "wait 3\nscreenshot page.png\n";
        // Around the photo: down the frame's left border.
        const int borderX = w.width * 9 / 100;
        script += "drag 0 " + std::to_string(borderX) + " " + std::to_string(w.height * 30 / 100) + " " +
                  std::to_string(borderX) + " " + std::to_string(w.height * 70 / 100) + " 1.0\n" +
                  "wait 0.5\nscreenshot coloured.png\n";
        // Finished: the celebration shows the picture, photo and all.
        script += tapAt(w.doneX, w.doneY) + "wait 4\nscreenshot done.png\n";
        e2e::HostRunResult run = runCamera(dir, w, script, {"--camera", video});
        ASSERT_EQ(run.exitCode, 0) << run.err;

        PngFile camera, page, coloured, done;
        ASSERT_TRUE(e2e::readPng(dir + "/camera.png", camera)) << e2e::logTail(run.err);
        ASSERT_TRUE(e2e::readPng(dir + "/page.png", page)) << e2e::logTail(run.err);
        ASSERT_TRUE(e2e::readPng(dir + "/coloured.png", coloured)) << e2e::logTail(run.err);
        ASSERT_TRUE(e2e::readPng(dir + "/done.png", done)) << e2e::logTail(run.err);

        // The preview: a filled rectangle exactly on the frame's window.
        const Box want = expectedWindow(w);
        const Box got = magentaBox(camera);
        ASSERT_GT(got.count, 0) << "no preview in the camera scene";
        EXPECT_NEAR(got.left, want.left, 1);
        EXPECT_NEAR(got.top, want.top, 1);
        EXPECT_NEAR(got.right, want.right, 1);
        EXPECT_NEAR(got.bottom, want.bottom, 1);
        EXPECT_EQ(got.count, got.width() * got.height()) << "the preview is one whole rectangle";

        // The colouring scene: the photo inside the frame's window (the
        // window's rounded corners cover a little of it); the upper part of
        // the screen, above the tablet's palette strip.
        const Box photo = magentaBox(page, 0, 0, w.width, w.height * 6 / 10);
        ASSERT_GT(photo.count, 0) << "no photo in the colouring scene";
        EXPECT_GT(photo.count, photo.width() * photo.height() * 9 / 10);
        EXPECT_GT(photo.width(), want.width() / 2);
        EXPECT_LT(photo.left, w.width / 2);
        EXPECT_GT(photo.right, w.width / 2);

        // The stroke coloured the frame beside the photo and left the photo be.
        int changed = 0;
        for (int y = w.height * 32 / 100; y < w.height * 68 / 100; ++y)
            for (int x = borderX - 20; x < borderX + 20; ++x) changed += e2e::channelDistance(page.at(x, y), coloured.at(x, y)) > 12;
        EXPECT_GT(changed, 40 * (w.height * 36 / 100) / 4);
        EXPECT_NEAR(magentaBox(coloured, 0, 0, w.width, w.height * 6 / 10).count, photo.count, photo.count / 50);

        // The celebration's frame holds the finished picture, smaller than
        // the page, with the photo in it, around the middle of the screen.
        const Box finished = magentaBox(done);
        ASSERT_GT(finished.count, 0) << "no photo in the celebration";
        EXPECT_LT(finished.count, photo.count);
        EXPECT_GT(finished.count, finished.width() * finished.height() * 8 / 10);
        EXPECT_LT(finished.left, w.width / 2);
        EXPECT_GT(finished.right, w.width / 2);
        EXPECT_NE(e2e::readText(dir + "/data/weblog.jsonl").find("touchDoneButton"), std::string::npos);
    }
}

// The camera spot: the photo becomes the menu's first button.
TEST_F(CameraRun, TheCameraSpotPutsThePhotoOnTheMenusFirstButton) {
    const std::string dir = e2e::freshDirectory("camera_spot");
    const std::string video = writeVideo(dir);
    const std::string script = "wait 2\nscreenshot before.png\n" + tapAt(446, 640) + "wait 2\nscreenshot camera.png\n" +
                               tapAt(kPhone.captureX, kPhone.captureY) + "wait 3\nscreenshot menu.png\n";
    e2e::HostRunResult run = runCamera(dir, kPhone, script, {"--camera", video});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngFile before, camera, menu, button;
    ASSERT_TRUE(e2e::readPng(dir + "/before.png", before)) << e2e::logTail(run.err);
    ASSERT_TRUE(e2e::readPng(dir + "/camera.png", camera)) << e2e::logTail(run.err);
    ASSERT_TRUE(e2e::readPng(dir + "/menu.png", menu)) << e2e::logTail(run.err);
    EXPECT_GT(magentaBox(camera).count, 100000) << "no preview";
    // Button 1's area: no magenta before, the photo after.
    EXPECT_EQ(magentaBox(before, 60, 260, 520, 720).count, 0);
    EXPECT_GT(magentaBox(menu, 60, 260, 520, 720).count, 20000);
    EXPECT_EQ(e2e::readText(dir + "/data/customButton.jpg").substr(0, 2), "\xff\xd8");
}

// A camera that cannot be opened (camera state 6) and a refused camera
// both show the box; its answer leads back to the photo-frame list.
TEST_F(CameraRun, ACameraThatCannotOpenOrIsRefusedShowsTheBoxAndLeadsBack) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {{"missing", {"--camera", "no-such-video.nut"}}, {"denied", {"--deny", "camera"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = e2e::freshDirectory(std::string("camera_") + c.name);
        const std::string script = "wait 2\n" + tapAt(kPhone.categoryX, kPhone.categoryY) + "wait 3.5\n" +
                                   tapAt(kPhone.pageX, kPhone.pageY) + "wait 2\nanswer 0\nwait 1\nscreenshot back.png\n";
        e2e::HostRunResult run = runCamera(dir, kPhone, script, c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
        EXPECT_NE(run.err.find("The camera cannot be used"), std::string::npos) << run.err;
        PngFile back;
        ASSERT_TRUE(e2e::readPng(dir + "/back.png", back)) << e2e::logTail(run.err);
        EXPECT_EQ(magentaBox(back).count, 0);
    }
}

}  // namespace
