// Frames that change nothing are not drawn: what marks a change (setters,
// pixels, input, actions, scene switches), what does not (a hidden subtree,
// a value set again), and how long the host may sleep.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/ScreenChanges.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRows.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GLTest.h"
#include "support/HeadlessGL.h"
#include "unit/TempDir.h"

using namespace engine;

namespace {

class CountingScene : public Scene {
public:
    void draw() override { ++draws; }
    int draws = 0;
};

class FrameSkipTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        d = Director::getInstance();
        d->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth, testsupport::HeadlessGL::kSurfaceHeight);
        scene = makeRef<CountingScene>();
        scene->init();
        const std::vector<uint8_t> red(4 * 4 * 4, 255);
        texture = makeRef<Texture2D>();
        ASSERT_TRUE(texture->initWithPixels(4, 4, red.data()));
        shown = Sprite::createWithTexture(texture.get());
        hidden = Node::create();
        hidden->setVisible(false);
        hiddenChild = Sprite::createWithTexture(texture.get());
        hidden->addChild(hiddenChild.get());
        scene->addChild(shown.get());
        scene->addChild(hidden.get());
        d->runWithScene(scene.get());
        frames(2);
        scene->draws = 0;
    }
    void TearDown() override {
        scene = nullptr;
        Director::resetForTesting();
        GLTest::TearDown();
    }
    // Frames drawn out of n.
    int frames(int n) {
        const int before = scene ? scene->draws : 0;
        for (int i = 0; i < n; ++i) d->mainLoop(1.f / 60);
        return scene->draws - before;
    }

    engine::testing::TempDir dir;
    Director* d = nullptr;
    RefPtr<CountingScene> scene;
    RefPtr<Texture2D> texture;
    RefPtr<Sprite> shown;
    RefPtr<Node> hidden;
    RefPtr<Sprite> hiddenChild;
};

}  // namespace

TEST_F(FrameSkipTest, AStillSceneDrawsNothingAndTheHostMayWaitForInput) {
    const unsigned long kept = d->getFramesSkipped();
    EXPECT_EQ(frames(30), 0);
    EXPECT_EQ(d->getFramesSkipped(), kept + 30);
    EXPECT_FALSE(d->drewLastFrame());
    EXPECT_LT(d->secondsToNextFrame(), 0.f);
}

