// The framework's scroll view with a fixed frame time and a clock of one
// frame per touch event: fling distances and the speed limit, the bounds and
// the bounce margins, the spring-back landing on the bound, the drag
// threshold in inches, taps on a fling, two fingers, animated offsets and
// zoom, and the clipping of what it draws and what it lets be touched.
#include <gtest/gtest.h>

#include <cmath>

#include "LumoScrollView.h"
#include "LumoSceneFixture.h"
#include "engine/scene/LayerColor.h"
#include "support/ScreenPicture.h"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

struct Recorder : LumoScrollViewDelegate, LumoScrollViewFlingListener {
    void scrollViewDidScroll(LumoScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(LumoScrollView*) override { ++zooms; }
    void onHorizontalFlingEnded(LumoScrollView*) override { ++horizontalEnds; }
    void onVerticalFlingEnded(LumoScrollView*) override { ++verticalEnds; }
    void clear() { *this = Recorder(); }
    std::vector<Vec2> offsets;
    int zooms = 0, horizontalEnds = 0, verticalEnds = 0;
};

// The remaining length of the curve for a start speed: the distance a fling
// covers when nothing stops it (it ends a few points short, once a frame
// moves less than a point).
float curveDistance(float speed) {
    return LumoScrollView::kCurveUnit * std::pow(std::fabs(speed) / (3 * LumoScrollView::kCurveUnit), 1.5f);
}

class LumoScrollViewTest : public lumotest::LumoSceneTest {
protected:
    // A viewport of 800 x 1600 at (100, 100) over content 800 x 16000.
    void SetUp() override {
        LumoSceneTest::SetUp();
        scene = engine::Scene::create();
        content = engine::Layer::create();
        content->setContentSize(Size(800, 16000));
        view = LumoScrollView::create(Size(800, 1600), content.get());
        view->setPosition(100, 100);
        view->setClock([] { return static_cast<int64_t>(engine::Director::getInstance()->getTotalFrames()) * 1000 / 60; });
        view->setDelegate(&heard);
        view->setFlingListener(&heard);
        scene->addChild(view.get());
        run(scene.get());
    }

    float y() const { return view->getContentOffset().y; }
    // Frames until both fling steps rest (at most ten seconds).
    int settle() {
        int n = 0;
        while ((view->isFlingingVertically() || view->isFlingingHorizontally()) && n < 600) {
            fingers.frames(1);
            ++n;
        }
        return n;
    }
    // A finger at (x, y0) moving `moves` steps of (dx, dy), lifted without a
    // frame after it, so the fling's start speed can be read.
    void swipe(float x, float y0, float dx, float dy, int moves) {
        fingers.down(x, y0);
        for (int i = 1; i <= moves; ++i) fingers.move(x + dx * i, y0 + dy * i);
        fingers.eventsOnly().up(x + dx * moves, y0 + dy * moves);
    }

