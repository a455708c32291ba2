// Actions stepped with a fixed dt through the director's scheduler: end values
// of every interval action, sequences and spawns (nested, with time carried
// between steps), repeats, eases, instants and the property tween.
#include <gtest/gtest.h>

#include <functional>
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

// Puts actions on nodes, steps the scheduler by hand and checks property values, the number of
// running actions and the order in which call-backs fire. The fixture supplies root_, which is on
// stage, and node_ below it. Tests that need further nodes add them under root_ before stepping,
// because an action on a node off stage does not advance. Simulated time passes through frames(n,
// dt), so runAction alone finishes nothing. End values are mostly compared exactly, since an
// interval action must land on its target and not merely near it. The EaseCurves tests call the
// curve functions directly, without a stage.
class ActionsTest : public ActionStage {};

using Values = std::vector<float>;

// The readers flatten a property into floats, so that one table can hold them as the same
// std::function type and compare positions, angles and colours with one ==.
Values positionOf(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
Values scaleOf(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
Values rotationOf(const Node& n) { return {n.getRotation()}; }
// The cast is needed because a brace list refuses the narrowing conversion from a non-constant
// integer to float.
Values opacityOf(const Node& n) { return {static_cast<float>(n.getOpacity())}; }
Values colorOf(const Node& n) {
    return {static_cast<float>(n.getColor().r), static_cast<float>(n.getColor().g), static_cast<float>(n.getColor().b)};
}

// The size check comes first because the loop indexes both vectors by the length of got. A failing
// ASSERT leaves this helper but not the test that called it.
void expectNear(const Values& got, const Values& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << what << " [" << i << "]";
}

// Records names in the order the call-backs fire, with the frame number.
struct Journal {
    std::vector<std::string> entries;
    // Set by the test, usually as its own loop counter. Tests that leave it at 0 get "@0" on their
    // entries and strip the suffix before comparing.
    int frame = 0;
    // The call-back keeps a pointer to this Journal and reads frame when it fires, not when it is
    // made. The Journal must therefore outlive the frames in which the action can still fire; the
    // name is copied.
    RefPtr<CallFunc> mark(const std::string& name) {
        return CallFunc::create([this, name] { entries.push_back(name + "@" + std::to_string(frame)); });
    }
};

}  // namespace

// Runs the table's actions for three frames of 0.4 s, reaching 0.4, 0.8 and 1.2 s of a one-second
// action. Each case gets a new node, so no value or running action leaks from one case into the
// next.
TEST_F(ActionsTest, IntervalActionsPassTheirMiddleAndEndExactly) {
    // dt 0.4 over one second: t = 0.4 after the first frame, and the third
    // frame passes the end, which must land on the exact end value.
    struct Case {
        const char* name;
        std::function<void(Node&)> setup;
        std::function<RefPtr<Action>()> make;
        std::function<Values(const Node&)> read;
        Values middle;
        Values end;
    };
    // The middle values are start + 0.4 * change: "move to" gives 10 + 0.4 * 100 = 50 and 20 - 0.4
    // * 40 = 4. RotateTo takes the short way, so 350 to 10 is +20 degrees and passes 358, yet ends
    // on 10 and not 370. RotateBy does not wrap: 30 + 720 ends on 750. For the tint, green is 255
    // - 0.4 * 127 = 204.2, which the whole-number channel holds as 204.
    const Case cases[] = {
        {"move to", [](Node& n) { n.setPosition(10, 20); }, [] { return MoveTo::create(1.f, Vec2(110, -20)); },
         positionOf, {50, 4}, {110, -20}},
        {"move by", [](Node& n) { n.setPosition(0.1f, 0.2f); }, [] { return MoveBy::create(1.f, Vec2(0.2f, 0.7f)); },
         positionOf, {0.18f, 0.48f}, {0.1f + 0.2f, 0.2f + 0.7f}},
        {"scale to", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(1.f, 3.f); }, scaleOf,
         {1.8f, 1.8f}, {3, 3}},
        {"scale to x and y", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(1.f, 2.f, 0.5f); },
         scaleOf, {1.4f, 0.8f}, {2, 0.5f}},
        {"scale by", [](Node& n) { n.setScaleX(2); n.setScaleY(3); }, [] { return ScaleBy::create(1.f, 1.5f, 0.5f); },
         scaleOf, {2.4f, 2.4f}, {3, 1.5f}},
        {"rotate to across 0", [](Node& n) { n.setRotation(350); }, [] { return RotateTo::create(1.f, 10.f); },
         rotationOf, {358}, {10}},
        {"rotate to backwards", [](Node& n) { n.setRotation(10); }, [] { return RotateTo::create(1.f, 350.f); },
         rotationOf, {2}, {350}},
        {"rotate by two turns", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::create(1.f, 720.f); },
         rotationOf, {318}, {750}},
        {"fade to", [](Node& n) { n.setOpacity(255); }, [] { return FadeTo::create(1.f, 55); }, opacityOf, {175},
         {55}},
        {"fade in from 0", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1.f); }, opacityOf, {102},
         {255}},
        {"fade out from 200", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(1.f); }, opacityOf,
         {120}, {0}},
        {"tint to", [](Node& n) { n.setColor(Color3B(255, 255, 255)); },
         [] { return TintTo::create(1.f, 0, 128, 255); }, colorOf, {153, 204, 255}, {0, 128, 255}},
        {"delay changes nothing", [](Node& n) { n.setPosition(3, 4); }, [] { return DelayTime::create(1.f); },
         positionOf, {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Node::create();
        root_->addChild(n);
        c.setup(*n);
        n->runAction(c.make());
        frames(1, 0.4f);
        expectNear(c.read(*n), c.middle, "middle");
        frames(1, 0.4f);
        // At 0.8 s the action must still be running; this guards against one that ends a frame
        // early, which the end value alone would not reveal.
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        frames(1, 0.4f);
        // Exact comparison, unlike the middle: the frame to 1.2 s overshoots by 0.2 s, and the
        // action must neither extrapolate nor leave a rounding error behind.
        EXPECT_EQ(c.read(*n), c.end);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        root_->removeChild(n);
    }
}

