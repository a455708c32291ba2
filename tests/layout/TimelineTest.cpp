// Playing timelines with a fixed dt: tweens, keyframe values, base values,
// sounds, the finished delegate, chaining, stretching, start by visibility
// and moving a one-node motion onto another node.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "layout/LayoutFixture.h"

using namespace engine;
using layouttest::LayoutFixture;

namespace {

// One entry for each call of the play hook, in call order, so the tests can check which sound
// played, how often and how loud.
struct Played {
    std::string file;
    float gain;
};

class TimelineTest : public LayoutFixture {
protected:
    // The hook is set on the class, not on one manager, because no manager exists yet. It has to
    // be in place before a test reads a file: preload is called during the read, and a hook set
    // later would miss it.
    void SetUp() override {
        LayoutFixture::SetUp();
        TimelineSoundHook hook;
        hook.preload = [this](const std::string& f) { preloaded.push_back(f); };
        hook.play = [this](const std::string& f, float gain) { played.push_back({f, gain}); };
        TimelineManager::setSoundHook(hook);
    }

    // timelines.ccbi on the stage; "n" is the plain node, "s" the sprite.
    void load() {
        // Leaves the file's auto-play timeline "idle" running, so a later runTimeline replaces it.
        // As read, n stands at (5, 5) with opacity 100 and rotation 10; the tween and base value
        // checks count on these numbers.
        root = read("timelines.ccbi");
        ASSERT_TRUE(root);
        enterStage(root.get());
        manager = LayoutReader::timelineManagerOf(root.get());
        ASSERT_NE(manager, nullptr);
        n = root->getChildByTag(2);
        // The cast gives null when the node with tag 1 is no Sprite, and the check below then
        // stops the load.
        s = dynamic_cast<Sprite*>(root->getChildByTag(1));
        ASSERT_TRUE(n && s);
    }

    std::vector<std::string> preloaded;
    std::vector<Played> played;
    // Holds the reference that keeps the tree alive. The manager, n and s below are plain pointers
    // into that tree and must not be used once root is reset.
    RefPtr<Node> root;
    TimelineManager* manager = nullptr;
    Node* n = nullptr;
    Sprite* s = nullptr;
};

class RecordingDelegate : public TimelineDelegate {
public:
    // The name is copied into a string before onFinish runs, so it is still there when onFinish
    // destroys the tree and the manager with it.
    void completedAnimationSequenceNamed(const char* name) override {
        names.push_back(name);
        if (onFinish) onFinish();
    }
    std::vector<std::string> names;
    // Optional: when empty, the delegate only records. A test sets it to act from inside the
    // manager's own notification.
    std::function<void()> onFinish;
};

// Resolves "half" into a call-back that records when it ran, "end" into a
// move of the node the timeline runs on, anything else into nothing.
class CallbackOwner : public Ref, public LayoutSelectorResolver {
public:
    RefPtr<Action> resolveCallbackSelector(Ref* target, const std::string& name) override {
        // Recorded before the name is looked at, so names that resolve to nothing are listed too.
        asked.emplace_back(target, name);
        // Stores the timeline's time at the moment of the call rather than a plain count, so the
        // test can tell when it ran. The -1 marks a call made before the test has set the manager.
        if (name == "half") return CallFunc::create([this] { ranAt.push_back(manager ? manager->getElapsed() : -1.f); });
        if (name == "end") return MoveBy::create(0.25f, Vec2(0, 8));
        return nullptr;
    }
    std::vector<std::pair<Ref*, std::string>> asked;
    std::vector<float> ranAt;
    // Set by the test after the read, since the selectors are resolved while the file is still
    // being read and its manager cannot be fetched until the read returns.
    TimelineManager* manager = nullptr;
};

}  // namespace

