// The action manager through the node's hooks: stopping (all, one, by tag),
// counting, pausing with the node's scheduling, the stage lifecycle, and
// changes made from inside running actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "unit/ActionStage.h"

using namespace engine;

namespace {

class ActionManagerTest : public ActionStage {
protected:
    // Hides the stage's own frames() to give a default step of a quarter second, so four frames
    // make one second and a one-second move of 100 goes 25 a frame. Quarters are exact in binary,
    // which lets the tests compare floats for equality.
    static void frames(int n, float dt = 0.25f) { ActionStage::frames(n, dt); }
    // Returned as a RefPtr, so the action stays alive until runAction() has been given it.
    static RefPtr<Action> tagged(int tag, float seconds = 1.f) {
        RefPtr<Action> a = MoveBy::create(seconds, Vec2(4, 0));
        a->setTag(tag);
        return a;
    }
};

}  // namespace

// Each case starts actions tagged 1, 2 and 3 on the same node, applies one way of stopping and
// checks both the count and which tags can still be found. `second` is the action tagged 2, so the
// case "one" must leave 1 and 3.
TEST_F(ActionManagerTest, StoppingAllOneOrByTagLeavesTheRestRunning) {
    struct Case {
        const char* name;
        void (*stop)(Node&, Action* second);
        size_t left;
        std::vector<int> tagsLeft;
    };
    const Case cases[] = {
        {"all", [](Node& n, Action*) { n.stopAllActions(); }, 0, {}},
        {"one", [](Node& n, Action* second) { n.stopAction(second); }, 2, {1, 3}},
        {"by tag", [](Node& n, Action*) { n.stopActionByTag(3); }, 2, {1, 2}},
        {"unknown tag", [](Node& n, Action*) { n.stopActionByTag(9); }, 3, {1, 2, 3}},
        {"an action of another node", [](Node& n, Action*) {
             auto other = Node::create();
             auto theirs = other->runAction(MoveBy::create(1.f, Vec2(1, 1)));
             // The action is running, but on `other`; asking this node to stop it must not touch
             // the node's own three.
             n.stopAction(theirs);
         }, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node_->runAction(tagged(1));
        Action* second = node_->runAction(tagged(2));
        node_->runAction(tagged(3));
        EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
        c.stop(*node_, second);
        EXPECT_EQ(node_->getNumberOfRunningActions(), c.left);
        for (int tag : {1, 2, 3}) {
            bool expected = std::find(c.tagsLeft.begin(), c.tagsLeft.end(), tag) != c.tagsLeft.end();
            EXPECT_EQ(node_->getActionByTag(tag) != nullptr, expected) << "tag " << tag;
        }
        // The node is shared by all cases, so leftovers would spoil the next case's count of 3.
        node_->stopAllActions();
    }
}

TEST_F(ActionManagerTest, StoppedActionNoLongerMovesTheNodeAndCanRunAgain) {
    node_->setPosition(0, 0);
    Action* move = node_->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    // Holds the action across the stop, so that `move` can still be read and run again even if the
    // manager lets go of it.
    RefPtr<Action> keep(move);
    frames(1);
    node_->stopAction(move);
    EXPECT_FALSE(move->isRunning());
    frames(4);
    // One frame of four moved the node by 25; the four frames after the stop add nothing. The
    // second run then goes the full 100 from there, to 125.
    EXPECT_EQ(node_->getPositionX(), 25.f);
    node_->runAction(move);  // starts afresh from where the node is
    frames(4);
    EXPECT_EQ(node_->getPositionX(), 125.f);
}

// The second runAction() has to be refused with a log message, leaving the action's target as it
// was. A null action is ignored too, so the first node's count stays at 1.
TEST_F(ActionManagerTest, ARunningActionIsNotTakenByASecondNode) {
    ScopedLogCapture log;
    auto other = Node::create();
    root_->addChild(other);
    auto move = MoveBy::create(1.f, Vec2(100, 0));
    node_->runAction(move);
    other->runAction(move);
    EXPECT_TRUE(log.contains("already running"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), node_.get());
    node_->runAction(static_cast<Action*>(nullptr));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, PausedNodeHoldsItsActionsAndGoesOnWhereItStopped) {
    node_->setPosition(0, 0);
    int calls = 0;
    node_->runAction(MoveTo::create(1.f, Vec2(100, 0)));
    node_->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
    frames(1);
    node_->pauseSchedulerAndActions();
    // Five seconds, long enough to finish the move and fire the call-back many times if the pause
    // did not hold.
    frames(20);
    EXPECT_EQ(node_->getPositionX(), 25.f);
    EXPECT_EQ(calls, 0);
    // Actions started while paused wait as well.
    node_->runAction(FadeTo::create(0.25f, 0));
    // Twice the length of the fade, so an opacity still at 255 shows that it has not begun.
    frames(2);
    EXPECT_EQ(node_->getOpacity(), 255);
    node_->resumeSchedulerAndActions();
    frames(1);
    // Half a second has now counted in all: the move is at 50, the delay of 0.5 has just run out
    // for the first call, and the quarter-second fade is complete.
    EXPECT_EQ(node_->getPositionX(), 50.f);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(calls, 1);
}

// The pause belongs to the node and not to the actions it had. The second move would end within
// one frame, so x staying at 0 after two shows that emptying the list did not lift the pause.
TEST_F(ActionManagerTest, PauseSurvivesStoppingAllActions) {
    node_->pauseSchedulerAndActions();
    node_->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    node_->stopAllActions();
    node_->setPosition(0, 0);
    node_->runAction(MoveBy::create(0.25f, Vec2(10, 0)));
    frames(2);
    EXPECT_EQ(node_->getPositionX(), 0.f);
}

// Only frames spent on the stage count: x goes 0, 25, 25, 50 while the child is off, on, off and
// on again. Removal without clean-up keeps the action and its elapsed time; removal with clean-up
// drops it.
TEST_F(ActionManagerTest, ActionsWaitOffStageAndStopWithCleanup) {
    auto child = Node::create();
    child->setPosition(0, 0);
    child->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    frames(2);
    EXPECT_EQ(child->getPositionX(), 0.f);  // not on the stage yet
    root_->addChild(child);
    frames(1);
    EXPECT_EQ(child->getPositionX(), 25.f);
    root_->removeChild(child, false);  // off the stage: held
    frames(2);
    EXPECT_EQ(child->getPositionX(), 25.f);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    root_->addChild(child);
    frames(1);
    EXPECT_EQ(child->getPositionX(), 50.f);
    root_->removeChild(child, true);  // clean-up stops them
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

// The kid is never removed itself and still hangs under `parent`, so its action can only have been
// stopped by clean-up walking down the tree.
TEST_F(ActionManagerTest, CleanupStopsTheActionsOfTheWholeSubtree) {
    auto parent = Node::create();
    auto kid = Node::create();
    parent->addChild(kid);
    root_->addChild(parent);
    parent->runAction(MoveBy::create(1.f, Vec2(1, 0)));
    kid->runAction(MoveBy::create(1.f, Vec2(1, 0)));
    root_->removeChild(parent);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(kid->getNumberOfRunningActions(), 0u);
}

// The call-backs take no time, so the whole sequence would run in the first frame. Stopping from
// the second one must keep the third from being called although the sequence is in the middle of
// its step.
TEST_F(ActionManagerTest, StoppingFromACallBackEndsTheSequenceThere) {
    std::vector<std::string> log;
    node_->runAction(Sequence::create({
        CallFunc::create([&] { log.push_back("first"); }),
        CallFuncN::create([&](Node* n) {
            log.push_back("stop");
            n->stopAllActions();
        }),
        CallFunc::create([&] { log.push_back("never"); }),
    }));
    // Due at 0.1 s, inside the first frame of 0.25 s, but started after the sequence above, so it
    // is stopped before its first step.
    node_->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("other"); })}));
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "stop"}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallBackThatRestartsItsOwnSequenceDoesNotRunItTwiceAtOnce) {
    int starts = 0;
    RefPtr<Sequence> seq;
    // The lambda captures `seq` by reference because the pointer is still null when the lambda is
    // made; a copy would stay null.
    seq = Sequence::create({CallFuncN::create([&](Node* n) {
                                ++starts;
                                // Only the first call restarts the sequence; otherwise each run
                                // would start another and the count would tell nothing.
                                if (starts == 1) {
                                    n->stopAllActions();
                                    n->runAction(seq);
                                }
                            }),
                            CallFunc::create([] {})});
    node_->runAction(seq);
    frames(1);
    EXPECT_EQ(starts, 1);  // the restarted copy first steps in the next frame
    frames(1);
    EXPECT_EQ(starts, 2);
    seq.reset();
}