// The frames column is the first frame whose summed time reaches the duration. With 1 s at 0.3 s,
// three frames give 0.9 s and the fourth gives 1.2 s, so the answer is 4.
TEST_F(ActionsTest, AnActionEndsOnTheFrameThatReachesItsDuration) {
    struct Case {
        float duration;
        float dt;
        int frames;
    } const cases[] = {
        {1.f, 1.f / 60.f, 60},  // the float sum of sixty steps rounds just short of 1
        {0.3f, 1.f / 60.f, 18},
        {1.f, 0.25f, 4},
        {1.f, 0.3f, 4},
        {0.f, 0.25f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.dt);
        auto n = Node::create();
        root_->addChild(n);
        n->runAction(MoveTo::create(c.duration, Vec2(100, 0)));
        // Stops one frame short to show the action still running there. For the zero duration this
        // steps no frame at all, so such an action also waits for its first frame instead of
        // finishing inside runAction.
        frames(c.frames - 1, c.dt);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        frames(1, c.dt);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(n->getPositionX(), 100.f);
        root_->removeChild(n);
    }
}

// Checks the firing order and the frame numbers of instants in a sequence that also holds a spawn
// and an inner sequence.
TEST_F(ActionsTest, SequenceFiresItsStepsInOrderAtTheirTimes) {
    Journal j;
    auto build = [&] {
        // With dt 0.25, "a" is due at 0 s and fires in frame 1. "b" and "c" are due at 0.5 s,
        // frame 2, as the spawn starts its steps together. The spawn then lasts 0.25 s and the
        // delay another 0.25 s, so "d" and "e" are due at 1 s, frame 4.
        return Sequence::create({j.mark("a"), DelayTime::create(0.5f), j.mark("b"),
                                 Spawn::create({DelayTime::create(0.25f), j.mark("c")}), DelayTime::create(0.25f),
                                 Sequence::create({j.mark("d"), j.mark("e")})});
    };
    struct Case {
        float dt;
        std::vector<std::string> expected;
    } const cases[] = {
        {0.25f, {"a@1", "b@2", "c@2", "d@4", "e@4"}},
        // One coarse frame passes every step, still in order.
        {5.f, {"a@1", "b@1", "c@1", "d@1", "e@1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        // The journal is shared by both cases, while build() makes new actions for each run.
        j.entries.clear();
        node_->runAction(build());
        // The loop counter is the journal's own frame field, which is how the marks learn their
        // frame number. Eight frames are more than the four needed, so a call-back that fired
        // again would show up as an extra entry.
        for (j.frame = 1; j.frame <= 8; ++j.frame) frames(1, c.dt);
        EXPECT_EQ(j.entries, c.expected);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, LongSequenceStillReachesItsLastStep) {
    // A thousand 0.1 s steps sum to a little over 100 s in double precision
    // but to exactly 100 s as the sequence's float duration; the call-back
    // after them must fire all the same.
    std::vector<RefPtr<FiniteTimeAction>> steps;
    for (int i = 0; i < 1000; ++i) steps.push_back(DelayTime::create(0.1f));
    int calls = 0;
    steps.push_back(CallFunc::create([&] { ++calls; }));
    node_->runAction(Sequence::create(std::move(steps)));
    // 100 s takes 6000 frames at this dt; the five more leave room for the rounding of the summed
    // frame times.
    frames(100 * 60 + 5, 1.f / 60.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // Checked apart from the running count, because a sequence could end and be removed without
    // having reached its last step.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, SequenceCarriesTheRestOfAFrameIntoTheNextStep) {
    node_->setPosition(0, 0);
    // The second move starts from wherever the first one ended, so its x stays at 100 and y alone
    // changes. After 0.6 s it has had 0.1 of its 0.5 s, which is y = 20. Dropping the rest of the
    // frame would leave y at 0.
    node_->runAction(Sequence::create({MoveTo::create(0.5f, Vec2(100, 0)), MoveTo::create(0.5f, Vec2(100, 100))}));
    frames(1, 0.3f);
    expectNear(positionOf(*node_), {60, 0}, "0.3 s");
    frames(1, 0.3f);  // 0.5 s of the first move, 0.1 s of the second
    expectNear(positionOf(*node_), {100, 20}, "0.6 s");
    frames(2, 0.3f);
    EXPECT_EQ(positionOf(*node_), (Values{100, 100}));
}

TEST_F(ActionsTest, NestedCompositesReachTheSameEndWhateverTheFrameRate) {
    // A spawn inside a sequence inside a spawn, with a repeat: the end state
    // and the call-back order must not depend on how the frames fall.
    for (float dt : {0.01f, 0.1f, 0.25f, 0.3f, 1.f, 10.f}) {
        SCOPED_TRACE(dt);
        Journal j;
        auto n = Node::create();
        root_->addChild(n);
        n->setPosition(0, 0);
        // The first branch lasts 0.5 s for the inner spawn plus two rounds of 0.25 s, 1 s in all;
        // the second lasts 0.3 s. One move of 10 in x and two of 10 in y give the end position
        // (10, 20).
        n->runAction(Spawn::create({
            Sequence::create({Spawn::create({MoveBy::create(0.5f, Vec2(10, 0)),
                                             Sequence::create({DelayTime::create(0.25f), ScaleTo::create(0.25f, 2.f)})}),
                              j.mark("spawned"),
                              Repeat::create(Sequence::create({MoveBy::create(0.25f, Vec2(0, 10)), j.mark("round")}), 2)}),
            Sequence::create({DelayTime::create(0.2f), FadeTo::create(0.1f, 0), j.mark("faded")}),
        }));
        // At dt 0.01 the whole takes about 100 frames. The cap of 200 makes an action that never
        // finishes fail the checks below instead of hanging the test.
        for (int i = 0; i < 200 && n->getNumberOfRunningActions() > 0; ++i) frames(1, dt);
        EXPECT_EQ(positionOf(*n), (Values{10, 20}));
        EXPECT_EQ(n->getScale(), 2.f);
        EXPECT_EQ(n->getOpacity(), 0);
        std::vector<std::string> names;
        // The journal's frame is not advanced here, so the part after '@' says nothing and is cut
        // off.
        for (auto& e : j.entries) names.push_back(e.substr(0, e.find('@')));
        // Fine frames keep the times apart (faded at 0.3 s, spawned at 0.5 s);
        // coarse ones fire what falls in one frame in the spawn's order.
        if (dt <= 0.1f) {
            EXPECT_EQ(names, (std::vector<std::string>{"faded", "spawned", "round", "round"}));
        } else {
            // Only the number is compared, because the order changes with dt. At 0.25 s the marks
            // due at 0.3 s and 0.5 s both fall in the second frame, where "spawned" belongs to the
            // earlier branch and so comes before "faded".
            EXPECT_EQ(names.size(), 4u);
        }
        root_->removeChild(n);
    }
}

// Steps a spawn of 1 s, 0.5 s and zero length by quarters. The instant fires in the first frame,
// the fade is done at 0.5 s while the move is half-way, and at 0.75 s the spawn still counts as
// one running action although two of its steps are finished.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestStepAndEndsEachStepOnTime) {
    int calls = 0;
    node_->setPosition(0, 0);
    node_->setOpacity(255);
    node_->runAction(Spawn::create({MoveTo::create(1.f, Vec2(100, 0)), FadeTo::create(0.5f, 0),
                                    CallFunc::create([&] { ++calls; })}));
    frames(1, 0.25f);
    EXPECT_EQ(calls, 1);
    frames(1, 0.25f);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_NEAR(node_->getPositionX(), 50.f, 1e-4);
    frames(1, 0.25f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(node_->getPositionX(), 100.f);
    EXPECT_EQ(calls, 1);  // an instant in a spawn fires once, not every frame
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsItsRoundsFromTheNodesValues) {
    struct Case {
        float dt;
    } const cases[] = {{0.1f}, {0.25f}, {1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        int rounds = 0;
        // The same node serves all three cases, and MoveBy starts from the node's present
        // position, so without this reset the second case would end at 60.
        node_->setPosition(0, 0);
        node_->runAction(
            Repeat::create(Sequence::create({MoveBy::create(0.25f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })}), 3));
        // Three rounds need 0.75 s, which even the smallest dt passes in 20 frames. With dt 1 they
        // all fall into the first frame, and each round must still start where the previous one
        // ended to reach 30.
        frames(20, c.dt);
        EXPECT_EQ(rounds, 3);
        EXPECT_EQ(node_->getPositionX(), 30.f);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

// A round of zero length uses up no time, so the four rounds run in one frame instead of one per
// frame. A count of zero fires nothing but still has to leave the list of running actions. Without
// an inner action create returns null, not an empty repeat.
TEST_F(ActionsTest, RepeatOfAnInstantFiresEveryRoundAndRepeatZeroDoesNothing) {
    int calls = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frames(1, 0.1f);
    EXPECT_EQ(calls, 4);
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    frames(2, 0.1f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
}

TEST_F(ActionsTest, ShakeOfMovesByEndsWhereItStarted) {
    // The kids-lock shake: out, three times across and back, home.
    node_->setPosition(200, 300);
    // Takes 0.035 + 3 * 0.14 + 0.035 = 0.49 s, so the 60 frames below run well past its end. Seen
    // from 200, x goes to 190, swings three times to 210 and back, and returns to 200.
    node_->runAction(Sequence::create({
        MoveBy::create(0.035f, Vec2(-10, 0)),
        Repeat::create(Sequence::create({MoveBy::create(0.07f, Vec2(20, 0)), MoveBy::create(0.07f, Vec2(-20, 0))}), 3),
        MoveBy::create(0.035f, Vec2(10, 0)),
    }));
    float lowest = 200, highest = 200;
    // Frames rarely fall exactly on a turning point. A swing covers 20 units in 0.07 s, about 4.8
    // per frame, so some frame lies within about 2.4 of a turn. That is why the checks ask for
    // values past 195 and 205 but not for 190 and 210 themselves.
    for (int i = 0; i < 60; ++i) {
        frames(1, 1.f / 60.f);
        lowest = std::min(lowest, node_->getPositionX());
        highest = std::max(highest, node_->getPositionX());
    }
    EXPECT_EQ(positionOf(*node_), (Values{200, 300}));
    EXPECT_GE(lowest, 190.f);
    EXPECT_LE(highest, 210.f);
    EXPECT_LT(lowest, 195.f);
    EXPECT_GT(highest, 205.f);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingAndCarriesTimeAcrossRounds) {
    int calls = 0;
    node_->setPosition(0, 0);
    node_->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
    node_->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(10, 0))));
    // 25 s hold 50 rounds of 0.5 s, and the move adds 10 in each of its 25 rounds of 1 s. As
    // RepeatForever does not end, both actions stay in the count.
    frames(100, 0.25f);  // 25 s
    EXPECT_EQ(calls, 50);
    EXPECT_EQ(node_->getPositionX(), 250.f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    // 13 s add 26 rounds to the 50. If each frame threw away what was left after its last whole
    // round, 1.3 s would give two rounds a frame and the total would be 70.
    frames(10, 1.3f);  // 13 s more: the rest of each frame goes into the next round
    EXPECT_EQ(calls, 76);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
}

// Two ways an endless repeat could block a frame: a huge dt, and a round that takes no time. 1000
// s would mean 2000 rounds of 0.5 s, so the step stops at kMaxRoundsPerStep. The round without
// length could use up no time at all, so it runs once per frame: 1 after the first frame and 4
// after three more.
TEST_F(ActionsTest, RepeatForeverCannotHoldTheFrameUp) {
    int longRounds = 0, emptyRounds = 0;
    node_->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++longRounds; })})));
    node_->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++emptyRounds; })})));
    frames(1, 1000.f);
    EXPECT_EQ(longRounds, RepeatForever::kMaxRoundsPerStep);
    EXPECT_EQ(emptyRounds, 1);
    frames(3, 0.01f);
    EXPECT_EQ(emptyRounds, 4);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST(EaseCurves, MapTheEndsExactlyAndFollowTheirCurves) {
    struct Case {
        const char* name;
        std::function<float(float)> f;
        std::vector<std::pair<float, float>> samples;
    };
    // Ease-in is t to the power of the rate and ease-out uses 1 / rate: 0.5^2 = 0.25, and
    // 0.81^(1/2) = 0.9. In-out does half of each: at 0.25 it is 0.5 * (2 * 0.25)^2 = 0.125, and at
    // 0.75 it is 1 - 0.125 = 0.875. A rate below 1 reverses the bend, so "in 0.3" is already at
    // 0.81 half-way.
    const Case cases[] = {
        {"in 2", [](float t) { return easeInCurve(t, 2.f); }, {{0.5f, 0.25f}, {0.1f, 0.01f}}},
        {"in 0.3", [](float t) { return easeInCurve(t, 0.3f); }, {{0.5f, 0.812252f}}},
        {"out 2", [](float t) { return easeOutCurve(t, 2.f); }, {{0.25f, 0.5f}, {0.81f, 0.9f}}},
        {"out 0.5", [](float t) { return easeOutCurve(t, 0.5f); }, {{0.5f, 0.25f}}},
        {"in-out 2", [](float t) { return easeInOutCurve(t, 2.f); }, {{0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}}},
        {"in-out 1", [](float t) { return easeInOutCurve(t, 1.f); }, {{0.3f, 0.3f}, {0.8f, 0.8f}}},
        {"in-out 0.2", [](float t) { return easeInOutCurve(t, 0.2f); }, {{0.25f, 0.435275f}, {0.75f, 0.564725f}}},
        {"back-out", [](float t) { return easeBackOutCurve(t); }, {{0.5f, 1.0876975f}, {0.2f, 0.7058022f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No tolerance at 0 and 1: an eased action can reach its exact end value only if the curve
        // gives exactly 1 there.
        EXPECT_EQ(c.f(0.f), 0.f);
        EXPECT_EQ(c.f(1.f), 1.f);
        for (auto [t, want] : c.samples) EXPECT_NEAR(c.f(t), want, 1e-5) << "t = " << t;
    }
}

TEST(EaseCurves, BackOutOvershootsByAboutATenthAndSettles) {
    float peak = 0.f, peakT = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.f;
        float v = easeBackOutCurve(t);
        // The strict comparison keeps the first t at which the peak is reached. The comma joins
        // both assignments into the one statement under the if.
        if (v > peak) peak = v, peakT = t;
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_GT(peakT, 0.5f);
    EXPECT_LT(peakT, 0.7f);
}

TEST_F(ActionsTest, EasesBendTheInnerActionsTimeAndKeepItsEnd) {
    node_->setPosition(0, 0);
    // With rate 2 the quarter steps become 0.0625, 0.25, 0.5625 and 1 of the way to 100. The ease
    // bends progress alone: the action still takes 1 s and four frames.
    node_->runAction(EaseIn::create(MoveTo::create(1.f, Vec2(100, 0)), 2.f));
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.25f);
        xs.push_back(node_->getPositionX());
    }
    EXPECT_EQ(xs, (std::vector<float>{6.25f, 25.f, 56.25f, 100.f}));

    // The settings panel: from 0.3 back to its scale with a back-out.
    auto panel = Node::create();
    root_->addChild(panel);
    panel->setScale(0.3f);
    // The scale is 0.3 + 0.7 * curve, so a peak of 1.1 gives about 1.07; hence the bound of 1.05
    // below. The 18 frames make up exactly the 0.3 s, and the last one must settle on 1.
    panel->runAction(EaseBackOut::create(ScaleTo::create(0.3f, 1.f)));
    float biggest = 0.f;
    for (int i = 0; i < 18; ++i) {
        frames(1, 1.f / 60.f);
        biggest = std::max(biggest, panel->getScale());
    }
    EXPECT_GT(biggest, 1.05f);
    EXPECT_EQ(panel->getScale(), 1.f);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
}

// An ease gives the inner sequence bent time instead of even steps, which must not skip or repeat
// an instant. With rate 0.2 the first frame of 0.05 s already takes it to 0.5 * 0.1^0.2, about
// 0.32 of its length.
TEST_F(ActionsTest, EaseOverASequenceFiresItsCallBacksOnceAndInOrder) {
    for (float dt : {0.05f, 0.5f}) {
        SCOPED_TRACE(dt);
        Journal j;
        node_->setOpacity(0);
        node_->runAction(EaseInOut::create(
            Sequence::create({j.mark("start"), FadeIn::create(0.5f), j.mark("middle"), ScaleTo::create(0.5f, 3.f),
                              j.mark("end")}),
            0.2f));
        for (j.frame = 1; j.frame <= 40; ++j.frame) frames(1, dt);
        std::vector<std::string> names;
        for (auto& e : j.entries) names.push_back(e.substr(0, e.find('@')));
        EXPECT_EQ(names, (std::vector<std::string>{"start", "middle", "end"}));
        EXPECT_EQ(node_->getOpacity(), 255);
        EXPECT_EQ(node_->getScale(), 3.f);
        // Put back so that the next pass really has to scale up to 3; otherwise its final check
        // would hold without the action doing anything. The opacity is reset at the top of the
        // loop for the same reason.
        node_->setScale(1.f);
    }
}

TEST_F(ActionsTest, BackOutOverASpawnOvershootsTheFullLengthStep) {
    node_->setPosition(0, 0);
    // The curve rises above 1 before it settles, and the move, which lasts as long as the spawn,
    // must follow it past 100. The shorter fade must still finish on 0.
    node_->runAction(EaseBackOut::create(Spawn::create({MoveTo::create(1.f, Vec2(100, 0)), FadeTo::create(0.5f, 0)})));
    float furthest = 0.f;
    for (int i = 0; i < 20; ++i) {
        frames(1, 0.05f);
        furthest = std::max(furthest, node_->getPositionX());
    }
    EXPECT_GT(furthest, 105.f);
    EXPECT_EQ(node_->getPositionX(), 100.f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionsTest, RateThatIsNotAboveZeroRunsLinearlyWithALogLine) {
    // Capturing starts before the ease is made, because the line is logged by create and not when
    // the action runs.
    ScopedLogCapture log;
    auto ease = EaseOut::create(MoveTo::create(1.f, Vec2(100, 0)), 0.f);
    EXPECT_TRUE(log.contains("rate 0 is not above zero"));
    // The rate is replaced by 1, under which ease-out is a straight line: a quarter of the time
    // gives x = 25.
    EXPECT_EQ(ease->getRate(), 1.f);
    node_->setPosition(0, 0);
    node_->runAction(ease);
    frames(1, 0.25f);
    EXPECT_NEAR(node_->getPositionX(), 25.f, 1e-4);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
}

TEST_F(ActionsTest, ShowHideAndCallBacksActInTheirStep) {
    Ref* seenObject = nullptr;
    Node* seenNode = nullptr;
    auto object = makeRef<Node>();
    node_->setVisible(true);
    // Hide is due at 0 s and acts in the first frame. Show and both call-backs are due at 0.5 s,
    // so they act together in the frame that ends the delay and not in a later one.
    node_->runAction(Sequence::create({
        Hide::create(),
        DelayTime::create(0.5f),
        Show::create(),
        CallFuncN::create([&](Node* n) { seenNode = n; }),
        CallFuncO::create([&](Ref* o) { seenObject = o; }, object),
    }));
    frames(1, 0.25f);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(seenNode, nullptr);
    frames(1, 0.25f);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(seenNode, node_.get());
    EXPECT_EQ(seenObject, object.get());
}

TEST_F(ActionsTest, CallBackObjectLivesAsLongAsTheAction) {
    bool destroyed = false;
    // Reports its own destruction through a flag that lives in the test, so the flag can still be
    // read after the object has gone.
    struct Watched : Ref {
        bool* flag;
        explicit Watched(bool* f) : flag(f) {}
        ~Watched() override { *flag = true; }
    };
    Ref* received = nullptr;
    {
        auto object = makeRef<Watched>(&destroyed);
        auto call = CallFuncO::create([&](Ref* o) { received = o; }, object);
        // The clone shares the object instead of copying it, and so holds it as well. It goes out
        // of scope with the block, together with object and call, which leaves the sequence as the
        // holder.
        auto copy = cloneAction(*call);
        EXPECT_EQ(copy->getObject(), object.get());
        node_->runAction(Sequence::create({DelayTime::create(0.5f), call}));
    }
    EXPECT_FALSE(destroyed);  // only the action holds it now
    frames(1, 0.25f);
    EXPECT_FALSE(destroyed);
    frames(1, 0.25f);
    // The pointer is only compared with null, since the object it named has already been destroyed
    // at this point.
    EXPECT_NE(received, nullptr);
    EXPECT_TRUE(destroyed);  // the finished action let it go
}

TEST_F(ActionsTest, RemoveSelfTakesTheNodeOutAndStopsWhatFollows) {
    int after = 0;
    auto child = Node::create();
    root_->addChild(child);
    // The call-back is due at the same moment as the removal but must not run, because RemoveSelf
    // cleans the node up by default and that stops the sequence it is part of.
    child->runAction(Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    // A second, much longer action shows that the clean-up reaches everything on the node and not
    // just the sequence that asked for it.
    child->runAction(MoveBy::create(10.f, Vec2(100, 0)));
    frames(1, 0.25f);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);  // clean-up stopped both
    frames(4, 0.25f);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionsTest, RemoveSelfWithoutCleanupWaitsOffStageAndGoesOnWhenBack) {
    // Steps at the same moment as the removal still run (a call-back may put
    // the node somewhere else); later ones wait until it is back on stage.
    int atOnce = 0, later = 0;
    auto child = Node::create();
    root_->addChild(child);
    // The first frame removes the node, runs the first call-back and spends its 0.1 s on the
    // delay. The 0.75 s off stage do not count. Back on stage, two frames bring the delay to 0.2 s
    // and then 0.3 s, so it ends in the second.
    child->runAction(Sequence::create({RemoveSelf::create(false), CallFunc::create([&] { ++atOnce; }),
                                       DelayTime::create(0.25f), CallFunc::create([&] { ++later; })}));
    frames(1, 0.1f);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(atOnce, 1);
    frames(3, 0.25f);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    root_->addChild(child);
    frames(1, 0.1f);  // 0.2 s of the sequence
    EXPECT_EQ(later, 0);
    frames(1, 0.1f);
    EXPECT_EQ(later, 1);
}

TEST_F(ActionsTest, RemoveSelfOfANodeNobodyElseHoldsIsSafe) {
    int before = 0;
    {
        auto child = Node::create();
        root_->addChild(child);
        child->runAction(Sequence::create({CallFunc::create([&] { ++before; }), RemoveSelf::create()}));
    }
    // Counted after the block, when the test's own reference is gone and the parent's remains.
    // Removing the child from its parent then releases the node while its own action is being
    // stepped.
    long live = Ref::liveCount();
    frames(1, 0.25f);
    EXPECT_EQ(before, 1);
    EXPECT_LT(Ref::liveCount(), live);  // the node and its actions are gone
    // Further frames would expose a scheduler entry still pointing to the destroyed node.
    frames(2, 0.25f);
}

namespace {

// Keeps the key and value of each tween call in order, so a test can check the number of calls as
// well as the values.
class ZoomingNode : public Node, public ActionTweenDelegate {
public:
    void updateTweenAction(float value, const std::string& key) override { got.emplace_back(key, value); }
    std::vector<std::pair<std::string, float>> got;
};

}  // namespace

TEST_F(ActionsTest, TweenHandsTheValueForItsKeyToTheNode) {
    auto view = makeRef<ZoomingNode>();
    root_->addChild(view);
    view->runAction(ActionTween::create(1.f, "zoomScale", 1.f, 3.f));
    // One frame more than the tween's four. The values are 1 + 2 * progress, from 1.5 to 3, and
    // the fifth frame must not deliver 3 again.
    frames(5, 0.25f);
    using Got = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(view->got, (Got{{"zoomScale", 1.5f}, {"zoomScale", 2.f}, {"zoomScale", 2.5f}, {"zoomScale", 3.f}}));
    root_->removeChild(view);
}

TEST_F(ActionsTest, TweenOnANodeWithoutTheDelegateOnlyWaits) {
    ScopedLogCapture log;
    node_->runAction(ActionTween::create(0.5f, "zoomScale", 1.f, 3.f));
    // The complaint comes when the action is put on the node, before a frame has run. The tween
    // nevertheless keeps its 0.5 s, so steps after it in a sequence would not move forward in
    // time.
    EXPECT_TRUE(log.contains("takes no tweens"));
    frames(1, 0.25f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1, 0.25f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CloneRunsTheSameWayOnAnotherNode) {
    auto original = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.5f, 2.f)});
    auto other = Node::create();
    root_->addChild(other);
    node_->setPosition(0, 0);
    other->setPosition(100, 0);
    node_->runAction(original);
    // Cloned after the original was given to node_, so the two must not share a target or
    // progress. MoveBy is relative, which is why the same action ends at 10 on one node and at 110
    // on the other.
    other->runAction(cloneAction(*original));
    frames(4, 0.25f);
    EXPECT_EQ(node_->getPositionX(), 10.f);
    EXPECT_EQ(other->getPositionX(), 110.f);
    EXPECT_EQ(other->getScale(), 2.f);
}
