// Host finger ids to live Touch objects.
#include <gtest/gtest.h>

#include "engine/input/TouchRegistry.h"

namespace engine {
namespace {

TEST(TouchRegistry, TouchLivesFromBeganToEnded) {
    TouchRegistry reg;
    RefPtr<Touch> t = reg.began(3, {10.f, 20.f});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getId(), 3);
    EXPECT_EQ(reg.find(3), t);

    RefPtr<Touch> m = reg.moved(3, {15.f, 25.f});
    EXPECT_EQ(m, t);
    EXPECT_EQ(t->getPreviousLocation(), Vec2(10.f, 20.f));
    EXPECT_EQ(t->getLocation(), Vec2(15.f, 25.f));

    RefPtr<Touch> e = reg.ended(3, {18.f, 30.f});
    EXPECT_EQ(e, t);
    EXPECT_EQ(t->getLocation(), Vec2(18.f, 30.f));
    EXPECT_EQ(t->getStartLocation(), Vec2(10.f, 20.f));
    EXPECT_EQ(reg.size(), 0u);
    // The returned reference keeps it alive for the dispatch.
    EXPECT_EQ(t->getReferenceCount(), 3u);
}

TEST(TouchRegistry, UnknownIdsAreIgnored) {
    TouchRegistry reg;
    reg.began(1, {0.f, 0.f});
    EXPECT_FALSE(reg.moved(2, {1.f, 1.f}));
    EXPECT_FALSE(reg.ended(2, {1.f, 1.f}));
    EXPECT_FALSE(reg.cancelled(2));
    EXPECT_EQ(reg.size(), 1u);
    EXPECT_TRUE(reg.ended(1, {0.f, 0.f}));
    EXPECT_FALSE(reg.ended(1, {0.f, 0.f}));  // a second end for the same finger
}

TEST(TouchRegistry, FingersAreIndependentAndCanBeCancelledTogether) {
    TouchRegistry reg;
    RefPtr<Touch> a = reg.began(5, {1.f, 1.f});
    RefPtr<Touch> b = reg.began(2, {9.f, 9.f});
    reg.moved(5, {2.f, 2.f});
    EXPECT_EQ(b->getLocation(), Vec2(9.f, 9.f));

    // A began for a live id starts a new touch with a fresh start location.
    RefPtr<Touch> again = reg.began(2, {4.f, 4.f});
    EXPECT_NE(again, b);
    EXPECT_EQ(again->getStartLocation(), Vec2(4.f, 4.f));

    RefPtr<Touch> c = reg.cancelled(5);
    EXPECT_EQ(c, a);
    EXPECT_EQ(a->getLocation(), Vec2(2.f, 2.f));

    reg.began(7, {0.f, 0.f});
    std::vector<RefPtr<Touch>> all = reg.cancelAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getId(), 2);
    EXPECT_EQ(all[1]->getId(), 7);
    EXPECT_EQ(reg.size(), 0u);
    EXPECT_EQ(TouchRegistry::raw(all), (std::vector<Touch*>{all[0].get(), all[1].get()}));
}

}  // namespace
}  // namespace engine
