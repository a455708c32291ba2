// The director: scene switching with the enter/exit order and "send
// cleanup", transitions, the frame order, stopping the animation, sizes and
// freeing scenes that were left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionScene.h"
#include "engine/render/GLStateCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Each lifecycle override writes its name to the shared log before calling the base class, so the
// log holds the order in which the calls arrived. The tests compare that whole list, which catches
// an extra, missing or swapped call as well as a wrong one.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string name, Log* log, bool* destroyed = nullptr)
        : name_(std::move(name)), log_(log), destroyed_(destroyed) {}
    ~LoggingScene() override {
        // The flag lies outside the scene, so a test can see the scene die without holding a
        // reference that would keep it alive. The bool has to outlive the scene.
        if (destroyed_) *destroyed_ = true;
    }
    void onEnter() override { add("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { add("entered"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { add("exiting"); Scene::onExitTransitionDidStart(); }
    void onExit() override { add("exit"); Scene::onExit(); }
    void cleanup() override { add("cleanup"); Scene::cleanup(); }
    void draw() override { ++draws; }
    int draws = 0;

private:
    // The log pointer is borrowed, and entries look like "a.enter", so two scenes can share one
    // log and still be told apart.
    void add(const char* what) { log_->push_back(name_ + "." + what); }
    std::string name_;
    Log* log_;
    bool* destroyed_;
};

RefPtr<LoggingScene> scene(const char* name, Log* log, bool* destroyed = nullptr) {
    // makeRef only constructs the object here, so init has to follow before the scene is used. The
    // caller gets a reference of its own and can still inspect the scene after the director has
    // let it go.
    auto s = makeRef<LoggingScene>(name, log, destroyed);
    s->init();
    return s;
}

class DirectorTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The director is a singleton, so it is reset on both sides of a test to keep scenes and
        // sizes from leaking into the next one. Teardown resets it before the base fixture goes,
        // the reverse of the order here.
        Director::resetForTesting();
        d = Director::getInstance();
        d->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth, testsupport::HeadlessGL::kSurfaceHeight);
    }
    void TearDown() override {
        Director::resetForTesting();
        GLTest::TearDown();
    }
    // Runs frames until the predicate holds; returns how many it took (-1 if
    // it never did).
    template <class F>
    int framesUntil(F done, int limit = 100, float dt = 0.25f) {
        // The predicate is tested after a frame, never before one, so success is at least 1 and
        // callers can assert a result above 0.
        for (int i = 1; i <= limit; ++i) {
            d->mainLoop(dt);
            if (done()) return i;
        }
        return -1;
    }
    Director* d = nullptr;
    Log log;  // outlives the scenes, which log until TearDown
};

}  // namespace

TEST_F(DirectorTest, ReplaceSwitchesAtTheNextFrameAndCleansUp) {
    auto a = scene("a", &log);
    d->runWithScene(a.get());
    // runWithScene only queues the scene; the next mainLoop makes it the running one, and a frame
    // of zero length is enough.
    EXPECT_EQ(d->getRunningScene(), nullptr);
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), a.get());
    EXPECT_EQ(log, (Log{"a.enter", "a.entered"}));

    log.clear();
    auto b = scene("b", &log);
    d->replaceScene(b.get());
    EXPECT_EQ(d->getRunningScene(), a.get());
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), b.get());
    EXPECT_EQ(d->getSceneStackDepth(), 1u);
    // On a plain replace the old scene leaves and is cleaned up completely before the new one
    // enters.
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    auto a = scene("a", &log);
    auto b = scene("b", &log);
    d->runWithScene(a.get());
    d->mainLoop(0.f);
    log.clear();

    d->pushScene(b.get());
    d->mainLoop(0.f);
    // There is no a.cleanup here: the scene below stays on the stack and will enter again when b
    // is popped.
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "b.enter", "b.entered"}));
    EXPECT_EQ(d->getSceneStackDepth(), 2u);
    EXPECT_FALSE(d->isSendCleanupToScene());

    log.clear();
    d->popScene();
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), a.get());
    EXPECT_EQ(log, (Log{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));

    // Popping the last scene leaves nothing running and ends the run, once
    // the scene has left the stage.
    EXPECT_FALSE(d->hasEnded());
    log.clear();
    d->popScene();
    // The pop is queued like any other switch, so the run counts as ended only after the next
    // frame has taken the scene off.
    EXPECT_FALSE(d->hasEnded());
    d->mainLoop(0.f);
    EXPECT_TRUE(d->hasEnded());
    EXPECT_TRUE(engine::hostAppEnded());
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "a.cleanup"}));
    d->popScene();  // nothing left: logged, ignored
    d->replaceScene(nullptr);
    // A new first scene starts a new run.
    d->runWithScene(b.get());
    // The ended state clears at once, before any frame has run b.
    EXPECT_FALSE(d->hasEnded());
}

