// Targeted touch dispatch: priorities, swallowing, claims, multi-touch, changes during dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/ScreenChanges.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "<name>.<event><id>" for every call; claims the ids it is told to.
class Recorder : public TouchHandler {
public:
    Recorder(std::string name, Log* log, std::set<int> claims = {0, 1, 2, 3})
        : name_(std::move(name)), log_(log), claims_(std::move(claims)) {}

    bool onTouchBegan(Touch* t) override {
        note("began", t);
        if (onBegan) onBegan();
        return claims_.count(t->getId()) != 0;
    }
    void onTouchMoved(Touch* t) override {
        note("moved", t);
        if (onMoved) onMoved();
    }
    void onTouchEnded(Touch* t) override {
        note("ended", t);
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }

    std::function<void()> onBegan, onMoved, onEnded;

private:
    void note(const char* what, Touch* t) { log_->push_back(name_ + "." + what + std::to_string(t->getId())); }
    std::string name_;
    Log* log_;
    std::set<int> claims_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    Touch* touch(int id) {
        for (auto& t : touches)
            if (t->getId() == id) return t.get();
        touches.push_back(makeRef<Touch>());
        touches.back()->setTouchInfo(id, 10.f * id, 20.f);
        return touches.back().get();
    }
    void began(int id) { d.touchesBegan({touch(id)}); }
    void moved(int id) { d.touchesMoved({touch(id)}); }
    void ended(int id) { d.touchesEnded({touch(id)}); }
    void cancelled(int id) { d.touchesCancelled({touch(id)}); }
    Log take() { Log out; out.swap(log); return out; }

    TouchDispatcher d;
    Log log;
    std::vector<RefPtr<Touch>> touches;
};

TEST_F(TouchDispatcherTest, LowerPriorityFirstThenRegistrationOrder) {
    Recorder a("a", &log), b("b", &log), c("c", &log), e("e", &log);
    d.addTargetedHandler(&a, 1, false);
    d.addTargetedHandler(&b, 0, false);
    d.addTargetedHandler(&c, 1, false);
    d.addTargetedHandler(&e, -5, false);
    began(0);
    moved(0);
    EXPECT_EQ(take(), (Log{"e.began0", "b.began0", "a.began0", "c.began0",
                           "e.moved0", "b.moved0", "a.moved0", "c.moved0"}));

    // A new priority puts the handler after the others already at that value.
    d.setPriority(&e, 1);
    ended(0);
    began(1);
    EXPECT_EQ(take(), (Log{"b.ended0", "a.ended0", "c.ended0", "e.ended0",
                           "b.began1", "a.began1", "c.began1", "e.began1"}));
}

