// Where the stage changed since the last frame: marks that say where they
// lie add up to one rectangle, a mark that says nothing (or one made before
// the last frame) leaves no rectangle, and held marks count as one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/ScreenChanges.h"

namespace engine {
namespace {

// Ends a frame as the director does, so the account starts afresh.
void endFrame() {
    ScreenChanges::setDrawing(true);
    ScreenChanges::setDrawing(false);
}

TEST(ScreenChangesTest, MarksThatSayWhereTheyLieAddUpToOneRectangle) {
    const Rect a(10, 20, 30, 40), b(100, 5, 10, 10);
    const struct {
        const char* what;
        std::function<void()> marks;
        bool known;   // stageChangedOnlyWithin's answer
        Rect within;  // when known
        int frames;   // generation steps: the frames asked for
    } cases[] = {
        {"nothing", [] {}, true, Rect(), 0},
        {"one stroke", [&] { ScreenChanges::markWithin(a); }, true, a, 1},
        {"two strokes", [&] {
             ScreenChanges::markWithin(a);
             ScreenChanges::markWithin(b);
         }, true, a.unionWithRect(b), 2},
        {"a stroke and a change anywhere", [&] {
             ScreenChanges::markWithin(a);
             ScreenChanges::mark();
         }, false, Rect(), 2},
        {"a change anywhere, then a stroke", [&] {
             ScreenChanges::mark();
             ScreenChanges::markWithin(a);
         }, false, Rect(), 2},
        {"live changes and input only", [] {
             ScreenChanges::markLive();
             ScreenChanges::markFrame();
         }, true, Rect(), 2},
        {"marks while drawing", [&] {
             ScreenChanges::setDrawing(true);
             ScreenChanges::mark();
             ScreenChanges::markWithin(a);
             ScreenChanges::setDrawing(false);
         }, true, Rect(), 0},
        {"held marks with their place", [&] {
             ScreenChanges::Held held;
             ScreenChanges::mark();
             ScreenChanges::mark();
             held.within(a);
         }, true, a, 1},
        {"held marks with two places", [&] {
             ScreenChanges::Held held;
             ScreenChanges::mark();
             held.within(a);
             held.within(b);
         }, true, a.unionWithRect(b), 1},
        {"held marks without a place", [] {
             ScreenChanges::Held held;
             ScreenChanges::mark();
         }, false, Rect(), 1},
        {"a place held but nothing marked", [&] {
             ScreenChanges::Held held;
             held.within(a);
         }, true, Rect(), 0},
        {"held inside held", [&] {
             ScreenChanges::Held outer;
             {
                 ScreenChanges::Held inner;
                 ScreenChanges::mark();
                 inner.within(a);
             }
             outer.within(b);
         }, true, a.unionWithRect(b), 1},
        {"a live change while held", [] {
             ScreenChanges::Held held;
             ScreenChanges::markLive();
         }, true, Rect(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        endFrame();
        const uint64_t stage = ScreenChanges::stageGeneration(), generation = ScreenChanges::generation();
        c.marks();
        EXPECT_EQ(ScreenChanges::generation() - generation, static_cast<uint64_t>(c.frames));
        Rect within(1, 2, 3, 4);
        ASSERT_EQ(ScreenChanges::stageChangedOnlyWithin(stage, within), c.known);
        if (c.known) {
            EXPECT_TRUE(within == c.within) << within.origin.x << "," << within.origin.y << " " << within.size.width
                                            << "x" << within.size.height;
        }
    }
}

TEST(ScreenChangesTest, APictureOlderThanTheLastFrameKnowsNothingOfWhereItChanged) {
    endFrame();
    const uint64_t before = ScreenChanges::stageGeneration();
    ScreenChanges::markWithin(Rect(0, 0, 5, 5));
    endFrame();  // a frame that did not bring the picture up to date
    ScreenChanges::markWithin(Rect(50, 50, 5, 5));
    Rect within;
    EXPECT_FALSE(ScreenChanges::stageChangedOnlyWithin(before, within));
    // Up to date at the last frame: only the new stroke counts.
    EXPECT_TRUE(ScreenChanges::stageChangedOnlyWithin(ScreenChanges::stageGeneration() - 1, within));
    EXPECT_TRUE(within == Rect(50, 50, 5, 5));
}

}  // namespace
}  // namespace engine