TEST_F(FrameSkipTest, EachKindOfChangeDrawsOneFrame) {
    const struct {
        const char* what;
        std::function<void()> change;
        int drawn;
    } cases[] = {
        {"a move", [&] { shown->setPosition(10, 20); }, 1},
        {"the same place again", [&] { shown->setPosition(10, 20); }, 0},
        {"opacity", [&] { shown->setOpacity(100); }, 1},
        {"colour", [&] { shown->setColor(Color3B(0, 0, 255)); }, 1},
        {"a flip", [&] { shown->setFlipX(true); }, 1},
        {"a new child", [&] { shown->addChild(Node::create().get()); }, 1},
        {"a child gone", [&] { shown->removeAllChildren(); }, 1},
        {"a move under a hidden node", [&] { hiddenChild->setPosition(50, 50); }, 0},
        {"the hidden node shown", [&] { hidden->setVisible(true); }, 1},
        {"and hidden again", [&] { hidden->setVisible(false); }, 1},
        {"new pixels in a texture", [&] {
             const std::vector<uint8_t> blue(4 * 4 * 4, 128);
             texture->initWithPixels(4, 4, blue.data());
         }, 1},
        {"a draw into a render texture", [&] {
             auto target = RenderTexture::create(8, 8);
             target->begin();
             target->end();
         }, 1},
        {"rows put back into a render texture (an undo from memory)", [&] {
             auto target = RenderTexture::create(8, 8);
             PixelRows rows;
             ASSERT_TRUE(target->getFrameBuffer()->readPixels(rows));
             d->mainLoop(1.f / 60);  // the target's own creation drawn
             ASSERT_TRUE(target->getFrameBuffer()->writePixels(rows));
         }, 1},
        {"a finger down", [&] {
             const int id = 1;
             const float x = 5, y = 5;
             hostTouchesBegan(1, &id, &x, &y);
             hostTouchesCancelled(1, &id, &x, &y);
         }, 1},
        {"the host's own drawing", [] { hostRedraw(); }, 1},
        {"a new window size", [] { hostSetFrameSize(200, 300); }, 1},
        {"the app back from the background", [] {
             hostPause();
             hostResume();
         }, 1},
        {"a picture loaded in the background arriving", [&] {
             const std::vector<uint8_t> green{0, 255, 0, 255};
             Image image;
             ASSERT_TRUE(image.initWithRawData(1, 1, green.data(), false));
             ASSERT_TRUE(image.saveToFile(dir.path() + "green.png", Image::Format::PNG));
             TextureCache::getInstance()->addImageAsync(dir.path() + "green.png", [](Texture2D*) {});
             TextureCache::getInstance()->waitForAsyncIdle();
         }, 1},
        {"a new scene", [&] {
             auto next = makeRef<CountingScene>();
             next->init();
             d->replaceScene(next.get());
             d->mainLoop(1.f / 60);
             EXPECT_TRUE(d->drewLastFrame());
             d->replaceScene(scene.get());
         }, 1},
        // Last: the sprites' textures are gone with the old context.
        {"a lost context made again", [] {
             ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
             hostGLContextRecreated();
         }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(frames(5), c.drawn);
    }
}

// Whatever moves on its own is drawn in every frame it moves, and once it
// rests the frames are kept again.
TEST_F(FrameSkipTest, WhatMovesIsDrawnEveryFrameUntilItRests) {
    std::vector<RefPtr<SpriteFrame>> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(SpriteFrame::create(texture.get(), Rect(i, 0, 1, 1)));
    RefPtr<ParticleSystem> burst;
    const struct {
        const char* what;
        std::function<void()> start;
        int moving;           // frames in which it moves
        int atLeast, atMost;  // of those, drawn
    } cases[] = {
        {"a move", [&] { shown->runAction(MoveBy::create(0.5f, Vec2(30, 0))); }, 30, 30, 30},
        {"a fade and a turn after a wait", [&] {
             shown->runAction(Sequence::create({DelayTime::create(0.25f), FadeTo::create(0.25f, 20),
                                                RotateBy::create(0.25f, 90)}));
         }, 45, 30, 31},
        {"a flip book", [&] { shown->runAction(Animate::create(Animation::create(pictures, 0.1f))); }, 24, 4, 24},
        {"a burst of particles until the last one dies", [&] {
             burst = ParticleSystem::create(50);
             burst->setTexture(texture.get());
             burst->setLife(0.5f);
             burst->setEmissionRate(40);
             burst->setDuration(0.25f);
             burst->setStartSize(4);
             scene->addChild(burst.get());
         }, 45, 45, 45},
        {"a move under a hidden node", [&] { hiddenChild->runAction(MoveBy::create(0.5f, Vec2(30, 0))); }, 30, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        const int drawn = frames(c.moving);
        EXPECT_GE(drawn, c.atLeast);
        EXPECT_LE(drawn, c.atMost);
        frames(20);
        EXPECT_EQ(frames(30), 0) << "it has come to rest";
    }
}

TEST_F(FrameSkipTest, AnActionDrawsEveryFrameUntilItEnds) {
    shown->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    EXPECT_EQ(d->secondsToNextFrame(), 0.f);
    EXPECT_EQ(frames(30), 30);
    EXPECT_EQ(frames(10), 0) << "the move has ended";
    EXPECT_LT(d->secondsToNextFrame(), 0.f);
}

TEST_F(FrameSkipTest, ATimerLetsTheHostSleepUntilItIsDue) {
    scene->scheduleOnce([this](float) { shown->setVisible(false); }, "hide", 2.f);
    frames(1);
    EXPECT_NEAR(d->secondsToNextFrame(), 2.f - 1.f / 60, 1e-3f);
    EXPECT_EQ(frames(60), 0);
    EXPECT_NEAR(d->secondsToNextFrame(), 1.f - 1.f / 60, 1e-3f);
    EXPECT_EQ(frames(61), 1) << "the timer's change";
    EXPECT_LT(d->secondsToNextFrame(), 0.f);
}

TEST_F(FrameSkipTest, APerFrameUpdateKeepsTheHostAtItsPaceWithoutDrawing) {
    int updates = 0;
    scene->schedule([&updates](float) { ++updates; }, "tick");
    EXPECT_EQ(frames(10), 0);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(d->secondsToNextFrame(), 0.f);
}

TEST_F(FrameSkipTest, DrawingEveryFrameCanBeAskedFor) {
    d->setDrawsEveryFrame(true);
    EXPECT_EQ(frames(5), 5);
    d->setDrawsEveryFrame(false);
    EXPECT_EQ(frames(5), 0);
}

TEST_F(FrameSkipTest, AStoppedAnimationThatStartsAgainDraws) {
    d->stopAnimation();
    frames(3);
    d->startAnimation();
    EXPECT_EQ(frames(3), 1);
}