TEST_F(TouchDispatcherTest, OnlyASwallowingClaimerHidesTheTouchFromLaterHandlers) {
    struct Case {
        const char* what;
        bool firstClaims;
        bool firstSwallows;
        Log expected;
    };
    const Case cases[] = {
        {"swallowing claimer", true, true, {"first.began0", "first.moved0"}},
        {"claimer that does not swallow", true, false,
         {"first.began0", "second.began0", "first.moved0", "second.moved0"}},
        {"swallowing handler that declines", false, true,
         {"first.began0", "second.began0", "second.moved0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchDispatcher fresh;
        Log local;
        Recorder first("first", &local, c.firstClaims ? std::set<int>{0} : std::set<int>{});
        Recorder second("second", &local);
        fresh.addTargetedHandler(&first, 0, c.firstSwallows);
        fresh.addTargetedHandler(&second, 1, false);
        fresh.touchesBegan({touch(0)});
        fresh.touchesMoved({touch(0)});
        EXPECT_EQ(local, c.expected);
    }
}

// Keeps the touches it claims with an even id from the later priorities.
class Keeper : public Recorder {
public:
    using Recorder::Recorder;
    bool keepsFromLaterPriorities(Touch* t) override { return t->getId() % 2 == 0; }
};

TEST_F(TouchDispatcherTest, AClaimerCanKeepOneTouchFromLaterPrioritiesOnly) {
    Keeper strip("strip", &log, {0, 1});
    Recorder list("list", &log), canvas("canvas", &log);
    Keeper idle("idle", &log, {});  // keeps nothing it does not claim
    d.addTargetedHandler(&idle, -1, false);
    d.addTargetedHandler(&strip, 0, false);
    d.addTargetedHandler(&list, 0, false);
    d.addTargetedHandler(&canvas, 1, false);
    began(0);  // kept: the list at the same priority still sees it
    moved(0);
    ended(0);
    EXPECT_EQ(take(), (Log{"idle.began0", "strip.began0", "list.began0", "strip.moved0", "list.moved0",
                           "strip.ended0", "list.ended0"}));
    began(1);  // claimed, not kept: everyone sees it
    EXPECT_EQ(take(), (Log{"idle.began1", "strip.began1", "list.began1", "canvas.began1"}));
    ended(1);
    take();
    // A touch kept by nobody reaches later priorities even past a decliner.
    TouchDispatcher fresh;
    Log local;
    Keeper none("none", &local, {});
    Recorder after("after", &local);
    fresh.addTargetedHandler(&none, 0, false);
    fresh.addTargetedHandler(&after, 1, false);
    fresh.touchesBegan({touch(2)});
    EXPECT_EQ(local, (Log{"none.began2", "after.began2"}));
}

TEST_F(TouchDispatcherTest, FollowUpEventsReachOnlyClaimersUntilTheTouchEnds) {
    Recorder claimer("a", &log, {0}), decliner("b", &log, {});
    d.addTargetedHandler(&claimer, 0, false);
    d.addTargetedHandler(&decliner, 1, false);
    began(0);
    moved(0);
    ended(0);
    moved(0);  // stale event after the end: nobody follows id 0 any more
    ended(0);
    EXPECT_EQ(take(), (Log{"a.began0", "b.began0", "a.moved0", "a.ended0"}));

    began(0);
    cancelled(0);
    moved(0);
    EXPECT_EQ(take(), (Log{"a.began0", "b.began0", "a.cancelled0"}));
}

TEST_F(TouchDispatcherTest, SeveralTouchesAreFollowedIndependently) {
    Recorder one("one", &log, {1}), two("two", &log, {2});
    d.addTargetedHandler(&one, 0, true);
    d.addTargetedHandler(&two, 1, true);
    d.touchesBegan({touch(1), touch(2)});
    d.touchesMoved({touch(2), touch(1)});
    ended(1);
    moved(2);
    moved(1);
    ended(2);
    EXPECT_EQ(take(), (Log{"one.began1", "one.began2", "two.began2",
                           "two.moved2", "one.moved1",
                           "one.ended1", "two.moved2", "two.ended2"}));
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringDispatchGetsNothingMore) {
    Recorder a("a", &log), b("b", &log);
    d.addTargetedHandler(&a, 0, false);
    d.addTargetedHandler(&b, 1, false);

    // Removal in a began: b is not even asked.
    a.onBegan = [&] { d.removeHandler(&b); };
    began(0);
    EXPECT_EQ(take(), Log{"a.began0"});

    // Removal in a moved of a touch both follow, and within one event that
    // carries two touches.
    a.onBegan = nullptr;
    d.addTargetedHandler(&b, 1, false);
    began(1);
    began(2);
    take();
    a.onMoved = [&] { d.removeHandler(&b); };
    d.touchesMoved({touch(1), touch(2)});
    EXPECT_EQ(take(), (Log{"a.moved1", "a.moved2"}));

    // Registering again does not revive the old claims.
    a.onMoved = nullptr;
    d.addTargetedHandler(&b, 1, false);
    moved(1);
    EXPECT_EQ(take(), Log{"a.moved1"});
}

// Unregisters and deletes itself when its touch ends, as a layer that leaves
// the scene from its touch handler may.
class SelfDestroying : public TouchHandler {
public:
    SelfDestroying(TouchDispatcher* d, Log* log, bool* dead) : d_(d), log_(log), dead_(dead) {}
    ~SelfDestroying() override { *dead_ = true; }
    bool onTouchBegan(Touch* t) override {
        log_->push_back("self.began" + std::to_string(t->getId()));
        return true;
    }
    void onTouchEnded(Touch* t) override {
        log_->push_back("self.ended" + std::to_string(t->getId()));
        d_->removeHandler(this);
        delete this;  // any later use by the dispatcher is a use-after-free
    }

private:
    TouchDispatcher* d_;
    Log* log_;
    bool* dead_;
};

TEST_F(TouchDispatcherTest, HandlerMayRemoveAndDestroyItselfInsideItsCallback) {
    bool dead = false;
    auto* self = new SelfDestroying(&d, &log, &dead);
    Recorder after("after", &log);
    d.addTargetedHandler(self, 0, false);
    d.addTargetedHandler(&after, 1, false);
    began(0);
    began(1);
    d.touchesEnded({touch(0), touch(1)});
    began(2);
    EXPECT_TRUE(dead);
    EXPECT_EQ(take(), (Log{"self.began0", "after.began0", "self.began1", "after.began1",
                           "self.ended0", "after.ended0", "after.ended1", "after.began2"}));
    EXPECT_EQ(d.handlerCount(), 1u);

    // A swallowing handler that claims and unregisters in its began: the touch
    // is consumed, and nothing more reaches the quitter.
    Recorder quitter("quitter", &log);
    quitter.onBegan = [&] { d.removeHandler(&quitter); };
    d.addTargetedHandler(&quitter, -1, true);
    began(3);
    moved(3);
    ended(3);
    began(0);
    EXPECT_EQ(take(), (Log{"quitter.began3", "after.began0"}));
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringDispatchStartsWithTheNextEvent) {
    Recorder a("a", &log), late("late", &log);
    d.addTargetedHandler(&a, 1, false);
    a.onBegan = [&] {
        d.addTargetedHandler(&late, 0, false);
        EXPECT_TRUE(d.isDispatching());
    };
    d.touchesBegan({touch(0), touch(1)});
    a.onBegan = nullptr;
    moved(0);
    began(2);
    EXPECT_EQ(take(), (Log{"a.began0", "a.began1", "a.moved0", "late.began2", "a.began2"}));
    EXPECT_FALSE(d.isDispatching());
}

TEST_F(TouchDispatcherTest, RegistrationRulesAndTheMasterSwitch) {
    Recorder a("a", &log);
    d.addTargetedHandler(&a, 0, false);
    d.addTargetedHandler(&a, 5, true);  // ignored: already registered
    d.addTargetedHandler(nullptr, 0, false);
    EXPECT_EQ(d.handlerCount(), 1u);

    d.setDispatchEvents(false);
    began(0);
    EXPECT_TRUE(take().empty());
    d.setDispatchEvents(true);
    began(0);
    d.removeAllHandlers();
    moved(0);
    d.touchesBegan({nullptr});
    EXPECT_EQ(take(), Log{"a.began0"});
}

TEST(Touch, LocationsFollowTheFinger) {
    Touch t;
    t.setTouchInfo(7, 1.f, 2.f);
    EXPECT_EQ(t.getId(), 7);
    EXPECT_EQ(t.getStartLocation(), Vec2(1.f, 2.f));
    EXPECT_EQ(t.getPreviousLocation(), Vec2(1.f, 2.f));
    EXPECT_EQ(t.getLocation(), Vec2(1.f, 2.f));
    t.setTouchInfo(7, 5.f, 6.f);
    t.setTouchInfo(7, 9.f, 4.f);
    EXPECT_EQ(t.getStartLocation(), Vec2(1.f, 2.f));
    EXPECT_EQ(t.getPreviousLocation(), Vec2(5.f, 6.f));
    EXPECT_EQ(t.getLocation(), Vec2(9.f, 4.f));
    EXPECT_EQ(t.getDelta(), Vec2(4.f, -2.f));
}

// A touch asks for a frame; it counts as a change anywhere on the stage
// unless every handler it reaches marks its own changes (a stroke on the
// page keeps the known place of its stamps).
TEST_F(TouchDispatcherTest, ATouchChangesTheStageUnlessItsHandlersMarkTheirOwnChanges) {
    class Careful : public Recorder {
    public:
        using Recorder::Recorder;
        bool marksItsOwnChanges() const override { return true; }
    };
    Careful page("page", &log);
    Careful strip("strip", &log);
    Recorder other("other", &log, {2});
    d.addTargetedHandler(&strip, 0, false);
    d.addTargetedHandler(&page, 1, false);
    d.addTargetedHandler(&other, 2, false);
    const struct {
        const char* what;
        std::function<void()> events;
        bool stageChanged;
    } cases[] = {
        {"a finger down, asked of every handler", [&] { began(1); }, true},
        {"its moves, followed by careful handlers only", [&] { moved(1); }, false},
        {"its end", [&] { ended(1); }, false},
        {"a finger the other handler follows", [&] {
             began(2);
             moved(2);
         }, true},
        {"its moves alone", [&] { moved(2); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t generation = ScreenChanges::generation(), stage = ScreenChanges::stageGeneration();
        c.events();
        EXPECT_GT(ScreenChanges::generation(), generation);
        EXPECT_EQ(ScreenChanges::stageGeneration() != stage, c.stageChanged);
    }
}

}  // namespace
}  // namespace engine
