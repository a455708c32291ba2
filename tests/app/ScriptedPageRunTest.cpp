// A fixed colouring session on the generated pack, in a phone and a tablet
// window: a page opened, a stroke of every tool, a sticker pulled onto the
// page, two undos, the wiper, a lost GL context, with a picture of the
// window after the strokes, after each undo, after the wipe and after the
// canvas came back. Fingers go through the host's touch entries at fixed window
// points, as a device sends them. The pictures must match the references in
// data/scripted-run/ pixel for pixel: the scene's code may be reshaped
// freely, but what a child sees may not change by accident.
//
//   SCRIPTED_RUN_OUT=DIR     keeps the pictures (and, on a mismatch, a
//                            picture of the differences) in DIR to look at
//   SCRIPTED_RUN_UPDATE=1    rewrites the references; only for a change of
//                            what is drawn that is meant
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DrawScene.h"
#include "LumoUtil.h"
#include "UserDataManager.h"
#include "engine/base/Random.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/AppEnvironment.h"
#include "support/GLTest.h"
#include "support/HeadlessGL.h"
#include "support/ScreenPicture.h"
#include "support/TouchDriver.h"
#include "support/WindowTarget.h"
#include "unit/TempDir.h"

namespace {

// Window points (origin bottom left) of what the session touches, for the
// two layouts of the scene.
struct Points {
    int width, height;
    float crayonTool, brushTool, glitterTool, patternTool, stickerTool;  // x; all on one row
    float toolY;
    float cellY;                      // the strip's cells, lower part
    float cell0, cell2, cell3, cell4;  // x of the strip's first cells
    float stickerX, stickerY;         // a sticker of the sticker list
    float handleX, handleY;           // the handle that brings folded bars back
    float undoX, undoY;
    float left, right, bottom, top;   // a box well inside the page
};

const Points kPhone{1080, 1920, 120, 333, 546, 757, 972, 98, 267, 56, 281, 394, 506, 475, 280, 108, 223, 806, 1829, 150, 930, 450, 1500};
const Points kTablet{1536, 2048, 170, 473, 777, 1077, 1383, 140, 380, 80, 400, 560, 720, 677, 390, 156, 314, 1443, 1731, 150, 1200, 700, 1850};

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

class ScriptedPageRun : public testsupport::GLTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("images/draw/panel/line");
        GLTest::SetUp();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        scene = nullptr;
        target.reset();
        testsupport::AppEnvironment::stop();
        UserDataManager::it()->setCurrentLanguageCode("");
        UserDataManager::g_strSpecificLanguageCode.clear();
        GLTest::TearDown();
    }

    void start(const Points& p) {
        data = dir / (std::to_string(p.width) + "x" + std::to_string(p.height));
        testsupport::AppEnvironment{{}, data, data, static_cast<float>(p.width), static_cast<float>(p.height)}.start();
        testsupport::searchContentPack();
        UserDataManager::it()->setCurrentLanguageCode("en");
        // The director draws into a window-sized target, as into the host's.
        target = std::make_unique<testsupport::WindowTarget>(p.width, p.height);
        ASSERT_TRUE(target->complete());
        engine::Random::seed(7);
        LumoUtil::seedRandom(3);
        scene = DrawScene::scene(2, 0, "");
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene.get());
    }

    // Lets the page's loads and the undo state `state` finish: the pair of
    // files is written off the GL thread, one after the other, each picked up
    // by a frame. The session waits for the background work itself (bounded
    // generously for a loaded machine), then steps a fixed number of frames,
    // keeping the run the same frame for frame.
    void settle(const testsupport::TouchDriver& finger, int state) {
        for (const char* side : {"_d", "_s"}) {
            ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
            const std::string file = data + "/undo_" + std::to_string(state) + side + ".png";
            ASSERT_TRUE(exists(file)) << file;
            finger.frames(1);
        }
        ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
        finger.frames(2);
    }
    void undo(const testsupport::TouchDriver& finger, const Points& p) {
        finger.tap(p.undoX, p.undoY);
        for (int i = 0; i < 3; ++i) {
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
            finger.frames(2);
        }
        finger.frames(10);
    }
    void stroke(const testsupport::TouchDriver& finger, float x0, float y0, float x1, float y1) {
        finger.drag(x0, y0, x1, y1, 24);
    }

    // What the director left in the window, drawn or kept from an earlier
    // frame, is the scene as it is now.
    void expectWindowShows(const engine::Image& scenePicture, const std::string& name) {
        const std::vector<uint8_t> shown = target->readTopDown();
        ASSERT_EQ(shown.size(), static_cast<size_t>(scenePicture.width()) * scenePicture.height() * 4);
        size_t stale = 0;
        for (size_t i = 0; i < shown.size(); i += 4) stale += std::memcmp(&shown[i], scenePicture.data() + i, 4) != 0;
        EXPECT_EQ(stale, 0u) << name << ": the window shows " << stale << " pixels the scene no longer has";
    }

    void compare(const Points& p, const std::string& name) {
        auto image = testsupport::drawScreen(scene.get(), p.width, p.height);
        ASSERT_NE(image, nullptr);
        expectWindowShows(*image, name);
        const std::string file = std::to_string(p.width) + "x" + std::to_string(p.height) + "-" + name + ".png";
        const std::string reference = std::string(COLORING_TEST_DATA) + "/scripted-run/" + file;
        const char* out = std::getenv("SCRIPTED_RUN_OUT");
        if (out) image->saveToFile(std::string(out) + "/" + file, engine::Image::Format::PNG);
        if (std::getenv("SCRIPTED_RUN_UPDATE")) {
            ASSERT_TRUE(image->saveToFile(reference, engine::Image::Format::PNG)) << reference;
            return;
        }
        engine::Image want;
        ASSERT_TRUE(want.initWithFile(reference)) << reference;
        ASSERT_EQ(want.width(), image->width());
        ASSERT_EQ(want.height(), image->height());
        const size_t n = static_cast<size_t>(want.width()) * want.height();
        const uint8_t* a = image->data();
        const uint8_t* b = want.data();
        size_t differing = 0;
        int worst = 0;
        std::vector<uint8_t> diff(n * 4, 0);
        for (size_t i = 0; i < n; ++i) {
            int d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[i * 4 + c] - b[i * 4 + c]));
            if (d == 0) continue;
            ++differing;
            worst = std::max(worst, d);
            diff[i * 4] = 255;
            diff[i * 4 + 3] = 255;
        }
        EXPECT_EQ(differing, 0u) << file << ": " << differing << " pixels differ, by up to " << worst;
        if (differing && out) {
            engine::Image d;
            d.initWithRawData(want.width(), want.height(), diff.data(), false);
            d.saveToFile(std::string(out) + "/diff-" + file, engine::Image::Format::PNG);
        }
    }

    void session(const Points& p) {
        SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
        start(p);
        const testsupport::TouchDriver finger(static_cast<float>(p.height));
        finger.frames(3);
        settle(finger, 0);

        const float w = p.right - p.left, h = p.top - p.bottom;
        auto at = [&](float fx, float fy) { return std::pair<float, float>{p.left + fx * w, p.bottom + fy * h}; };
        int state = 0;
        auto line = [&](float fx0, float fy0, float fx1, float fy1) {
            const auto a = at(fx0, fy0), b = at(fx1, fy1);
            stroke(finger, a.first, a.second, b.first, b.second);
            settle(finger, ++state);
        };
        // The page opens on the magic crayon.
        line(0.05f, 0.9f, 0.95f, 0.8f);
        // A palette crayon, glitter, a pattern and the eraser.
        finger.tap(p.cell3, p.cellY);
        line(0.05f, 0.7f, 0.95f, 0.6f);
        // The first tool other than the crayon folds the bars away at once;
        // the handle brings them back.
        finger.tap(p.glitterTool, p.toolY);
        finger.frames(60);
        finger.tap(p.handleX, p.handleY);
        finger.frames(60);
        finger.tap(p.cell2, p.cellY);
        line(0.05f, 0.5f, 0.95f, 0.4f);
        finger.tap(p.patternTool, p.toolY);
        finger.tap(p.cell3, p.cellY);
        line(0.05f, 0.3f, 0.95f, 0.2f);
        finger.tap(p.cell0, p.cellY);
        line(0.5f, 0.95f, 0.5f, 0.05f);
        // A sticker pulled up out of the strip and dropped on the page.
        finger.tap(p.stickerTool, p.toolY);
        finger.down(p.stickerX, p.stickerY);
        for (int i = 1; i <= 20; ++i) finger.move(p.stickerX + i * 10.f, p.stickerY + i * 40.f);
        finger.up(p.stickerX + 200.f, p.stickerY + 800.f);
        settle(finger, ++state);
        // The brush; then the bars fold away by themselves.
        finger.tap(p.brushTool, p.toolY);
        finger.tap(p.cell4, p.cellY);
        line(0.1f, 0.1f, 0.3f, 0.95f);
        finger.frames(240);
        compare(p, "painted");
        undo(finger, p);
        compare(p, "undo1");
        undo(finger, p);
        compare(p, "undo2");
        // The wiper's knob dragged along its track and let go.
        DrawScene* layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getKnob(), nullptr);
        const engine::Vec2 knob = layer->getKnob()->getParent()->convertToWorldSpace(layer->getKnob()->getPosition());
        const engine::Vec2 along = p.width < p.height * 0.6f ? engine::Vec2(300, 0) : engine::Vec2(0, -300);
        finger.drag(knob.x, knob.y, knob.x + along.x, knob.y + along.y, 24);
        ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
        finger.frames(30);
        compare(p, "wiped");
        // A GL context lost without a pause: the canvas comes back from the
        // state on it.
        ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
        finger.frames(2);
        ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
        target->remake();
        engine::hostGLContextRecreated();
        for (int i = 0; i < 3; ++i) {
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
            finger.frames(2);
        }
        finger.frames(10);
        compare(p, "restored");

        scene = nullptr;
        engine::Director::resetForTesting();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    engine::testing::TempDir dir;
    std::string data;
    engine::RefPtr<engine::Scene> scene;
    std::unique_ptr<testsupport::WindowTarget> target;
};

TEST_F(ScriptedPageRun, APhoneSessionDrawsAsItDidBefore) { session(kPhone); }

// A page just opened and left alone: the chosen figure waves and the
// figures blink now and then, and the frames between are kept, the window
// still showing the scene as it is.
TEST_F(ScriptedPageRun, AnUntouchedPageKeepsTheFramesBetweenItsAnimations) {
    start(kPhone);
    const testsupport::TouchDriver finger(static_cast<float>(kPhone.height));
    finger.frames(3);
    settle(finger, 0);
    finger.frames(600);
    engine::Director* director = engine::Director::getInstance();
    const unsigned long kept = director->getFramesSkipped();
    finger.frames(300);
    EXPECT_GT(director->getFramesSkipped(), kept + 60);
    auto picture = testsupport::drawScreen(scene.get(), kPhone.width, kPhone.height);
    ASSERT_NE(picture, nullptr);
    expectWindowShows(*picture, "untouched");
}

TEST_F(ScriptedPageRun, ATabletSessionDrawsAsItDidBefore) { session(kTablet); }

}  // namespace
