// Notification delivery by name, and observers changing during a post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/NotificationCenter.h"

namespace engine {
namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    // The centre is one shared instance, so observers would otherwise outlive their test. The
    // callbacks capture this fixture, and a post after its end would call into a destroyed object.
    void SetUp() override { nc->clear(); }
    void TearDown() override { nc->clear(); }

    NotificationCenter::Callback record(const std::string& who) {
        // who is copied into the callback, as the argument is usually a temporary; the fixture is
        // captured by pointer.
        return [this, who](Ref* object) {
            calls.push_back(who);
            objects.push_back(object);
        };
    }

    NotificationCenter* nc = NotificationCenter::getInstance();
    std::vector<std::string> calls;
    std::vector<Ref*> objects;
    // Only the addresses matter, as distinct targets; the values are never read.
    int a = 0, b = 0, c = 0;  // observer identities
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameInOrderWithTheObject) {
    nc->addObserver(&a, "paused", record("a"));
    nc->addObserver(&b, "resumed", record("b"));
    // Registered after an observer of another name, so the expected a, c shows both the filter by
    // name and the order of registration.
    nc->addObserver(&c, "paused", record("c"));
    // Held here for the whole test, because the recorded pointers are raw and are compared after
    // the post.
    RefPtr<Ref> payload = makeRef<Ref>();
    nc->postNotification("paused", payload.get());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(objects, (std::vector<Ref*>{payload.get(), payload.get()}));

    calls.clear();
    objects.clear();
    // Posted without an object, so the observer receives a null pointer and callbacks have to
    // allow for that.
    nc->postNotification("resumed");
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_EQ(objects, std::vector<Ref*>{nullptr});
    nc->postNotification("nobody listens");
    // Still the one call from "resumed": a name without observers is no error and reaches nobody.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NotificationCenterTest, AddingTheSamePairTwiceKeepsOneObserver) {
    nc->addObserver(&a, "n", record("first"));
    // The later callback replaces the earlier one, so adding a pair again is a way to change its
    // callback.
    nc->addObserver(&a, "n", record("second"));
    nc->postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(NotificationCenterTest, RemovalByNameOrByTarget) {
    nc->addObserver(&a, "x", record("a.x"));
    nc->addObserver(&a, "y", record("a.y"));
    nc->addObserver(&b, "x", record("b.x"));
    // Takes away just the pair of a and "x"; a still hears "y" until removeAllObservers drops the
    // rest of its entries.
    nc->removeObserver(&a, "x");
    nc->postNotification("x");
    nc->postNotification("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"b.x", "a.y"}));

    calls.clear();
    nc->removeAllObservers(&a);
    nc->postNotification("x");
    nc->postNotification("y");
    EXPECT_EQ(calls, std::vector<std::string>{"b.x"});
    EXPECT_FALSE(nc->hasObserver(&a, "y"));
    EXPECT_TRUE(nc->hasObserver(&b, "x"));
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
    // a removes c (still to come) and itself, and adds b; b must wait for
    // the next post, c must not be called at all.
    nc->addObserver(&a, "n", [this](Ref*) {
        calls.push_back("a");
        nc->removeObserver(&c, "n");
        // Drops the registration of the callback that is running right now. The next line still
        // uses the captured this, so the post has to keep the callable alive until it returns.
        nc->removeAllObservers(&a);
        nc->addObserver(&b, "n", record("b"));
    });
    nc->addObserver(&c, "n", record("c"));
    nc->postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});

    calls.clear();
    // The second post shows that the changes lasted: a and c are gone, and b, added during the
    // first post, now gets its turn.
    nc->postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

TEST_F(NotificationCenterTest, ObserverThatClearsEverythingInsideItsCallback) {
    nc->addObserver(&a, "n", [this](Ref*) {
        calls.push_back("a");
        nc->clear();
    });
    // Still to come when a clears the centre, so b must be skipped in the first post; the second
    // post finds no observers at all.
    nc->addObserver(&b, "n", record("b"));
    nc->postNotification("n");
    nc->postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace engine
