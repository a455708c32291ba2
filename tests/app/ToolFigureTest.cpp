// The strip's animated figures built from the generated content pack: their
// parts in drawing order, tint, the hand with its note, and the blink and
// wave loops with their pauses.
#include <gtest/gtest.h>

#include <cmath>

#include "BrushTool.h"
#include "DrawSceneFixture.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Scene.h"
#include "support/AppEnvironment.h"

namespace drawtest {
namespace {

// Builds the strip's figures on a running scene and steps the director by hand, so that animation
// time depends on the frames a test asks for and not on the clock. Tests create a figure, put it
// on the stage where sound or time matters, and check its parts, colours, recorded notes or
// finished timelines. Finished runs arrive through the delegate, which keeps their names for
// counting. The random source is shared by the process, so the fixture gives it back after each
// test.
class CountingDelegate : public engine::TimelineDelegate {
public:
    void completedAnimationSequenceNamed(const char* name) override { names.emplace_back(name); }
    int count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
};

class ToolFigure : public DrawSceneTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("images/draw/thumb");
        DrawSceneTest::SetUp();
        testsupport::searchContentPack();
        stage = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(stage.get());
        // A frame of zero seconds gives the director a turn with the new scene without moving any
        // animation on.
        engine::Director::getInstance()->mainLoop(0.f);
    }
    void TearDown() override {
        // A source set by a test would otherwise go on feeding its constant to the tests that
        // follow.
        engine::Random::setSource(nullptr);
        stage = nullptr;
        DrawSceneTest::TearDown();
    }
    void frames(float seconds, float step = 0.1f) {
        // The small margin keeps rounding in the running sum from adding a frame. Time is rounded
        // up to whole steps: 0.25 seconds at 0.1 takes three frames.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine::Director::getInstance()->mainLoop(step);
    }
    engine::RefPtr<engine::Scene> stage;
};

TEST_F(ToolFigure, PartsComeInDrawingOrder) {
    struct Case {
        const char* type;
        int item;
        // Parts between the body and the eye. With 2 extras there are 8 children, the eye at index
        // 6 and the hand at 7.
        size_t extras;
    };
    for (const Case c : {Case{"crayon", 1, 0}, Case{"crayon", 3, 1}, Case{"brush", 1, 0}, Case{"brush", 2, 2},
                         Case{"glitter", 7, 0}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.item));
        auto figure = BrushTool::create(c.type, c.item, 2);
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(figure->getScale(), 1.2f);
        const auto& kids = figure->getChildren();
        ASSERT_EQ(kids.size(), 6 + c.extras);
        EXPECT_EQ(kids[0].get(), figure->getShadow());
        EXPECT_EQ(kids[1].get(), figure->getRaisedShadow());
        EXPECT_EQ(kids[2].get(), figure->getEffect());
        EXPECT_EQ(kids[3].get(), figure->getBody());
        EXPECT_EQ(kids[4 + c.extras].get(), figure->getEye());
        EXPECT_EQ(kids[5 + c.extras].get(), figure->getHand());
        // Shadow at the body's top-right corner, the hand hidden at first.
        const engine::Sprite* body = figure->getBody();
        // For a body at x 10 and 40 by 60 in size, the shadow is expected at (55, 55), from 10 +
        // 40 + 5 and 60 - 5.
        const engine::Size b = body->getContentSize();
        EXPECT_EQ(figure->getShadow()->getPosition(),
                  engine::Vec2(body->getPosition().x + b.width + 5, b.height - 5));
        EXPECT_FALSE(figure->getRaisedShadow()->isVisible());
        EXPECT_FALSE(figure->getHand()->isVisible());
    }
    EXPECT_EQ(BrushTool::create("pencil", 1, 1), nullptr);
}

