// Scroll views on the stage, driven through the host's touch entries with a
// fixed frame step: bounds, dragging, the glide and spring-back, animated
// offsets, zoom, touch switching and clipped drawing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/render/ScissorStack.h"
#include "engine/scene/RectNode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "support/GLTest.h"
#include "support/TouchDriver.h"

using namespace engine;

namespace {

// Puts one scroll view on a running scene in a 100x100 window, sends it touches and frames through
// the host entries, and checks offsets, zoom, delegate calls and pixels. The y offset is -150 when
// the top of the content shows and 0 at its bottom, so a finger moving up raises it. The tests
// share the fixture's view, finger and recorder, and nothing moves unless a test runs frames or
// sends touches.
constexpr int kWin = 100;

struct Recorder : ScrollViewDelegate {
    // Keeps the offset as it was at each call, so a test can check the whole path and not just
    // where it ended.
    void scrollViewDidScroll(ScrollView* v) override { offsets.push_back(v->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    std::vector<Vec2> offsets;
    int zooms = 0;
};

class ScrollViewTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        hostSetFrameSize(kWin, kWin);
        scene = Scene::create();
        // A 50x50 view at (20, 20) over 50x200 of content, showing its top.
        view = ScrollView::create(Size(50, 50));
        view->setPosition(20, 20);
        view->setContentSize(Size(50, 200));
        view->setDirection(ScrollDirection::Vertical);
        view->setDelegate(&recorder);
        // The minimum is derived from the view and content sizes, 50 - 200 = -150, so the content
        // size has to be set before this.
        view->setContentOffset(view->minContainerOffset());
        scene->addChild(view);
        Director::getInstance()->runWithScene(scene.get());
        hostFrame(1.f / 60);
        // Drops what the setup scrolling recorded, so each test starts with an empty list.
        recorder.offsets.clear();
    }
    void TearDown() override {
        // The fixture lets go of its nodes before the director is reset and the base fixture is
        // torn down.
        view.reset();
        scene.reset();
        Director::resetForTesting();
        GLTest::TearDown();
    }

    float offsetY() const { return view->getContentOffset().y; }

    // Lets a glide or spring-back finish.
    void settle() const { finger.frames(240); }

    testsupport::TouchDriver finger{kWin};
    // The view is given this object's address; members are destroyed in reverse order, so being
    // declared before the view makes it outlive the view's reference.
    Recorder recorder;
    RefPtr<Scene> scene;
    RefPtr<ScrollView> view;
};

struct BoundsCase {
    Size content;
    float scale;
    Vec2 min, max;
};

TEST_F(ScrollViewTest, OffsetBoundsFollowContentSizeAndScale) {
    // The minimum is view size minus scaled content size: 200 * 0.5 = 100 gives 50 - 100 = -50.
    // Where the content is smaller, both bounds meet: x stays at 0 and y becomes 50 - 20 = 30,
    // which lines up the tops.
    const BoundsCase cases[] = {
        {Size(50, 200), 1.f, Vec2(0, -150), Vec2(0, 0)},
        {Size(200, 50), 1.f, Vec2(-150, 0), Vec2(0, 0)},
        {Size(200, 200), 0.5f, Vec2(-50, -50), Vec2(0, 0)},
        // Smaller than the view: it stays at the left and the top.
        {Size(20, 20), 1.f, Vec2(0, 30), Vec2(0, 30)},
        {Size(0, 0), 1.f, Vec2(0, 50), Vec2(0, 50)},
    };
    for (const auto& c : cases) {
        view->setContentSize(c.content);
        // The scale goes on the container, while the content size stays in unscaled points.
        view->getContainer()->setScale(c.scale);
        EXPECT_EQ(view->minContainerOffset(), c.min) << c.content.width << "x" << c.content.height;
        EXPECT_EQ(view->maxContainerOffset(), c.max) << c.content.width << "x" << c.content.height;
    }
}

TEST_F(ScrollViewTest, OffsetsClampToTheirBoundsOnlyWithoutBouncing) {
    view->setDirection(ScrollDirection::Both);
    view->setContentSize(Size(200, 200));
    struct {
        Vec2 asked, clamped;
    } cases[] = {{Vec2(10, 10), Vec2(0, 0)}, {Vec2(-500, -500), Vec2(-150, -150)}, {Vec2(-20, -30), Vec2(-20, -30)}};
    // Each offset is asked for three ways: at once and animated without bouncing, which must both
    // end on the bound, then at once with bouncing, which keeps the value as asked.
    for (const auto& c : cases) {
        view->setBounceable(false);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.clamped);
        view->setContentOffset(c.asked, true);
        settle();
        EXPECT_EQ(view->getContentOffset(), c.clamped) << "animated";
        view->setBounceable(true);
        view->setContentOffset(c.asked);
        // Read before any frame runs.
        EXPECT_EQ(view->getContentOffset(), c.asked);
    }
}