TEST_F(TimelineTest, CallbackKeyframeRunsTheResolvedActionAtItsTime) {
    auto owner = makeRef<CallbackOwner>();
    root = read("timelines.ccbi", owner.get());
    ASSERT_TRUE(root);
    enterStage(root.get());
    manager = LayoutReader::timelineManagerOf(root.get());
    owner->manager = manager;
    // Asked once each, when the file is read, with the target the file names.
    ASSERT_EQ(owner->asked.size(), 2u);
    // The casts to Ref* give make_pair the same pair type as the stored entries; without them the
    // two sides would hold different pointer types.
    EXPECT_EQ(owner->asked[0], std::make_pair(static_cast<Ref*>(root.get()), std::string("half")));
    EXPECT_EQ(owner->asked[1], std::make_pair(static_cast<Ref*>(owner.get()), std::string("end")));

    manager->runTimeline("move");
    // Three steps reach 0.375, still short of the keyframe at 0.5. Steps of 0.125 add up without
    // rounding in a float, which is why the next check can compare with exactly 0.5.
    step(3, 0.125f);
    EXPECT_TRUE(owner->ranAt.empty());
    step(1, 0.125f);
    EXPECT_EQ(owner->ranAt, (std::vector<float>{0.5f}));
    // The action that takes time runs on the timeline's node after the end.
    step(4, 0.125f);
    // The timeline has now reached its end at 1.0 and the MoveBy has not moved anything yet. Its
    // 0.25 s are the two steps that follow, which lift the root by the full 8.
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    step(2, 0.125f);
    EXPECT_EQ(root->getPosition(), Vec2(0, 8));
    // A second run runs a fresh copy again.
    manager->runTimeline("move");
    // Again four steps to 0.5, so the second entry comes from the second run.
    step(4, 0.125f);
    EXPECT_EQ(owner->ranAt.size(), 2u);
}

TEST_F(TimelineTest, AutoPlayTimelineRunsWhenTheFileIsRead) {
    load();
    EXPECT_EQ(manager->getTimelineNames(), (std::vector<std::string>{"move", "spin", "idle"}));
    EXPECT_EQ(manager->getAutoPlayTimelineName(), "idle");
    // No runTimeline call was made: reading the file is enough to start it.
    EXPECT_EQ(manager->getRunningTimelineName(), "idle");
    step(2, 0.25f);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 2.f);
}

TEST_F(TimelineTest, TweenZeroJumpsToTheFirstKeyframes) {
    load();
    // With a tween of 0 the first keyframes are applied inside the call. Position and opacity are
    // checked before any step, and have already left (5, 5) and 100.
    ASSERT_TRUE(manager->runTimeline("move", 0.f));
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getOpacity(), 255);
    step(2, 0.25f);
    // x grows by 100 a second from 0, so 0.5 s gives 50. Other tests use the same track: 25 at
    // 0.25 s and 75 at 0.75 s.
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
    // An "instant" keyframe holds its value until the next one.
    EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(TimelineTest, TweenMovesFromTheCurrentValuesFirst) {
    load();
    ASSERT_TRUE(manager->runTimeline("move", 0.5f));
    // Starting with a tween changes nothing by itself; the way from (5, 5) to the first keyframe
    // at (0, 0) begins with the next step.
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    step(1, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(2.5f, 2.5f));
    EXPECT_EQ(n->getOpacity(), 178);  // 100 -> 255, half way, rounded
    step(1, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    // The tween does not count as timeline time. After its 0.5 s the timeline stands at 0, and the
    // next 0.5 s bring x to 50, just as without a tween.
    EXPECT_FLOAT_EQ(manager->getElapsed(), 0.f);
    step(2, 0.25f);
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
    // The list was not cleared beforehand, so a count of one also shows that no sound was played
    // by the read or during the tween.
    EXPECT_TRUE(played.size() == 1 && played[0].file == "sound/a.mp3");
}

TEST_F(TimelineTest, SoundKeyframesArePreloadedAtReadAndPlayedAtTheirTime) {
    load();
    // Both sounds are asked for during the read, before the timeline that plays "sound/a.mp3" has
    // been started.
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sound/a.mp3", "sound/idle.mp3"}));
    // Drops whatever the load may have played, so the counts below belong to "move" alone.
    played.clear();
    ASSERT_TRUE(manager->runTimeline("move"));
    // The sound sits at 0.25: one step of 0.125 is too early, the second lands exactly on it.
    step(1, 0.125f);
    EXPECT_TRUE(played.empty());
    step(1, 0.125f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].file, "sound/a.mp3");
    EXPECT_FLOAT_EQ(played[0].gain, 0.5f);
    // Runs on to 0.75, well past the keyframe but short of the end at 1.0, so no new run can begin
    // and play it again.
    step(4, 0.125f);
    EXPECT_EQ(played.size(), 1u);  // once per run
}

TEST_F(TimelineTest, FinishedDelegateIsToldAndTheChainedTimelineFollows) {
    load();
    RecordingDelegate delegate;
    manager->setDelegate(&delegate);
    ASSERT_TRUE(manager->runTimeline("move"));
    // Seven steps give 0.875 of a length of 1.0. The eighth reaches the end, and in that same step
    // the delegate is told and "spin" starts.
    step(7, 0.125f);
    EXPECT_TRUE(delegate.names.empty());
    step(1, 0.125f);
    EXPECT_EQ(delegate.names, (std::vector<std::string>{"move"}));
    EXPECT_EQ(manager->getRunningTimelineName(), "spin");
    // "spin" lasts 0.5, which is four steps. Nothing is chained to it, so the running name becomes
    // empty and further steps report nothing.
    step(4, 0.125f);
    EXPECT_EQ(delegate.names, (std::vector<std::string>{"move", "spin"}));
    EXPECT_EQ(manager->getRunningTimelineName(), "");
    step(4, 0.125f);
    EXPECT_EQ(delegate.names.size(), 2u);
}

