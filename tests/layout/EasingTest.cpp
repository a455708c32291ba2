// Keyframe easing curves: where they start and end, and a few known points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/layout/Easing.h"

using engine::Easing;

// Calls the easing functions directly, without a layout file or a running timeline. The thirteen
// curves in the first test are sampled at both ends and just inside them, and their names are sent
// through nameOf and kindFromName and back. Instant is not among them, because it still gives 0 at
// t = 1. The other tests pin down exact values and the refusal of unknown names.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Easing::Kind kind : {Easing::Kind::Linear, Easing::Kind::In, Easing::Kind::Out, Easing::Kind::InOut,
                              Easing::Kind::BackIn, Easing::Kind::BackOut, Easing::Kind::BackInOut,
                              Easing::Kind::BounceIn, Easing::Kind::BounceOut, Easing::Kind::BounceInOut,
                              Easing::Kind::ElasticIn, Easing::Kind::ElasticOut, Easing::Kind::ElasticInOut}) {
        Easing e;
        e.kind = kind;
        SCOPED_TRACE(Easing::nameOf(kind));
        EXPECT_NEAR(e.apply(0.f), 0.f, 1e-6f);
        EXPECT_NEAR(e.apply(1.f), 1.f, 1e-6f);
        EXPECT_NEAR(e.apply(0.999f), 1.f, 0.05f);  // no jump at the end
        EXPECT_NEAR(e.apply(0.001f), 0.f, 0.05f);  // nor at the start
        Easing::Kind back;
        ASSERT_TRUE(Easing::kindFromName(Easing::nameOf(kind), back));
        EXPECT_EQ(back, kind);
    }
}

TEST(EasingTest, KnownPoints) {
    struct Case {
        Easing::Kind kind;
        float rate;
        float t;
        float expected;
    };
    // The power curves can be checked by hand. In gives 0.5^2 = 0.25 and 0.5^3 = 0.125, and Out at
    // rate 2 gives the square root of 0.25, which is 0.5. InOut joins two halves: (2 * 0.25)^2 / 2
    // = 0.125 and 1 - (2 - 1.5)^2 / 2 = 0.875.
    const Case cases[] = {
        {Easing::Kind::Linear, 2.f, 0.3f, 0.3f},
        {Easing::Kind::Instant, 2.f, 0.9f, 0.f},
        {Easing::Kind::Instant, 2.f, 1.f, 0.f},  // the next keyframe takes over
        {Easing::Kind::In, 2.f, 0.5f, 0.25f},
        {Easing::Kind::In, 3.f, 0.5f, 0.125f},
        {Easing::Kind::Out, 2.f, 0.25f, 0.5f},
        {Easing::Kind::InOut, 2.f, 0.25f, 0.125f},
        {Easing::Kind::InOut, 2.f, 0.75f, 0.875f},
        {Easing::Kind::BounceOut, 2.f, 1.f / 2.75f, 1.f},
    };
    for (const Case& c : cases) {
        Easing e;
        e.kind = c.kind;
        e.rate = c.rate;
        EXPECT_NEAR(e.apply(c.t), c.expected, 1e-5f) << Easing::nameOf(c.kind) << " at " << c.t;
    }
    Easing back;
    back.kind = Easing::Kind::BackOut;
    EXPECT_GT(back.apply(0.7f), 1.f);  // overshoots
}

TEST(EasingTest, UnknownNamesAreRefused) {
    Easing::Kind kind;
    // The enumerator's spelling is not a name that files may use; the accepted spelling is what
    // nameOf returns.
    EXPECT_FALSE(Easing::kindFromName("InOut", kind));
    EXPECT_FALSE(Easing::kindFromName("", kind));
}