TEST_F(ScrollViewTest, DragScrollsOnlyPastTheThresholdAndAlongItsDirection) {
    ASSERT_EQ(offsetY(), -150);
    finger.down(45, 25);
    finger.move(45, 35);  // 10 points: below the threshold
    EXPECT_EQ(offsetY(), -150);
    EXPECT_FALSE(view->isTouchMoved());
    finger.move(45, 45);  // 20 points: passes it, moves nothing yet
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(offsetY(), -150);
    // Scrolling counts from the move that passed the threshold: 55 - 45 = 10 turns -150 into -140,
    // though the finger has travelled 30 points in all.
    finger.move(45, 55);
    EXPECT_EQ(offsetY(), -140);
    finger.move(60, 65);  // sideways part ignored by a vertical view
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -130));
    EXPECT_FALSE(recorder.offsets.empty());
    finger.up(60, 65);
}

TEST_F(ScrollViewTest, SidewaysFingerDoesNotStartAVerticalDrag) {
    finger.down(22, 45);
    // 46 points is far past the drag threshold, and both ends lie inside the view, so only the
    // direction can keep the drag from starting.
    finger.move(68, 45);
    EXPECT_FALSE(view->isTouchMoved());
    finger.up(68, 45);
    EXPECT_EQ(offsetY(), -150);
}

TEST_F(ScrollViewTest, TouchOutsideTheViewIsNotTaken) {
    finger.down(90, 90);
    EXPECT_EQ(view->getTouchCount(), 0u);
    finger.up(90, 90);
    // The next touch lands in the middle of the view, so being hidden is the only reason to refuse
    // it.
    view->setVisible(false);
    finger.down(45, 45);
    EXPECT_EQ(view->getTouchCount(), 0u);
    finger.up(45, 45);
}

TEST_F(ScrollViewTest, PulledPastTheEndItShowsAtMostAFifthAndSpringsBackExactly) {
    view->setContentOffset(Vec2(0, 0));  // bottom of the content
    float highest = 0.f;
    finger.down(45, 21);
    for (float y = 25; y <= 69; y += 4) {
        finger.move(45, y);
        // Taken after each move, because the spring-back starts once the finger lifts.
        highest = std::max(highest, offsetY());
    }
    // The finger travels 48 points, but the offset may pass its maximum of 0 by no more than 50 /
    // 5 = 10.
    EXPECT_EQ(highest, 10.f) << "a fifth of the 50-point view";
    finger.up(45, 69);
    settle();
    // An exact comparison: the spring has to end on the bound itself, not close to it.
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isScrollAnimating());
}

TEST_F(ScrollViewTest, WithoutBouncingDragAndGlideStayInBounds) {
    view->setBounceable(false);
    // Starts at each end in turn and flicks further outwards, so an offset that is not held would
    // leave the range at once.
    for (float from : {-150.f, 0.f}) {
        view->setContentOffset(Vec2(0, from));
        recorder.offsets.clear();
        // Fast flicks towards the nearer end.
        if (from == 0.f) finger.drag(45, 21, 45, 69, 4);
        else finger.drag(45, 69, 45, 21, 4);
        settle();
        // Looks at every offset the delegate heard, since one stray frame would not show in the
        // final position.
        for (const Vec2& o : recorder.offsets) {
            EXPECT_GE(o.y, -150.f);
            EXPECT_LE(o.y, 0.f);
        }
        EXPECT_EQ(offsetY(), from);
    }
}

