// The host entries: window pixels to GL points, touches and the back key
// reaching layers on the stage, pause/resume and the lost-context path.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/WorkQueue.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/input/Touch.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RectNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

class TouchLayer : public Layer {
public:
    bool onTouchBegan(Touch* t) override {
        events.push_back("began " + std::to_string(t->getId()));
        locations.push_back(t->getLocation());
        return claim;
    }
    void onTouchMoved(Touch* t) override {
        events.push_back("moved " + std::to_string(t->getId()));
        locations.push_back(t->getLocation());
    }
    void onTouchEnded(Touch* t) override { events.push_back("ended " + std::to_string(t->getId())); }
    void onTouchCancelled(Touch* t) override { events.push_back("cancelled " + std::to_string(t->getId())); }
    void keyBackClicked() override { ++backs; }

    bool claim = true;
    std::vector<std::string> events;
    std::vector<Vec2> locations;
    int backs = 0;
};

// Chooses its own place in the dispatcher: first, and hiding touches from
// the handlers after it.
class SwallowingLayer : public TouchLayer {
public:
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, -1, true);
    }
};

class RecordingApp : public Application {
public:
    bool applicationDidFinishLaunching() override { ++launches; return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    int launches = 0;
    std::vector<std::string> calls;
};

class HostEntriesTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        hostSetFrameSize(200, 100);
        Director::getInstance()->setDesignResolutionSize(100, 100);
        layer = makeRef<TouchLayer>();
        layer->init();
        auto s = Scene::create();
        s->addChild(layer);
        Director::getInstance()->runWithScene(s.get());
        hostFrame(0.f);
    }
    void TearDown() override {
        layer.reset();
        Director::resetForTesting();
        GLTest::TearDown();
    }
    void touch(void (*entry)(int, const int*, const float*, const float*), int id, float x, float y) {
        entry(1, &id, &x, &y);
    }
    RefPtr<TouchLayer> layer;
};

}  // namespace

TEST_F(HostEntriesTest, TouchesReachAnEnabledLayerInGLPoints) {
    touch(hostTouchesBegan, 3, 20, 10);  // no touch handler yet
    touch(hostTouchesEnded, 3, 20, 10);
    EXPECT_TRUE(layer->events.empty());

    layer->setTouchEnabled(true);
    touch(hostTouchesBegan, 3, 20, 10);
    touch(hostTouchesMoved, 3, 100, 50);
    touch(hostTouchesEnded, 3, 100, 50);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 3", "moved 3", "ended 3"}));
    // Frame 200x100 pixels over a 100x100 design: x halves, y flips.
    ASSERT_EQ(layer->locations.size(), 2u);
    EXPECT_EQ(layer->locations[0], Vec2(10, 90));
    EXPECT_EQ(layer->locations[1], Vec2(50, 50));

    // Several fingers in one event; cancel reaches the claimer.
    layer->events.clear();
    const int ids[] = {1, 2};
    const float xs[] = {0, 200}, ys[] = {0, 100};
    hostTouchesBegan(2, ids, xs, ys);
    hostTouchesCancelled(2, ids, nullptr, nullptr);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 1", "began 2", "cancelled 1", "cancelled 2"}));

    // Bad input is ignored.
    hostTouchesBegan(-1, ids, xs, ys);
    hostTouchesBegan(2, nullptr, xs, ys);
    hostTouchesMoved(1, ids, nullptr, ys);
    touch(hostTouchesEnded, 99, 1, 1);  // unknown finger
    EXPECT_EQ(layer->events.size(), 4u);
}

