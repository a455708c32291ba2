// Conversions between byte and float colours.
#include <gtest/gtest.h>

#include "engine/base/Color.h"

namespace engine {
namespace {

// Checks that float colours become bytes by scaling to 255, rounding and clamping, and that byte
// values survive the trip to floats and back.
TEST(Color, FloatToByteRoundsAndClamps) {
    struct Case {
        float in;
        uint8_t out;
    };
    // 0.5 * 255 is 127.5 and rounds up to 128; 0.498 * 255 is 126.99 and gives 127, where cutting
    // off the fraction would give 126.
    const Case cases[] = {{0.f, 0}, {1.f, 255}, {0.5f, 128}, {0.498f, 127},
                          {1.f / 255.f, 1}, {-0.2f, 0}, {1.7f, 255}};
    for (const Case& c : cases) {
        Color4B b(Color4F(c.in, c.in, c.in, c.in));
        EXPECT_EQ(b, Color4B(c.out, c.out, c.out, c.out)) << c.in;
    }
}

TEST(Color, EveryByteSurvivesARoundTripThroughFloats) {
    for (int v = 0; v < 256; ++v) {
        Color4B b(static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2), static_cast<uint8_t>(v));
        EXPECT_EQ(Color4B(Color4F(b)), b) << v;
    }
    Color4F f(Color3B(255, 0, 51), 0.25f);
    EXPECT_FLOAT_EQ(f.r, 1.f);
    EXPECT_FLOAT_EQ(f.g, 0.f);
    // 51 / 255 is 0.2.
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 0.25f);
    EXPECT_EQ(Color4B(Color3B::RED, 10), Color4B(255, 0, 0, 10));
}

}  // namespace
}  // namespace engine