TEST_F(ScrollViewTest, ReleasedContentGlidesSlowsAndStopsWhenTouched) {
    finger.down(45, 21);
    // The first move jumps to 39 and the rest go in steps of 6, so the finger is still under way
    // when it lifts at 69.
    for (float y = 21 + 18; y <= 69; y += 6) finger.move(45, y);
    float atRelease = offsetY();
    finger.up(45, 69);
    finger.frames(3);
    float gliding = offsetY();
    EXPECT_GT(gliding, atRelease) << "keeps going after the finger lifts";
    EXPECT_TRUE(view->isScrollAnimating());

    finger.down(45, 45);  // a finger holds it
    float held = offsetY();
    finger.frames(10);
    EXPECT_EQ(offsetY(), held);
    finger.up(45, 45);

    // A finger that rests before lifting throws nothing.
    finger.down(45, 21);
    for (float y = 21 + 18; y <= 60; y += 6) finger.move(45, y);
    finger.frames(10);
    float rested = offsetY();
    finger.up(45, 60);
    finger.frames(30);
    EXPECT_EQ(offsetY(), rested);

    // A glide left alone comes to rest inside the bounds.
    finger.drag(45, 21, 45, 60, 6);
    settle();
    EXPECT_FALSE(view->isScrollAnimating());
    float rest = offsetY();
    // Thirty more frames show that the content is really at rest and not just moving slowly.
    finger.frames(30);
    EXPECT_EQ(offsetY(), rest);
    EXPECT_GE(rest, -150.f);
    EXPECT_LE(rest, 0.f);
}

TEST_F(ScrollViewTest, RemovedWithCleanupItStopsGliding) {
    finger.drag(45, 21, 45, 69, 5);
    ASSERT_TRUE(view->isScrollAnimating());
    // The fixture's reference keeps the view alive while it has no parent.
    view->removeFromParent(true);
    EXPECT_FALSE(view->isScrollAnimating());
    // Back on the running scene, the view must not pick up the glide it had before.
    scene->addChild(view);
    float at = offsetY();
    finger.frames(30);
    EXPECT_EQ(offsetY(), at);
}

TEST_F(ScrollViewTest, TouchHandlingSwitchesOnAndOffWhileRunning) {
    view->setTouchEnabled(false);
    finger.drag(45, 21, 45, 69);
    EXPECT_EQ(offsetY(), -150) << "switched off: no drag";

    view->setTouchEnabled(true);
    finger.down(45, 21);
    finger.move(45, 41);
    finger.move(45, 51);
    EXPECT_EQ(offsetY(), -140);
    // Switching off in mid-drag forgets the held finger, so the move and the lift that follow must
    // change nothing.
    view->setTouchEnabled(false);  // while the finger is down
    EXPECT_EQ(view->getTouchCount(), 0u);
    EXPECT_FALSE(view->isDragging());
    finger.move(45, 61);
    finger.up(45, 61);
    EXPECT_EQ(offsetY(), -140);

    view->setTouchEnabled(true);
    finger.drag(45, 21, 45, 61, 4);  // 40 points: 20 past the threshold step
    EXPECT_GT(offsetY(), -140);
}

TEST_F(ScrollViewTest, AnimatedOffsetsReachTheirTargetOverTheirDuration) {
    view->setContentOffset(Vec2(0, -50), true);
    EXPECT_EQ(offsetY(), -150) << "starts moving with the next frame";
    finger.frames(5);
    EXPECT_GT(offsetY(), -150);
    EXPECT_LT(offsetY(), -50);
    finger.frames(5);  // 10 frames > 0.15 s
    EXPECT_EQ(offsetY(), -50);
    EXPECT_EQ(recorder.offsets.back(), Vec2(0, -50));
    // 0.15 s at 60 frames a second is 9 frames, and each of them should reach the delegate.
    EXPECT_GE(recorder.offsets.size(), 9u) << "the delegate hears every frame";

    view->setContentOffsetInDuration(Vec2(0, -150), 1.f);
    finger.frames(30);
    // Half of the second has passed, so the offset is half way from -50 to -150. One frame covers
    // 100 / 60, about 1.7 points, and the tolerance allows for just over that.
    EXPECT_NEAR(offsetY(), -100, 2);
    // Makes 61 frames in all, one more than a second needs, so rounding in the summed steps cannot
    // leave the scroll short.
    finger.frames(31);
    EXPECT_EQ(offsetY(), -150);

    view->setContentOffsetInDuration(Vec2(0, -70), 0.f);
    EXPECT_EQ(offsetY(), -70) << "no duration: at once";

    // A finger on the content stops an animated scroll where it is.
    view->setContentOffsetInDuration(Vec2(0, -150), 1.f);
    finger.frames(10);
    finger.down(45, 45);
    float held = offsetY();
    // Ten of the 60 frames cover about 13 of the 80 points, so the finger catches the content on
    // its way.
    EXPECT_LT(held, -70);
    EXPECT_FALSE(view->isScrollAnimating());
    finger.frames(60);
    EXPECT_EQ(offsetY(), held);
    finger.up(45, 45);
}