// Covers both a node whose actions are being stepped and one that has none yet: neither may get
// its new action stepped in the frame that adds it. In the next frame they run in the order they
// were added.
TEST_F(ActionManagerTest, ActionsAddedFromACallBackFirstStepInTheNextFrame) {
    std::vector<std::string> log;
    auto other = Node::create();
    root_->addChild(other);
    node_->runAction(CallFunc::create([&] {
        log.push_back("a");
        node_->runAction(CallFunc::create([&] { log.push_back("same node"); }));
        other->runAction(CallFunc::create([&] { log.push_back("other node"); }));
    }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "same node", "other node"}));
}

// `later` starts its action second, so the call-back on `node_` comes first in the frame and stops
// it before any step. Had the action stepped even once, the count would be 1.
TEST_F(ActionManagerTest, ACallBackMayStopAnotherNodesActionsThisFrame) {
    int otherSteps = 0;
    auto later = Node::create();
    root_->addChild(later);
    node_->runAction(CallFunc::create([&] { later->stopAllActions(); }));
    later->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++otherSteps; })})));
    frames(3);
    EXPECT_EQ(otherSteps, 0);
}

// Two actions run on the victim, so the manager has to cope with a whole set going away while it
// is stepping through the frame.
TEST_F(ActionManagerTest, DestroyingANodeDropsItsActionsEvenMidFrame) {
    bool destroyedInCallback = false;
    {
        auto victim = Node::create();
        root_->addChild(victim);
        victim->runAction(MoveBy::create(5.f, Vec2(1, 0)));
        victim->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1, 0))));
        // The first node's call-back removes the victim, whose actions come
        // later in the same frame.
        node_->runAction(CallFunc::create([&, raw = victim.get()] {
            raw->removeFromParent();
            destroyedInCallback = true;
        }));
    }
    // Counted while the victim is still in the scene, so that its destruction shows as a drop.
    long before = Ref::liveCount();
    frames(3);
    EXPECT_TRUE(destroyedInCallback);
    EXPECT_LT(Ref::liveCount(), before);
}

