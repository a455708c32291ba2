// Actions driven by the director's frame: they advance in mainLoop, hold
// while the host has stopped the animation, and stop when their scene is
// replaced.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

class ActionsDirectorTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        d_ = Director::getInstance();
        d_->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth, testsupport::HeadlessGL::kSurfaceHeight);
    }
    void TearDown() override {
        Director::resetForTesting();
        GLTest::TearDown();
    }
    Director* d_ = nullptr;
};

}  // namespace

TEST_F(ActionsDirectorTest, FramesMoveTheNodeAndAStoppedAnimationHoldsIt) {
    auto scene = Scene::create();
    auto node = Node::create();
    scene->addChild(node);
    node->setPosition(0, 0);
    d_->runWithScene(scene.get());
    d_->mainLoop(0.f);  // the scene enters
    node->runAction(MoveTo::create(1.f, Vec2(100, 0)));
    d_->mainLoop(0.25f);
    EXPECT_EQ(node->getPositionX(), 25.f);
    d_->stopAnimation();  // the host went to the background
    for (int i = 0; i < 10; ++i) d_->mainLoop(0.25f);
    EXPECT_EQ(node->getPositionX(), 25.f);
    d_->startAnimation();
    for (int i = 0; i < 3; ++i) d_->mainLoop(0.25f);
    EXPECT_EQ(node->getPositionX(), 100.f);
}

TEST_F(ActionsDirectorTest, ReplacingTheSceneStopsItsActionsAndFreesIt) {
    auto first = Scene::create();
    int calls = 0;
    {
        auto node = Node::create();
        first->addChild(node);
        node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })})));
    }
    d_->runWithScene(first.get());
    d_->mainLoop(0.f);
    d_->mainLoop(0.25f);
    EXPECT_EQ(calls, 1);
    long before = Ref::liveCount();
    first.reset();
    d_->replaceScene(Scene::create().get());
    d_->mainLoop(0.25f);  // the switch comes after this frame's actions
    EXPECT_EQ(calls, 2);
    d_->mainLoop(0.25f);
    d_->mainLoop(0.25f);
    EXPECT_EQ(calls, 2);
    EXPECT_LT(Ref::liveCount(), before);
}