TEST_F(ScrollViewTest, ZoomKeepsTheViewCentreInPlaceWithinItsLimits) {
    view->setDirection(ScrollDirection::Both);
    view->setContentSize(Size(200, 200));
    view->setContentOffset(Vec2(-50, -50));
    view->setMinScale(0.5f);
    view->setMaxScale(2.f);
    Node* c = view->getContainer();
    Vec2 centreWorld = view->convertToWorldSpace(Vec2(25, 25));
    // Remembers the content point below the view's centre, here (75, 75), in the container's own
    // coordinates, so that it can be mapped back to the world after each zoom.
    Vec2 under = c->convertToNodeSpace(centreWorld);

    view->setZoomScale(4.f);
    EXPECT_EQ(view->getZoomScale(), 2.f) << "clamped to the maximum";
    EXPECT_EQ(recorder.zooms, 1);
    // Holding that point at scale 2 needs an offset of 25 - 150 = -125, well inside the bounds, so
    // clamping does not disturb the check. At scale 0.5 it is 25 - 37.5 = -12.5, also inside.
    EXPECT_TRUE(c->convertToWorldSpace(under).fuzzyEquals(centreWorld, 1e-3f));

    view->setZoomScale(0.5f, true);
    finger.frames(12);
    EXPECT_EQ(view->getZoomScale(), 0.5f);
    EXPECT_TRUE(c->convertToWorldSpace(under).fuzzyEquals(centreWorld, 1e-3f));

    recorder.zooms = 0;
    view->setZoomScale(0.5f);
    EXPECT_EQ(recorder.zooms, 0) << "no change, no report";
}

TEST_F(ScrollViewTest, TwoFingersPinchOnlyWhenZoomIsAllowed) {
    view->setDirection(ScrollDirection::Both);
    view->setContentSize(Size(200, 200));
    view->setContentOffset(Vec2(-50, -50));
    // The fingers start 20 points apart and end 40 apart, which asks for twice the scale. Their
    // midpoint ends where it began, on the view's centre at (45, 45).
    auto pinch = [this] {
        finger.down(35, 45, 1);
        finger.down(55, 45, 2);
        finger.move(25, 45, 1);
        finger.move(65, 45, 2);
        finger.up(25, 45, 1);
        finger.up(65, 45, 2);
    };
    pinch();
    EXPECT_EQ(view->getZoomScale(), 1.f) << "limits of 1 and 1: no zoom";
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, -50)) << "and no scroll";

    // A limit of 3 leaves room above the expected 2, so the result comes from the fingers and not
    // from clamping.
    view->setMaxScale(3.f);
    pinch();
    EXPECT_NEAR(view->getZoomScale(), 2.f, 0.01f) << "fingers twice as far apart";
    EXPECT_GE(recorder.zooms, 1);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    auto child = Node::create();
    view->addChild(child);
    // The parent is the container and not the view that addChild was called on, so a walk up from
    // a child meets the container first.
    EXPECT_EQ(child->getParent(), view->getContainer());
    EXPECT_EQ(child->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(view->getViewSize(), Size(50, 50));
    EXPECT_EQ(view->getBoundingBox(), Rect(20, 20, 50, 50)) << "the view's own box is the viewport";
}

