// The camera scene's frame table reader and its placement arithmetic on a
// phone and a tablet window.
#include "CameraFrames.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraFrames, EntriesBecomePositionAndSizeAndABadEntryKeepsTheOthersInPlace) {
    std::vector<engine::Vec2> positions;
    std::vector<engine::Size> sizes;
    ASSERT_TRUE(CameraFrames::parse(R"({"frames": [
        {"left": 100, "top": 200, "right": 500, "bottom": 800},
        {"left": "7", "top": 0, "right": 10, "bottom": 10},
        {"left": 1, "top": 2, "right": 3},
        42,
        {"left": 10, "top": 20, "right": 30, "bottom": 60}]})",
                                    positions, sizes));
    ASSERT_EQ(positions.size(), 5u);
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_EQ(positions[0], engine::Vec2(100, 200));
    EXPECT_EQ(sizes[0], engine::Size(400, 600));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(sizes[i], engine::Size(0, 0)) << i;
    EXPECT_EQ(positions[4], engine::Vec2(10, 20));
    EXPECT_EQ(sizes[4], engine::Size(20, 40));
}

TEST(CameraFrames, TextThatIsNotAnObjectFailsAndAddsNothing) {
    // A table nested this deep once took the recursive reader past the stack.
    const std::string deep = "{\"frames\": " + std::string(300000, '[');
    for (const std::string& text : {std::string(), std::string("{\"frames\": ["), std::string("[1, 2]"),
                                   std::string("nonsense"), deep}) {
        std::vector<engine::Vec2> positions;
        std::vector<engine::Size> sizes;
        EXPECT_FALSE(CameraFrames::parse(text, positions, sizes)) << text.substr(0, 20);
        EXPECT_TRUE(positions.empty());
    }
    std::vector<engine::Vec2> positions;
    std::vector<engine::Size> sizes;
    EXPECT_TRUE(CameraFrames::parse(R"({"pages": []})", positions, sizes));
    EXPECT_TRUE(positions.empty());
}

// The frame picture is as wide as the screen and centred; the preview is
// its window in fractions of the screen from the top-left.
TEST(CameraFrames, ThePreviewIsTheWindowOnAPhoneAndATablet) {
    struct Case {
        engine::Size screen;
        float scale, band;
    } cases[] = {{engine::Size(1080, 1920), 1080.f / 768, (1920 - 1080.f / 768 * 1024) / 2},
                 {engine::Size(1536, 2048), 2, 0}};
    const engine::Size picture(768, 1024);
    const CameraFrames::Window window{engine::Vec2(100, 200), engine::Size(400, 600)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        const CameraFrames::Layout l = CameraFrames::layoutFor(c.screen, picture, window);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_FLOAT_EQ(l.band, c.band);
        EXPECT_FLOAT_EQ(l.preview.x * c.screen.width, 100 * c.scale);
        EXPECT_FLOAT_EQ(l.preview.y * c.screen.height, c.band + 200 * c.scale);
        EXPECT_FLOAT_EQ(l.preview.width * c.screen.width, 400 * c.scale);
        EXPECT_FLOAT_EQ(l.preview.height * c.screen.height, 600 * c.scale);
    }
}

}  // namespace