TEST_F(TimelineTest, DelegateMayStartAnotherTimelineInsteadOfTheChainedOne) {
    load();
    RecordingDelegate delegate;
    // Starts a timeline from within the notification. "move" has "spin" chained to it, so the
    // manager must notice the new run and not start "spin" over it.
    delegate.onFinish = [&] { manager->runTimeline("idle"); };
    manager->setDelegate(&delegate);
    manager->runTimeline("move");
    step(8, 0.125f);
    EXPECT_EQ(manager->getRunningTimelineName(), "idle");
}

TEST_F(TimelineTest, DelegateMayDropTheLastReferenceToTheTree) {
    load();
    RecordingDelegate delegate;
    // Destroys the tree while the manager is still inside its call to the delegate. The node
    // leaves the stage before the reference goes, and from here on manager, n and s are invalid.
    delegate.onFinish = [&] {
        root->onExit();
        root.reset();
    };
    manager->setDelegate(&delegate);
    manager->runTimeline("spin");
    // "spin" ends after four steps; the other two check that stepping goes on without the
    // destroyed tree.
    step(6, 0.125f);
    EXPECT_EQ(delegate.names, (std::vector<std::string>{"spin"}));
    EXPECT_FALSE(root);
}

TEST_F(TimelineTest, KeyframeValuesOfEveryTrackKind) {
    load();
    // Kept for comparison: the first picture keyframe of "spin" shows this same texture, the next
    // one a different one.
    Texture2D* red = s->getTexture();
    ASSERT_TRUE(manager->runTimeline("spin"));
    EXPECT_EQ(s->getTexture(), red);
    EXPECT_EQ(s->getColor(), Color3B(0, 0, 0));
    step(1, 0.25f);
    EXPECT_NE(s->getTexture(), red);
    // The two pictures differ in size, so this shows that the sprite took the new picture's size
    // along with its texture.
    EXPECT_EQ(s->getContentSize(), Size(2, 6));  // the blue picture
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getColor(), Color3B(100, 50, 25));
    // "out" with rate 2 at half time: sqrt(0.5) of the way.
    EXPECT_NEAR(n->getRotation(), 90.f * 0.70710678f, 1e-3f);
    // At 0.5 the eased rotation reaches its full 90, up from about 63.64 at half time, and the
    // sprite is switched off.
    step(1, 0.25f);
    EXPECT_FALSE(s->isVisible());
    EXPECT_FLOAT_EQ(n->getRotation(), 90.f);
}

TEST_F(TimelineTest, PropertiesOfOtherTimelinesReturnToTheirBaseValues) {
    load();
    manager->runTimeline("move");
    step(3, 0.25f);
    // Makes sure n really was moved away; otherwise the return to (5, 5) would prove nothing.
    ASSERT_EQ(n->getPosition(), Vec2(75, 0));
    manager->runTimeline("spin");
    // "spin" does not animate n's position or opacity: they are as read.
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    // No step lies between runTimeline and these checks: the base values are restored by the call
    // itself.
    EXPECT_EQ(n->getOpacity(), 100);
    // ... and "idle" puts n's rotation back, which "spin" changed.
    step(2, 0.25f);
    manager->runTimeline("idle");
    // "spin" had run its whole 0.5 s and left the rotation at 90, so 10 can only be the value from
    // the file.
    EXPECT_FLOAT_EQ(n->getRotation(), 10.f);
}

TEST_F(TimelineTest, StoppedTimelinesDoNotMove) {
    load();
    manager->runTimeline("move");
    step(1, 0.25f);
    manager->stopAllTimelines();
    EXPECT_EQ(manager->getRunningTimelineName(), "");
    step(4, 0.25f);
    // Stopping freezes n where it was after 0.25 s. It neither returns to the base position (5, 5)
    // nor runs on to later keyframes.
    EXPECT_EQ(n->getPosition(), Vec2(25, 0));
}

TEST_F(TimelineTest, UnknownTimelineIsRefused) {
    load();
    // Created after the load, so it holds only what the refused calls log.
    ScopedLogCapture log;
    EXPECT_FALSE(manager->runTimeline("nope"));
    EXPECT_FALSE(manager->runTimeline(99));
    EXPECT_TRUE(log.contains("no timeline named 'nope'"));
    // A refused call must leave the running timeline alone; "idle" was started by the read.
    EXPECT_EQ(manager->getRunningTimelineName(), "idle");
}