TEST_F(DirectorTest, SwitchHappensAfterTheSchedulerAndBeforeDrawing) {
    auto a = scene("a", &log);
    auto b = scene("b", &log);
    d->runWithScene(a.get());
    d->mainLoop(0.f);
    // With a delay of 0 this fires during the next frame's scheduler update, so the switch is
    // requested from inside the frame that must carry it out.
    a->scheduleOnce([&](float) { d->replaceScene(b.get()); }, "go", 0.f);
    d->mainLoop(0.1f);
    EXPECT_EQ(d->getRunningScene(), b.get());
    // If the switch came after drawing, b would have 0 draws here.
    EXPECT_EQ(b->draws, 1);  // drawn in the very frame of the switch
    EXPECT_EQ(d->getTotalFrames(), 2u);
    EXPECT_FLOAT_EQ(d->getDeltaTime(), 0.1f);
}

TEST_F(DirectorTest, TransitionFinishesEnteringOnlyAtItsEnd) {
    auto a = scene("a", &log);
    auto b = scene("b", &log);
    d->runWithScene(a.get());
    d->mainLoop(0.f);
    log.clear();

    // Only the incoming scene is passed; the outgoing one is taken from the director, so a must
    // already be running when the transition is created.
    auto t = TransitionScene::create(1.f, b.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getOutScene(), a.get());
    d->replaceScene(t.get());
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), t.get());
    // During the transition both scenes are on stage: a has begun to leave but has not exited, and
    // b has entered but has not been told that it finished.
    EXPECT_EQ(log, (Log{"a.exiting", "b.enter"}));

    log.clear();
    int frames = framesUntil([&] { return d->getRunningScene() == b.get(); });
    EXPECT_GE(frames, 4);  // 1 s of 0.25 s frames
    // Unlike a plain replace, the old scene is cleaned up last, after the new one has finished
    // entering.
    EXPECT_EQ(log, (Log{"a.exit", "b.entered", "a.cleanup"}));
    EXPECT_EQ(d->getSceneStackDepth(), 1u);
    EXPECT_GT(b->draws, 0);
    EXPECT_GT(a->draws, 0);  // both were shown during the transition
}