// --- drawing -----------------------------------------------------------------

bool isRed(int x, int y) {
    uint8_t px[4];
    // Reads the window surface, so a frame has to be drawn before the answer means anything.
    testsupport::HeadlessGL::readPixel(x, y, px);
    return px[0] > 200 && px[1] < 50 && px[2] < 50;
}

TEST_F(ScrollViewTest, DrawingIsClippedToTheViewAndTheScissorIsPutBack) {
    // Makes the content reach beyond the view to the right and above, so that both outside points
    // would be red without clipping.
    view->setContentSize(Size(100, 300));
    view->addChild(RectNode::create(Size(100, 300), Color4B(255, 0, 0, 255)));
    hostFrame(1.f / 60);
    EXPECT_TRUE(isRed(21, 21));
    EXPECT_TRUE(isRed(69, 69));
    EXPECT_FALSE(isRed(75, 45)) << "content right of the view is cut";
    EXPECT_FALSE(isRed(45, 75)) << "content above the view is cut";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    view->setClippingToBounds(false);
    hostFrame(1.f / 60);
    // The same point turns red once clipping is off, which shows that the earlier check saw a cut
    // and not a missing picture.
    EXPECT_TRUE(isRed(75, 45));
}

TEST_F(ScrollViewTest, NestedViewIsNarrowedToItsParentsRectangle) {
    // An inner 50x50 view whose lower half lies inside the outer view.
    auto inner = ScrollView::create(Size(50, 50));
    inner->setContentSize(Size(50, 50));
    inner->addChild(RectNode::create(Size(50, 50), Color4B(255, 0, 0, 255)));
    view->setContentSize(Size(50, 50));
    // With content as large as the view, both bounds are 0 and the old offset of -150 would push
    // the inner view out of sight.
    view->setContentOffset(Vec2(0, 0));
    view->addChild(inner);
    inner->setPosition(0, 25);  // world (20, 45)-(70, 95)
    hostFrame(1.f / 60);
    // The outer view ends at y = 70, so y = 50 lies in both rectangles and y = 80 only in the
    // inner one.
    EXPECT_TRUE(isRed(45, 50));
    EXPECT_FALSE(isRed(45, 80)) << "outside the outer view";
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ScrollViewTest, ScopedScissorsNarrowAndRestore) {
    // Sets the scissor directly in GL, so the scopes below have an outer box to narrow and to give
    // back.
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, 10, 100, 100);
    {
        ScopedScissor a(Rect(50, 50, 100, 100));
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // The overlap of 10 to 110 and 50 to 150 is 50 to 110 on each axis, hence a side of 60.
        EXPECT_EQ((std::vector<GLint>(box, box + 4)), (std::vector<GLint>{50, 50, 60, 60}));
        {
            ScopedScissor apart(Rect(500, 500, 10, 10));
            glGetIntegerv(GL_SCISSOR_BOX, box);
            EXPECT_EQ(box[2] * box[3], 0) << "no overlap: nothing may be drawn";
        }
        {
            // An off-screen pass ignores the screen's box, and gives it back.
            ScopedScissor own(Rect(500.5f, 500, 10, 10), ScopedScissor::Mode::Replace);
            glGetIntegerv(GL_SCISSOR_BOX, box);
            // Fractions grow outwards to whole pixels: 500.5 to 510.5 becomes 500 to 511, so the
            // width is 11 while the height stays 10.
            EXPECT_EQ((std::vector<GLint>(box, box + 4)), (std::vector<GLint>{500, 500, 11, 10}));
            EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        }
        glGetIntegerv(GL_SCISSOR_BOX, box);
        // Both inner scopes have ended, one empty and one replacing, and each has put back the box
        // it found.
        EXPECT_EQ((std::vector<GLint>(box, box + 4)), (std::vector<GLint>{50, 50, 60, 60}));
    }
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ((std::vector<GLint>(box, box + 4)), (std::vector<GLint>{10, 10, 100, 100}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);
    {
        // Replacing with the test off turns it on for the pass only.
        ScopedScissor own(Rect(1, 2, 3, 4), ScopedScissor::Mode::Replace);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    }
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

}  // namespace