TEST_F(TimelineTest, StretchMultipliesEveryTime) {
    load();
    manager->stretch(2.f);
    // The length doubles from 1 to 2. findTimeline shows the stored data, the steps below show
    // that playing follows it.
    EXPECT_FLOAT_EQ(manager->findTimeline("move")->length, 2.f);
    played.clear();
    manager->runTimeline("move");
    step(3, 0.125f);
    EXPECT_TRUE(played.empty());  // the sound moved from 0.25 to 0.5
    step(1, 0.125f);
    EXPECT_EQ(played.size(), 1u);
    step(4, 0.125f);
    // Eight steps make 1.0, now only half of the timeline, so x is 50. Unstretched, the timeline
    // would have ended here.
    EXPECT_EQ(n->getPosition(), Vec2(50, 0));
}

TEST_F(TimelineTest, SubFilesTakeTheirTimelineNameAndStretchFactor) {
    // Has to exist before the read, because the message about the timeline 'nope' is logged while
    // the sub-files are loaded.
    ScopedLogCapture log;
    RefPtr<Node> root = read("sub_files.ccbi");
    ASSERT_TRUE(root);
    enterStage(root.get());
    // The tagged node only wraps the embedded file, whose root is its first child. Gives null when
    // the tag is missing or the wrapper is empty, so the caller can assert on it.
    auto embeddedOf = [&](int tag) {
        Node* sub = root->getChildByTag(tag);
        return sub && !sub->getChildren().empty() ? sub->getChildren().front().get() : nullptr;
    };
    Node* named = embeddedOf(2);
    ASSERT_NE(named, nullptr);
    TimelineManager* m = LayoutReader::timelineManagerOf(named);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getAutoPlayTimelineName(), "other");
    EXPECT_EQ(m->getRunningTimelineName(), "other");
    EXPECT_FLOAT_EQ(m->findTimeline("other")->length, 2.f);
    step(4, 0.25f);
    EXPECT_EQ(named->getChildByTag(1)->getOpacity(), 100);  // half of 200 after 1 s of 2

    // The sub-file node, found by its tag, runs the embedded file's timelines.
    EXPECT_EQ(LayoutReader::timelineManagerOf(root->getChildByTag(2)), m);
    EXPECT_TRUE(LayoutReader::timelineManagerOf(root->getChildByTag(2))->runTimeline("twinkle"));
    EXPECT_EQ(m->getRunningTimelineName(), "twinkle");

    EXPECT_TRUE(log.contains("Unexpected timeline Name 'nope'!"));
    TimelineManager* keeps = LayoutReader::timelineManagerOf(embeddedOf(3));
    ASSERT_NE(keeps, nullptr);
    // The name 'nope' is unknown, so this sub-file stays with the auto-play timeline its own file
    // names.
    EXPECT_EQ(keeps->getAutoPlayTimelineName(), "twinkle");
}

TEST_F(TimelineTest, VisibilityStartedSubFileAnimatesOnlyWhileShown) {
    RefPtr<Node> root = read("sub_files.ccbi");
    ASSERT_TRUE(root);
    enterStage(root.get());
    Node* sub = root->getChildByTag(1);
    ASSERT_TRUE(sub && !sub->getChildren().empty());
    Node* embedded = sub->getChildren().front().get();
    Node* star = embedded->getChildByTag(1);
    TimelineManager* m = LayoutReader::timelineManagerOf(embedded);
    ASSERT_NE(m, nullptr);

    // Hidden at load: nothing runs; one shown at load runs at once.
    EXPECT_EQ(m->getRunningTimelineName(), "");
    Node* shown = root->getChildByTag(4)->getChildren().front().get();
    EXPECT_EQ(LayoutReader::timelineManagerOf(shown)->getRunningTimelineName(), "twinkle");
    step(2, 0.25f);
    // The star has not turned although 0.5 s went by, so the hidden sub-file's timeline did not
    // run on unseen.
    EXPECT_FLOAT_EQ(star->getRotation(), 0.f);

    sub->setVisible(true);
    EXPECT_EQ(m->getRunningTimelineName(), "twinkle");
    step(1, 0.25f);
    // The star turns 360 degrees a second: 0.25 s gives 90.
    EXPECT_FLOAT_EQ(star->getRotation(), 90.f);
    // Showing what is shown changes nothing.
    sub->setVisible(true);
    embedded->setVisible(true);
    step(1, 0.25f);
    // 180 means the run simply went on. Had either call restarted it, the angle would be 90 again.
    EXPECT_FLOAT_EQ(star->getRotation(), 180.f);

    // Hiding either node stops it.
    embedded->setVisible(false);
    EXPECT_EQ(m->getRunningTimelineName(), "");
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(star->getRotation(), 180.f);

    // Shown again: from the start.
    embedded->setVisible(true);
    // Checked without a step: showing the node puts the star back from 180 to 0 at once.
    EXPECT_FLOAT_EQ(star->getRotation(), 0.f);
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(star->getRotation(), 90.f);
}