TEST_F(ActionManagerTest, ActionsRunBeforeTheNodesOwnUpdateInTheSameFrame) {
    struct Watcher : Node {
        std::vector<float> seen;
        void update(float) override { seen.push_back(getPositionX()); }
    };
    auto w = makeRef<Watcher>();
    root_->addChild(w);
    // Scheduled before the action is started, so the order seen below cannot come from which was
    // registered first.
    w->scheduleUpdate();
    w->setPosition(0, 0);
    w->runAction(MoveTo::create(0.5f, Vec2(100, 0)));
    frames(2);
    // The move covers 50 a frame. An update that ran ahead of the actions would see 0 and 50
    // instead.
    EXPECT_EQ(w->seen, (std::vector<float>{50.f, 100.f}));
}

TEST_F(ActionManagerTest, DirectorResetWithRunningActionsLeavesNothingBehind) {
    // Creates the director before counting, so that objects made along with it are part of
    // `before`.
    Director::getInstance();
    const long before = Ref::liveCount();
    auto survivor = Node::create();
    root_->addChild(survivor);
    survivor->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(1, 0))));
    frames(1);
    EXPECT_EQ(Ref::liveCount(), before + 3);  // the node and its two actions
    Director::resetForTesting();
    // A new director is made before counting again, to compare like with like: both counts include
    // one.
    Director::getInstance();
    // The running actions went with the old director; only the node is left.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    // The node outlives the old director; destroying it must not reach back.
    survivor->removeFromParent();
    // Drops the last reference after the parent has let go, so the node is destroyed here, under a
    // director that never ran its actions.
    survivor.reset();
    frames(1);
    EXPECT_EQ(Ref::liveCount(), before);
}