TEST_F(HostEntriesTest, LayersChooseTheirPriorityAndSwallowing) {
    layer->setTouchEnabled(true);
    auto top = makeRef<SwallowingLayer>();
    top->init();
    top->setTouchEnabled(true);
    Director::getInstance()->getRunningScene()->addChild(top);
    touch(hostTouchesBegan, 1, 5, 5);
    touch(hostTouchesEnded, 1, 5, 5);
    EXPECT_EQ(top->events, (std::vector<std::string>{"began 1", "ended 1"}));
    EXPECT_TRUE(layer->events.empty());

    // Not claimed by the swallowing layer: the default layer sees it.
    top->claim = false;
    touch(hostTouchesBegan, 2, 5, 5);
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 2"}));
    top->removeFromParent();
}

TEST_F(HostEntriesTest, LayerOffTheStageGetsNoTouches) {
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    touch(hostTouchesBegan, 1, 5, 5);
    EXPECT_TRUE(layer->events.empty());
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->hasHandler(layer.get()));
}

TEST_F(HostEntriesTest, BackKeyReachesOnlyAKeypadEnabledLayer) {
    hostBackKey();
    EXPECT_EQ(layer->backs, 0);
    layer->setKeypadEnabled(true);
    hostBackKey();
    EXPECT_EQ(layer->backs, 1);
    layer->setKeypadEnabled(false);
    hostBackKey();
    EXPECT_EQ(layer->backs, 1);

    // Enabled before entering: registered when it enters, dropped when it leaves.
    auto other = makeRef<TouchLayer>();
    other->init();
    other->setKeypadEnabled(true);
    hostBackKey();
    EXPECT_EQ(other->backs, 0);
    Director::getInstance()->getRunningScene()->addChild(other);
    hostBackKey();
    other->removeFromParent();
    hostBackKey();
    EXPECT_EQ(other->backs, 1);
}

TEST_F(HostEntriesTest, PauseAndResumeReachTheApplication) {
    std::vector<std::string> posted;
    int observer = 0;
    auto* nc = NotificationCenter::getInstance();
    nc->addObserver(&observer, "event_come_to_background", [&](Ref*) { posted.push_back("background"); });
    nc->addObserver(&observer, "event_come_to_foreground", [&](Ref*) { posted.push_back("foreground"); });
    hostPause();  // no application yet: only the engine's notification
    {
        RecordingApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_TRUE(app.run());
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.launches, 1);
        hostPause();
        hostResume();
        EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"background", "background"}));
    nc->removeAllObservers(&observer);
}

// Before the host ends the process: a save whose completion writes a second
// file is waited for to the end; work that never finishes is given up on.
TEST_F(HostEntriesTest, FinishingBackgroundWorkWaitsForChainedWorkAndIsBounded) {
    WorkQueue queue("finish-test");
    std::vector<std::string> done;
    queue.post([] {}, [&] {
        done.push_back("first");
        queue.post([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
                   [&] { done.push_back("second"); });
    });
    EXPECT_TRUE(hostFinishBackgroundWork(10000));
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));

    std::atomic<bool> release{false};
    queue.post([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_FALSE(hostFinishBackgroundWork(30));
    release = true;
    EXPECT_TRUE(hostFinishBackgroundWork(10000));
}

TEST_F(HostEntriesTest, RenderTexturesSurviveALostContext) {
    auto rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    auto rect = RectNode::create(Size(4, 8), Color4B(255, 0, 0, 255));
    rect->visit();
    rt->end();

    std::vector<std::string> posted;
    int observer = 0;
    NotificationCenter::getInstance()->addObserver(&observer, "event_come_to_foreground",
                                                   [&](Ref*) { posted.push_back("foreground"); });
    hostPause();
    ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
    hostGLContextRecreated();
    EXPECT_EQ(posted, (std::vector<std::string>{"foreground"}));
    NotificationCenter::getInstance()->removeAllObservers(&observer);

    std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(px[7 * 4 + 3], 0);
    // The scene still draws with the rebuilt shaders.
    hostFrame(1.f / 60);
    auto again = RenderTexture::create(8, 8);
    again->beginWithClear(0, 0, 0, 0);
    rect->visit();
    again->end();
    px = again->getFrameBuffer()->readPixels();
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
}