TEST_F(TimelineTest, MotionMovesOntoAnotherNode) {
    struct Case {
        const char* file;
        const char* timeline;
        // What moveOnto is expected to return: 3 or 4 for a motion that was moved, a negative
        // constant for a refusal. The loop below relies on that sign.
        int answer;
    };
    const Case cases[] = {
        {"motion_one.ccbi", "", 4},  // the auto-play timeline
        {"motion_one.ccbi", "wave", 3},
        {"motion_one.ccbi", "nope", TimelineManager::kMotionNoSuchTimeline},
        {"motion_two.ccbi", "wave", TimelineManager::kMotionNotOneNode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.timeline);
        ScopedLogCapture log;
        RefPtr<Node> target = Node::create();
        // Values that the motions do not produce at the time checked, so it is plain which
        // property was animated and which was left alone.
        target->setRotation(33.f);
        target->setScale(7.f);
        enterStage(target.get());
        RefPtr<Node> motion = read(c.file);
        ASSERT_TRUE(motion);
        TimelineManager* m = LayoutReader::timelineManagerOf(motion.get());
        ASSERT_NE(m, nullptr);
        // Strips the motion's node before the move. "motion_two.ccbi" is still refused as not one
        // node, even though its children are gone by then.
        motion->unscheduleAllSelectors();
        motion->removeAllChildren();
        EXPECT_EQ(m->moveOnto(target.get(), c.timeline), c.answer);
        if (c.answer == TimelineManager::kMotionNotOneNode) {
            EXPECT_TRUE(log.contains("exactly one node"));
        }
        // After a refusal there is no motion to step.
        if (c.answer < 0) continue;
        // The motion lives with its new node, not with the file it came from.
        motion.reset();
        step(2, 0.25f);
        if (c.answer == 4) {
            EXPECT_FLOAT_EQ(target->getScaleX(), 1.f);
            EXPECT_FLOAT_EQ(target->getRotation(), 33.f);  // not animated: its own value
        } else {
            // "wave" turns the node and leaves its scale alone, the reverse of the auto-play
            // timeline above.
            EXPECT_FLOAT_EQ(target->getRotation(), 0.f);
            EXPECT_FLOAT_EQ(target->getScaleX(), 7.f);
        }
    }
}

TEST_F(TimelineTest, MotionRunsBesideTheTargetsOwnTimelinesAndReplacesAnEarlierMotion) {
    RefPtr<Node> star = read("star.ccbi");
    ASSERT_TRUE(star);
    enterStage(star.get());
    auto moveMotion = [&](const char* timeline) {
        RefPtr<Node> motion = read("motion_one.ccbi");
        EXPECT_TRUE(motion);
        // ASSERT_ macros return without a value and cannot be used in a lambda that returns an
        // int. The -9 matches neither expected answer, so the caller's ASSERT_EQ fails instead.
        if (!motion) return -9;
        motion->unscheduleAllSelectors();
        motion->removeAllChildren();
        // The local motion is released on return, so what runs afterwards is held by the star.
        return LayoutReader::timelineManagerOf(motion.get())->moveOnto(star.get(), timeline);
    };
    ASSERT_EQ(moveMotion("wave"), 3);
    step(1, 0.25f);
    // The star file's own timeline on the same root goes on.
    EXPECT_FLOAT_EQ(star->getChildByTag(1)->getRotation(), 90.f);
    EXPECT_FLOAT_EQ(star->getRotation(), -5.f);

    ASSERT_EQ(moveMotion("bounce"), 4);
    step(1, 0.25f);
    EXPECT_FLOAT_EQ(star->getChildByTag(1)->getRotation(), 180.f);
    EXPECT_FLOAT_EQ(star->getScaleX(), 0.75f);
    // "wave" stands at -5 after 0.25 s and would be back at 0 after 0.5 s. An unchanged -5 means
    // it was stopped where it was, not reset.
    EXPECT_FLOAT_EQ(star->getRotation(), -5.f);  // the first motion no longer moves it
}
