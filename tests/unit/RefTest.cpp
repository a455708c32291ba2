/*
 * Checks that RefPtr copies share one count whose last release destroys the object, and that
 * autorelease() puts the release off until the pool is drained.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {

// Reports its destruction through a flag owned by the test, which must therefore outlive the
// probe.
struct Probe : Ref {
    explicit Probe(bool* dead) : dead_(dead) {}
    ~Probe() override { *dead_ = true; }
    bool* dead_;
};

TEST(Ref, RefPtrSharesAndFreesOnLastRelease) {
    bool dead = false;
    // Taken as a baseline, since other objects may be alive already.
    long before = Ref::liveCount();
    {
        RefPtr<Probe> a = makeRef<Probe>(&dead);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        RefPtr<Probe> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        RefPtr<Ref> base = b;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // After both resets base is the only owner left, so the object survives until the scope
        // ends.
        a.reset();
        b.reset();
        EXPECT_FALSE(dead);
    }
    EXPECT_TRUE(dead);
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Ref, AutoreleaseKeepsObjectUntilDrain) {
    bool dead = false;
    // Starts with the creator's reference, which autorelease() hands to the pool; no delete
    // follows.
    Probe* p = new Probe(&dead);
    p->autorelease();
    EXPECT_FALSE(dead);
    AutoreleasePool::current().drain();
    EXPECT_TRUE(dead);
}

}  // namespace
}  // namespace engine