TEST_F(DirectorTest, PushedTransitionDoesNotCleanUpTheSceneBelow) {
    auto a = scene("a", &log);
    auto b = scene("b", &log);
    d->runWithScene(a.get());
    d->mainLoop(0.f);
    d->pushScene(TransitionScene::create(0.5f, b.get()).get());
    ASSERT_GT(framesUntil([&] { return d->getRunningScene() == b.get(); }), 0);
    // The log has not been cleared since the test began, so this covers the push, the transition
    // and its end.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.cleanup"), 0);
    log.clear();
    d->popScene();
    d->mainLoop(0.f);
    EXPECT_EQ(d->getRunningScene(), a.get());
    EXPECT_EQ(log, (Log{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
}

TEST_F(DirectorTest, TransitionRefusesBadScenes) {
    auto a = scene("a", &log);
    d->runWithScene(a.get());
    d->mainLoop(0.f);
    EXPECT_FALSE(TransitionScene::create(1.f, nullptr));
    // The running scene would be both the outgoing and the incoming one, so it is refused just
    // like null.
    EXPECT_FALSE(TransitionScene::create(1.f, a.get()));
    EXPECT_FALSE(TransitionCrossFade::create(1.f, nullptr));
}

TEST_F(DirectorTest, CrossFadeBlendsTheTwoScenesOverItsDuration) {
    auto a = Scene::create();
    a->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    auto b = Scene::create();
    b->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    d->runWithScene(a.get());
    d->mainLoop(0.f);

    auto fade = TransitionCrossFade::create(1.f, b.get());
    d->replaceScene(fade.get());
    uint8_t px[4];
    d->mainLoop(0.f);  // starts: all of the old scene
    testsupport::HeadlessGL::readPixel(10, 10, px);
    EXPECT_NEAR(px[0], 255, 2);
    EXPECT_NEAR(px[2], 0, 2);
    d->mainLoop(0.5f);  // half way
    testsupport::HeadlessGL::readPixel(10, 10, px);
    // Half way, red has fallen to about 255 * 0.5 and blue has risen by as much; the tolerance
    // takes up rounding.
    EXPECT_NEAR(px[0], 128, 3);
    EXPECT_NEAR(px[2], 127, 3);
    ASSERT_GT(framesUntil([&] { return d->getRunningScene() == b.get(); }, 10), 0);
    d->mainLoop(0.f);
    testsupport::HeadlessGL::readPixel(10, 10, px);
    EXPECT_NEAR(px[0], 0, 2);
    EXPECT_NEAR(px[2], 255, 2);
    // The test still holds the transition, so it can check that the blending layer was removed
    // when the fade ended.
    EXPECT_EQ(fade->getChildByTag(TransitionCrossFade::LAYER_TAG), nullptr);
}

TEST_F(DirectorTest, StoppedAnimationNeitherSchedulesNorDraws) {
    auto a = scene("a", &log);
    d->runWithScene(a.get());
    d->mainLoop(0.f);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick", 0.f);
    auto b = scene("b", &log);
    // The replacement is queued before the stop, to show that a pending switch is held back and
    // not lost.
    d->replaceScene(b.get());

    d->stopAnimation();
    unsigned draws = GLStateCache::drawCalls();
    for (int i = 0; i < 5; ++i) d->mainLoop(0.1f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(a->draws, 1);
    EXPECT_EQ(GLStateCache::drawCalls(), draws);
    EXPECT_EQ(d->getRunningScene(), a.get());  // the switch waits too

    d->startAnimation();
    d->mainLoop(0.1f);
    // The old scene's tick still runs in the frame that replaces it, because the scheduler comes
    // before the switch.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(d->getRunningScene(), b.get());
}

TEST_F(DirectorTest, LeftScenesAreFreed) {
    {
        // Warm caches (shaders, textures) so they do not count below.
        auto warm = Scene::create();
        warm->addChild(LayerColor::create(Color4B(1, 2, 3, 255)));
        d->runWithScene(warm.get());
        d->mainLoop(0.f);
    }
    d->replaceScene(Scene::create().get());
    d->mainLoop(0.f);
    d->mainLoop(0.f);
    // The count is taken once the warm-up scene has been replaced, with only an empty scene
    // running.
    const long baseline = Ref::liveCount();
    bool aGone = false, bGone = false;
    {
        auto a = scene("a", &log, &aGone);
        a->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
        a->addChild(Node::create());
        d->replaceScene(TransitionCrossFade::create(0.25f, a.get()).get());
    }
    // The local reference to a is gone, so the wait is for any running scene that is not a
    // transition. The empty scene running beforehand does not end it early, as the first check
    // follows the frame that brings the transition in.
    ASSERT_GT(framesUntil([&] { return d->getRunningScene() && !dynamic_cast<TransitionScene*>(d->getRunningScene()); }), 0);
    {
        auto b = scene("b", &log, &bGone);
        d->replaceScene(b.get());
    }
    d->mainLoop(0.f);
    EXPECT_TRUE(aGone);
    EXPECT_FALSE(bGone);
    d->popScene();
    d->mainLoop(0.f);
    EXPECT_TRUE(bGone);
    // The baseline still included the empty scene, which has gone by now, so the count may be
    // lower but not higher.
    EXPECT_LE(Ref::liveCount(), baseline);
}

TEST_F(DirectorTest, DesignResolutionWithExactFit) {
    d->setFrameSize(200, 100);
    EXPECT_EQ(d->getWinSize(), Size(200, 100));  // one point per pixel until a design size is set
    d->setDesignResolutionSize(100, 100);
    EXPECT_EQ(d->getWinSize(), Size(100, 100));
    EXPECT_EQ(d->getWinSizeInPixels(), Size(200, 100));
    struct Case { Vec2 window, gl; };
    const Case cases[] = {
        {{0, 0}, {0, 100}},
        {{200, 100}, {100, 0}},
        {{50, 10}, {25, 90}},
    };
    // Exact fit scales each axis by itself, here 2 pixels per point across and 1 down, and y flips
    // because window coordinates start at the top. So (50, 10) becomes x = 50 / 2 = 25 and y = 100
    // - 10 = 90.
    for (const Case& c : cases) {
        EXPECT_EQ(d->convertToGL(c.window), c.gl);
        EXPECT_EQ(d->convertToUI(c.gl), c.window);
    }
    // Bad sizes and intervals are ignored.
    d->setDesignResolutionSize(0, 10);
    d->setFrameSize(-1, 5);
    d->setAnimationInterval(0);
    EXPECT_EQ(d->getWinSize(), Size(100, 100));
    d->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 30);
}

TEST_F(DirectorTest, ProjectionAndDepthSwitch) {
    d->setDepthTest(true);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    d->setDepthTest(false);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    d->setDisplayStats(true);
    EXPECT_TRUE(d->isDisplayStats());
    d->setFrameSize(64, 32);
    GLint viewport[4];
    // No frame runs between setFrameSize and this read, so the viewport has to change within the
    // call itself.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 32);
    // (w, h) in points maps to the top-right corner of clip space.
    Vec2 corner = MatrixStack::top(MatrixMode::Projection).transformPoint(Vec2(64, 32));
    EXPECT_NEAR(corner.x, 1.f, 1e-5);
    EXPECT_NEAR(corner.y, 1.f, 1e-5);
}
