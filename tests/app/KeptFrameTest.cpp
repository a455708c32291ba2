// A frame the director leaves as it was must still be the scene as it is,
// and so must a frame drawn over the page's kept picture of what lies below
// its bars. Along a journey through the pack's scenes (the main menu's idle
// animations, a category opening into its list, a page chosen with its
// effect, the loading popup and the cross-fade, the page left alone, a
// stroke with its sparkle, a stroke drawn a move a frame, the undo, a lost
// context), each such frame is compared with the scene drawn afresh. A
// change that raises no mark shows up here as a stale window, a kept
// picture that is not exact, or a stroke's pixels drawn again in too small
// a box, as a difference.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "DrawScene.h"
#include "MainListLayer.h"
#include "MainMenu.h"
#include "engine/base/ScreenChanges.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/HostEntries.h"
#include "engine/scene/KeptPicture.h"
#include "engine/ui/TableView.h"
#include "MenuPackFixture.h"
#include "support/HeadlessGL.h"
#include "support/TouchDriver.h"
#include "support/WindowTarget.h"

namespace {

using engine::Vec2;

class KeptFrameTest : public menutest::MenuPackTest {
protected:
    void SetUp() override {
        MenuPackTest::SetUp();
        if (IsSkipped()) return;
        MainMenu::resetForTesting();
        setWindow(540, 960);  // a phone's shape, drawn quicker
        target = std::make_unique<testsupport::WindowTarget>(540, 960);
        ASSERT_TRUE(target->complete());
    }
    void TearDown() override {
        if (!IsSkipped()) {
            scene = nullptr;
            engine::Director::resetForTesting();
            target.reset();
        }
        MenuPackTest::TearDown();
    }

    // Steps `n` frames (`beforeEach` runs ahead of each); after each one the
    // director kept, the window must equal the running scene drawn now.
    void checkedFrames(int n, const std::function<void(int)>& beforeEach = {}) {
        engine::Director* director = engine::Director::getInstance();
        for (int i = 0; i < n; ++i) {
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            const DrawScene* layer = page();
            const engine::KeptPicture* picture = layer ? layer->getKeptPicture() : nullptr;
            const unsigned long shownBefore = picture ? picture->shownFromPicture() : 0;
            const unsigned long partsBefore = picture ? picture->partRedraws() : 0;
            if (beforeEach) beforeEach(i);
            engine::hostFrame(1.f / 60);
            if (picture) parts += static_cast<int>(picture->partRedraws() - partsBefore);
            // A frame drawn over the page's kept picture is compared too.
            if (picture && picture->shownFromPicture() > shownBefore) ++fromPicture;
            else if (director->drewLastFrame()) continue;
            else ++kept;
            engine::Scene* running = director->getRunningScene();
            ASSERT_NE(running, nullptr);
            // A picture drawn for the comparison changes nothing on the
            // stage, so it must not make the next frame draw either.
            engine::ScreenChanges::setDrawing(true);
            auto fresh = testsupport::drawScreen(running, 540, 960);
            engine::ScreenChanges::setDrawing(false);
            ASSERT_NE(fresh, nullptr);
            const std::vector<uint8_t> shown = target->readTopDown();
            size_t stale = 0;
            for (size_t p = 0; p < shown.size(); p += 4) stale += std::memcmp(&shown[p], fresh->data() + p, 4) != 0;
            if (stale) {
                ADD_FAILURE() << "frame " << i << ": the window shows " << stale
                              << " pixels the scene no longer has";
                return;
            }
        }
    }
    Vec2 onScreen(engine::Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    DrawScene* page() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<DrawScene*>(running->getChildByTag(DrawScene::kLayerTag)) : nullptr;
    }

    std::unique_ptr<testsupport::WindowTarget> target;
    MainMenu* menu = nullptr;
    int kept = 0;
    int fromPicture = 0;
    int parts = 0;  // frames that drew only a stroke's pixels of the picture again
};

TEST_F(KeptFrameTest, EveryKeptFrameShowsTheSceneAsItIsNow) {
    UserDataManager::it()->setOpenCameraAnimationInfo();
    // A finger that moves once a frame, zigzagging over the page.
    const testsupport::TouchDriver finger = fingers->eventsOnly();
    const int strokeFrames = 90;
    auto strokePoint = [](int i) {
        const int k = i % 20, j = k < 10 ? k : 20 - k;
        return Vec2(120.f + 30.f * j, 420.f + 2.f * i);
    };
    const struct {
        const char* what;
        std::function<void()> act;
        int frames;
        std::function<void(int)> each = {};  // before each of the frames, if any
    } journey[] = {
        {"the main menu left alone",
         [&] {
             engine::RefPtr<engine::Scene> s = MainMenu::scene(0, true);
             ASSERT_NE(s, nullptr);
             run(s.get());
             menu = static_cast<MainMenu*>(s->getChildByTag(MainMenu::kLayerTag));
         },
         2 * 60},
        {"a category zooming into its list, the cells fading in",
         [&] { fingers->tap(onScreen(menu->getCategoryPicture(2))); }, 5 * 60},
        {"a page chosen: its effect, the loading popup, the cross-fade",
         [&] {
             engine::Sprite* frame = nullptr;
             for (const auto& cell : menu->getList()->getTable()->getCellsUsed())
                 for (const auto& child : cell->getChildren())
                     if (child->getTag() == 1) frame = dynamic_cast<engine::Sprite*>(child.get());
             ASSERT_NE(frame, nullptr);
             fingers->tap(onScreen(frame));
         },
         4 * 60},
        {"the page left alone",
         [&] {
             ASSERT_NE(page(), nullptr);
             scene = engine::Director::getInstance()->getRunningScene();
         },
         12 * 60},
        {"a stroke and its sparkle", [&] { fingers->drag(150, 500, 400, 600, 12); }, 3 * 60},
        {"a stroke drawn a move a frame",
         [&] {
             ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
             finger.down(strokePoint(0));
         },
         strokeFrames + 60,
         [&](int i) {
             if (i < strokeFrames) finger.move(strokePoint(i + 1));
             else if (i == strokeFrames) finger.up(strokePoint(i));
         }},
        {"the undo",
         [&] {
             ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
             checkedFrames(4);
             ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
             page()->onUndoButton();
         },
         2 * 60},
        {"a lost context",
         [&] {
             ASSERT_TRUE(engine::WorkQueue::waitAllIdle(std::chrono::seconds(120)));
             ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
             target->remake();
             engine::hostGLContextRecreated();
         },
         2 * 60},
    };
    for (const auto& step : journey) {
        SCOPED_TRACE(step.what);
        const int before = kept, beforePicture = fromPicture, beforeParts = parts;
        step.act();
        if (HasFatalFailure()) return;
        checkedFrames(step.frames, step.each);
        if (HasFailure()) return;
        std::printf("%s: of %d frames %d kept, %d over the kept picture, %d of them with a stroke's pixels redrawn\n",
                    step.what, step.frames, kept - before, fromPicture - beforePicture, parts - beforeParts);
    }
    EXPECT_GT(kept, 60) << "too few frames were kept to compare";
    EXPECT_GT(fromPicture, 60) << "too few frames were drawn over the page's kept picture";
    EXPECT_GT(parts, strokeFrames / 2) << "too few stroke frames drew only the stroke's pixels again";
}

}  // namespace