    RefPtr<engine::Scene> scene;
    RefPtr<engine::Layer> content;
    RefPtr<LumoScrollView> view;
    Recorder heard;
};

TEST_F(LumoScrollViewTest, AFlingGoesAsFarAsTheFingerSpeedCarriesTheCurveAndNoFasterThan4000) {
    // Three steps of s points in 50 ms: 60 s points per second.
    const struct {
        float step, speed;
    } cases[] = {{5, 300}, {10, 600}, {20, 1200}, {-40, -2400}, {100, 4000}, {-150, -4000}};
    for (const auto& c : cases) {
        view->stopScrollAnimation();
        view->setContentOffset(Vec2(0, -8000));
        heard.clear();
        swipe(500, c.step > 0 ? 300 : 1600, 0, c.step, 6);
        EXPECT_FLOAT_EQ(view->getVerticalVelocity(), c.speed) << c.step;
        const float released = y();
        settle();
        const float distance = y() - released;
        const float expected = std::copysign(curveDistance(c.speed), c.speed);
        EXPECT_LE(std::fabs(distance), std::fabs(expected)) << c.step;
        EXPECT_GE(std::fabs(distance), std::fabs(expected) - 4) << c.step;
        EXPECT_EQ(heard.verticalEnds, 1) << c.step;
    }
}

TEST_F(LumoScrollViewTest, WithoutMarginsContentNeverLeavesItsBounds) {
    // min = 1600 - 16000; the both-ways case has content twice the width.
    const struct {
        int direction;
        Vec2 start, step;
    } cases[] = {
        {LumoScrollView::kDirectionVertical, {0, -300}, {0, 100}},
        {LumoScrollView::kDirectionVertical, {0, -14100}, {0, -100}},
        {LumoScrollView::kDirectionBoth, {-700, -300}, {-60, 60}},
        {LumoScrollView::kDirectionBoth, {-100, -14100}, {60, -60}},
    };
    content->setContentSize(Size(1600, 16000));
    for (const auto& c : cases) {
        view->setDirection(c.direction);
        view->setContentOffset(c.start);
        heard.clear();
        swipe(c.step.x < 0 ? 800 : 300, c.step.y > 0 ? 300 : 1600, c.step.x, c.step.y, 8);
        fingers.frames(1);
        settle();
        const Vec2 lo = view->minContainerOffset(), hi = view->maxContainerOffset();
        ASSERT_FALSE(heard.offsets.empty());
        for (const Vec2& o : heard.offsets) {
            EXPECT_TRUE(o.x >= lo.x && o.x <= hi.x && o.y >= lo.y && o.y <= hi.y) << o.x << ", " << o.y;
        }
        EXPECT_EQ(c.step.y > 0 ? y() : -y(), c.step.y > 0 ? hi.y : -lo.y) << "it ends on the bound it was thrown at";
    }
}

TEST_F(LumoScrollViewTest, AHeadBounceOf100ShowsAtMost100PointsTimesTheScaleAndSpringsBackOntoTheBound) {
    view->setHeadBounceHeight(100);
    for (float scale : {1.f, 2.f}) {
        content->setScale(scale);
        const float top = view->minContainerOffset().y;
        view->setContentOffset(Vec2(0, top));
        heard.clear();
        // Pulled down by far more than the margin.
        swipe(500, 1600, 0, -80, 10);
        EXPECT_FLOAT_EQ(top - y(), 100 * scale) << "pulled to the margin and no further";
        fingers.frames(1);
        settle();
        EXPECT_EQ(y(), top) << "landed exactly on the bound";
        for (const Vec2& o : heard.offsets) EXPECT_GE(o.y, top - 100 * scale);
        EXPECT_EQ(heard.verticalEnds, 1);
    }
}

TEST_F(LumoScrollViewTest, SpringBackFromEitherSideOfEitherAxisLandsOnTheBound) {
    content->setContentSize(Size(1600, 16000));
    view->setDirection(LumoScrollView::kDirectionBoth);
    view->setHeadBounceHeight(300);
    view->setTailBounceHeight(300);
    view->setHeadBounceWidth(300);
    view->setTailBounceWidth(300);
    const Vec2 lo = view->minContainerOffset(), hi = view->maxContainerOffset();
    const struct {
        Vec2 start, end;
    } cases[] = {
        {{-400, lo.y - 250}, {-400, lo.y}},
        {{-400, hi.y + 250}, {-400, hi.y}},
        {{lo.x - 0.5f, -5000}, {lo.x, -5000}},
        {{hi.x + 299, hi.y + 3}, {hi.x, hi.y}},
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.start);
        heard.clear();
        view->checkAndDoUnOverScroll();
        settle();
        EXPECT_EQ(view->getContentOffset(), c.end) << c.start.x << ", " << c.start.y;
    }
}

TEST_F(LumoScrollViewTest, TheDragThresholdIsMeasuredInInchesAndItsFirstStepMovesNothing) {
    // 0.04375 inch: 7 points at 160 DPI, 14 at 320; at a GL scale of 2 the
    // finger's pixels are half as many points.
    const struct {
        int dpi;
        float glScale, move;
        bool passes;
    } cases[] = {{160, 1, 6.5f, false}, {160, 1, 7.5f, true}, {320, 1, 13.5f, false},
                 {320, 1, 14.5f, true}, {160, 2, 6.5f, false}, {160, 2, 7.5f, true}};
    for (const auto& c : cases) {
        engine::DeviceDisplay::setDPI(c.dpi);
        engine::Director::getInstance()->setDesignResolutionSize(kWidth / c.glScale, kHeight / c.glScale);
        view->stopScrollAnimation();
        view->setContentOffset(Vec2(0, -5000));
        fingers.down(400, 400);
        fingers.move(400, 400 + c.move);
        EXPECT_EQ(view->isTouchMoved(), c.passes) << c.dpi << " " << c.glScale << " " << c.move;
        EXPECT_EQ(y(), -5000) << "the step that passes the threshold moves nothing";
        fingers.move(400, 400 + c.move + 10);
        // Passed before: the full 10; passed only now: nothing yet.
        EXPECT_FLOAT_EQ(y(), c.passes ? -5000 + 10 / c.glScale : -5000) << c.dpi << " " << c.move;
        fingers.cancel(400, 400 + c.move + 10);
    }
}

