// Scheduler timing with a fixed dt: intervals, repeats, delays, pauses and
// (un)scheduling from inside callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Scheduler.h"

using engine::Scheduler;

namespace {

// Feeds a scheduler fixed time steps and checks on which frames, in what order and how often its
// callbacks run. Time passes only through update, so no clock is involved. The addresses of local
// ints stand in as targets, since a target is used just to tell callbacks apart. The interval
// tests use steps like 0.25 and 0.5, which floats hold exactly, so an interval is met on a
// definite frame.
struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    std::vector<int> expectedFrames;  // 1-based frames on which the timer fires
};

std::vector<int> firingFrames(const Case& c, float dt) {
    auto s = engine::makeRef<Scheduler>();
    std::vector<int> fired;
    int frame = 0;
    int target = 0;
    // The callback captures the loop counter by reference, so each firing records the update it
    // happened in; a call made by schedule itself would be recorded as 0.
    s->schedule([&](float) { fired.push_back(frame); }, &target, "t", c.interval, c.repeat, c.delay);
    for (frame = 1; frame <= c.frames; ++frame) s->update(dt);
    return fired;
}

}  // namespace

TEST(SchedulerTest, FiresOnTheExpectedFrames) {
    const float dt = 0.25f;
    // A delay takes the place of the first interval: 0.75 / 0.25 puts the first call on frame 3,
    // then 0.5 means every second frame, 5 and 7. The repeat count is the number of calls after
    // the first.
    const Case cases[] = {
        {"every frame", 0.f, Scheduler::REPEAT_FOREVER, 0.f, 4, {1, 2, 3, 4}},
        {"interval of two frames", 0.5f, Scheduler::REPEAT_FOREVER, 0.f, 7, {2, 4, 6}},
        {"repeat 2 is three calls", 0.25f, 2, 0.f, 8, {1, 2, 3}},
        {"repeat 0 is one call", 0.5f, 0, 0.f, 8, {2}},
        {"delay then interval", 0.5f, Scheduler::REPEAT_FOREVER, 0.75f, 8, {3, 5, 7}},
        {"once after a delay", 0.f, 0, 1.f, 8, {4}},
        {"delay with repeats", 0.25f, 1, 0.5f, 8, {2, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(firingFrames(c, dt), c.expectedFrames) << c.name;
}

TEST(SchedulerTest, IntervalCallbackGetsTheTimeSinceItsLastCall) {
    auto s = engine::makeRef<Scheduler>();
    int target = 0;
    std::vector<float> got;
    s->schedule([&](float dt) { got.push_back(dt); }, &target, "t", 0.5f);
    // Four steps of 0.25 make two intervals, and each call gets the whole 0.5, not the step of the
    // last frame.
    for (int i = 0; i < 4; ++i) s->update(0.25f);
    EXPECT_EQ(got, (std::vector<float>{0.5f, 0.5f}));
}

TEST(SchedulerTest, PausedTargetNeitherFiresNorAccumulatesTime) {
    auto s = engine::makeRef<Scheduler>();
    int a = 0, b = 0;
    int callsA = 0, callsB = 0;
    s->schedule([&](float) { ++callsA; }, &a, "t", 0.5f);
    s->scheduleUpdate([&](float) { ++callsB; }, &b);
    s->update(0.25f);
    s->pauseTarget(&a);
    s->pauseTarget(&b);
    for (int i = 0; i < 10; ++i) s->update(0.25f);
    // The ten paused frames add up to 2.5, five intervals' worth, so any time counted during the
    // pause would show here.
    EXPECT_EQ(callsA, 0);
    EXPECT_EQ(callsB, 1);
    s->resumeTarget(&a);
    s->resumeTarget(&b);
    s->update(0.25f);  // 0.25 before the pause + 0.25 now = the interval
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 2);
}

TEST(SchedulerTest, PauseBeforeSchedulingIsKept) {
    auto s = engine::makeRef<Scheduler>();
    int target = 0, calls = 0;
    // The pause belongs to the target and not to a timer, so it also holds back a timer that is
    // added later.
    s->pauseTarget(&target);
    s->schedule([&](float) { ++calls; }, &target, "t", 0.f);
    s->update(0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s->isTargetPaused(&target));
}

TEST(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    auto s = engine::makeRef<Scheduler>();
    int t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    std::string order;
    // Scheduled first but expected last: updates run before timers, and among updates the lower
    // priority number goes first, with the system priority ahead of -3.
    s->schedule([&](float) { order += "T"; }, &t4, "t", 0.f);
    s->scheduleUpdate([&](float) { order += "b"; }, &t1, 5);
    s->scheduleUpdate([&](float) { order += "a"; }, &t2, -3);
    s->scheduleUpdate([&](float) { order += "s"; }, &t3, Scheduler::SYSTEM_PRIORITY);
    s->update(0.1f);
    EXPECT_EQ(order, "sabT");
}

TEST(SchedulerTest, UnscheduleFromInsideCallbacks) {
    auto s = engine::makeRef<Scheduler>();
    int a = 0, b = 0;
    int callsA = 0, callsB = 0, callsSelf = 0;
    // The first timer removes itself and the second one in the same frame.
    s->schedule([&](float) {
        ++callsA;
        // Removes the timer whose callback is running, so the scheduler has to cope with its list
        // changing during the walk.
        s->unschedule("a", &a);
        s->unscheduleAllForTarget(&b);
    }, &a, "a", 0.f);
    s->schedule([&](float) { ++callsB; }, &b, "b", 0.f);
    // Updates precede timers, so this runs once in frame 1 before the timer above clears
    // everything held for b.
    s->scheduleUpdate([&](float) {
        ++callsSelf;
        s->unscheduleUpdate(&b);
    }, &b);
    for (int i = 0; i < 3; ++i) s->update(0.1f);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 0);
    EXPECT_EQ(callsSelf, 1);
    EXPECT_FALSE(s->isScheduled("a", &a));
}

TEST(SchedulerTest, TimerAddedInsideACallbackStartsNextFrame) {
    auto s = engine::makeRef<Scheduler>();
    int target = 0;
    std::vector<std::string> log;
    int frame = 0;
    s->schedule([&](float) {
        log.push_back("outer" + std::to_string(frame));
        // Without this check the outer call in frame 2 would replace the inner timer.
        if (!s->isScheduled("inner", &target))
            s->schedule([&](float) { log.push_back("inner" + std::to_string(frame)); }, &target, "inner", 0.f);
    }, &target, "outer", 0.f, 1);
    for (frame = 1; frame <= 3; ++frame) s->update(0.1f);
    // Repeat 1 gives the outer timer two calls. The inner one, added in frame 1, first runs in
    // frame 2 and is alone in frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer2", "inner2", "inner3"}));
}

TEST(SchedulerTest, ReschedulingTheSameKeyReplacesTheTimer) {
    auto s = engine::makeRef<Scheduler>();
    int target = 0;
    std::string calls;
    s->schedule([&](float) { calls += "old"; }, &target, "k", 0.f);
    s->schedule([&](float) { calls += "new"; }, &target, "k", 0.f);
    s->update(0.1f);
    EXPECT_EQ(calls, "new");
}

TEST(SchedulerTest, BadArgumentsAreRefused) {
    auto s = engine::makeRef<Scheduler>();
    int target = 0;
    s->schedule(nullptr, &target, "k", 0.f);
    // A null callback and an empty key are each refused, and neither leaves an entry behind.
    s->schedule([](float) {}, &target, "", 0.f);
    EXPECT_FALSE(s->isScheduled("k", &target));
    EXPECT_FALSE(s->isScheduled("", &target));
    s->update(-1.f);  // negative dt counts as zero
}

TEST(SchedulerTest, TimeScaleStretchesTime) {
    auto s = engine::makeRef<Scheduler>();
    int target = 0, calls = 0;
    s->setTimeScale(0.5f);
    s->schedule([&](float) { ++calls; }, &target, "k", 0.5f);
    // At half speed each step counts as 0.25, so the 0.5 interval is met on the second update and
    // the third leaves 0.25 over.
    for (int i = 0; i < 3; ++i) s->update(0.5f);
    EXPECT_EQ(calls, 1);
}