TEST_F(ToolFigure, TintGoesToTheCrayonBodyOrTheBrushPaint) {
    const engine::Color3B red(200, 10, 10);
    auto crayon = BrushTool::create("crayon", 4, 1);
    crayon->setBrushColor(red);
    EXPECT_EQ(crayon->getBody()->getColor(), red);
    auto brush = BrushTool::create("brush", 4, 1);
    brush->setBrushColor(red);
    EXPECT_EQ(brush->getPaintPart()->getColor(), red);
    // White means untinted: on a brush the colour may reach only the paint part.
    EXPECT_EQ(brush->getBody()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(ToolFigure, TheRaisedHandPlaysTheItemsNote) {
    struct Case {
        int item;
        const char* note;
    };
    // The notes repeat after 15 items, as (item - 1) % 15 + 1 gives: 16 comes back to 1, and 30
    // gives 29 % 15 + 1 = 15.
    for (const Case c : {Case{2, "doremi/02"}, Case{15, "doremi/15"}, Case{16, "doremi/01"}, Case{30, "doremi/15"}}) {
        SCOPED_TRACE(c.item);
        auto figure = BrushTool::create("crayon", c.item, 1);
        stage->addChild(figure.get());
        // Cleared after the figure is on the stage, so that only sounds from showHand are counted.
        recording->clearCalls();
        figure->showHand(true, true);
        EXPECT_TRUE(figure->isHandShown());
        EXPECT_TRUE(figure->getRaisedShadow()->isVisible());
        EXPECT_FALSE(figure->getShadow()->isVisible());
        EXPECT_EQ(plays(c.note), 1);
        figure->showHand(false, true);
        EXPECT_FALSE(figure->getEffect()->isVisible());
        EXPECT_TRUE(figure->getShadow()->isVisible());
        figure->showHand(true, false);
        // The calls were not cleared in between, so a total still at 1 proves that this raise
        // added no note.
        EXPECT_EQ(plays(c.note), 1);  // silent the second time
        figure->removeFromParent();
    }
}

TEST_F(ToolFigure, BlinkAndWaveRepeatAfterTheirPausesAndStopWithTheFigure) {
    struct Case {
        uint32_t random;
        float eyePause, handPause;
    };
    for (const Case c : {Case{0, 5.f, 1.f}, Case{9, 9.f, 2.f}}) {
        SCOPED_TRACE(c.random);
        // Set before the figure is created, so that any number it draws while being built is the
        // constant one. The value is copied into the lambda because the source outlives this pass
        // of the loop.
        engine::Random::setSource([r = c.random] { return r; });
        auto figure = BrushTool::create("glitter", 1, 1);
        ASSERT_NE(figure, nullptr);
        engine::TimelineManager* eye = engine::LayoutReader::timelineManagerOf(figure->getEye());
        engine::TimelineManager* hand = engine::LayoutReader::timelineManagerOf(figure->getHand());
        ASSERT_NE(eye, nullptr);
        ASSERT_NE(hand, nullptr);
        CountingDelegate eyes, hands;
        // Delegates are in place before the figure joins the stage, so no finished run is missed.
        eye->setDelegate(&eyes);
        hand->setDelegate(&hands);
        const float eyeLength = eye->findTimeline("eye")->length;
        const float handLength = hand->findTimeline("hand")->length;
        stage->addChild(figure.get());
        const float span = 20.f;
        frames(span);
        // A run starts every pause; the ones that end inside the span count.
        auto ended = [span](float pause, float length) {
            if (length > pause) return 0;  // each run cut short by the next
            // With a span of 20, a pause of 5 and a length of 1, runs start at 0, 5, 10 and 15 and
            // all end in time: floor(19 / 5) + 1 = 4. The checks allow one more or less, as the
            // exact start and the frame steps can shift a run over the edge.
            return static_cast<int>(std::floor((span - length) / pause)) + 1;
        };
        EXPECT_NEAR(eyes.count("eye"), ended(c.eyePause, eyeLength), 1);
        if (handLength <= c.handPause) {
            EXPECT_NEAR(hands.count("hand"), ended(c.handPause, handLength), 1);
        }
        // The tolerance of 1 would accept no blink at all where one is expected, so this asks for
        // at least one.
        EXPECT_GT(eyes.count("eye"), 0);

        figure->removeFromParent();
        const size_t before = eyes.names.size() + hands.names.size();
        // Ten seconds is longer than the longest pause of 9, so a loop still running would finish
        // another run and change the total.
        frames(10.f);
        EXPECT_EQ(eyes.names.size() + hands.names.size(), before);
        // The delegates are locals declared after the figure and so are destroyed before it; the
        // managers must let go of them first.
        eye->setDelegate(nullptr);
        hand->setDelegate(nullptr);
    }
}

}  // namespace
}  // namespace drawtest