TEST_F(LumoScrollViewTest, ATapOnAFlingEndsItAtOnceAndTellsTheListener) {
    view->setContentOffset(Vec2(0, -8000));
    swipe(500, 300, 0, 40, 6);
    fingers.frames(5);
    ASSERT_TRUE(view->isFlingingVertically());
    EXPECT_EQ(heard.verticalEnds, 0);
    fingers.down(500, 800);
    const float stopped = y();
    fingers.up(500, 800);
    EXPECT_FALSE(view->isFlingingVertically());
    EXPECT_EQ(heard.verticalEnds, 1);
    fingers.frames(10);
    EXPECT_EQ(y(), stopped);
}

TEST_F(LumoScrollViewTest, TwoFingersPinchOnlyWithZoomOnAndKeepTheirMidpointInPlace) {
    for (bool zoom : {false, true}) {
        view->setZoomEnabled(zoom);
        view->setMinScale(0.5f);
        view->setMaxScale(3);
        content->setScale(1);
        view->setContentOffset(Vec2(0, -7000));
        heard.clear();
        const Vec2 mid(500, 800);
        const Vec2 underMid = content->convertToNodeSpace(mid);
        fingers.down(400, 800, 1);
        fingers.down(600, 800, 2);
        fingers.move(300, 800, 1);
        fingers.move(700, 800, 2);
        fingers.up(300, 800, 1);
        fingers.move(800, 900, 2);
        fingers.up(800, 900, 2);
        fingers.frames(3);
        if (zoom) {
            EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
            EXPECT_GT(heard.zooms, 0);
            const Vec2 now = content->convertToWorldSpace(underMid);
            EXPECT_NEAR(now.x, mid.x, 0.01);
            EXPECT_NEAR(now.y, mid.y, 0.01);
        } else {
            EXPECT_EQ(view->getZoomScale(), 1);
            EXPECT_EQ(view->getContentOffset(), Vec2(0, -7000)) << "nothing scrolled";
        }
    }
}

TEST_F(LumoScrollViewTest, AnimatedOffsetsAndZoomArriveExactlyAndTellTheDelegateOnTheWay) {
    view->setContentOffset(Vec2(0, -5000), true);
    fingers.frames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -5000));
    EXPECT_GE(heard.offsets.size(), 9u) << "every frame of 0.15 s and once at the end";

    view->setZoomScale(2, true);
    fingers.frames(20);
    EXPECT_EQ(view->getZoomScale(), 1) << "zoom is off";
    view->setZoomEnabled(true);
    view->setMinScale(1);
    view->setMaxScale(4);
    view->setZoomScale(2, true);
    fingers.frames(20);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    EXPECT_GT(heard.zooms, 1);
    view->setZoomScale(9);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 4) << "held to the maximum";
}

TEST_F(LumoScrollViewTest, DrawingAndTouchesAreClippedToTheViewportAlsoInsideAnotherOne) {
    // A small viewport inside the first one's content, reaching past its
    // right edge: it shows only where both overlap.
    RefPtr<engine::LayerColor> red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 800, 16000);
    content->addChild(red.get());
    view->setContentOffset(Vec2(0, 0));
    RefPtr<engine::LayerColor> green = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 2000, 2000);
    RefPtr<LumoScrollView> inner = LumoScrollView::create(Size(400, 400), green.get());
    inner->setPosition(600, 200);
    content->addChild(inner.get(), 1);

    std::unique_ptr<engine::Image> screen = testsupport::drawScreen(scene.get(), kWidth, kHeight);
    ASSERT_TRUE(screen);
    auto at = [&](int x, int y) {  // world point, bottom-left origin
        const uint8_t* p = screen->data() + (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return p[0] == 255 && p[1] == 0 ? 'r' : p[1] == 255 && p[0] == 0 ? 'g' : p[0] == 0 && p[1] == 0 ? '.' : '?';
    };
    EXPECT_EQ(at(50, 500), '.') << "left of the view";
    EXPECT_EQ(at(150, 500), 'r');
    EXPECT_EQ(at(150, 1750), '.') << "above the view";
    EXPECT_EQ(at(850, 500), 'g') << "inside both";
    EXPECT_EQ(at(950, 500), '.') << "inside the inner view, outside the outer one";
    EXPECT_EQ(at(850, 750), 'r') << "above the inner view";

    EXPECT_FALSE(red->isPointClipped(Vec2(150, 500)));
    EXPECT_TRUE(red->isPointClipped(Vec2(150, 1750)));
    EXPECT_TRUE(green->isPointClipped(Vec2(950, 500)));
    view->setClippingToBounds(false);
    EXPECT_FALSE(red->isPointClipped(Vec2(150, 1750)));
}

}  // namespace
