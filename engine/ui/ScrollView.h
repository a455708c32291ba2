// A clipped viewport over a container node that the finger drags.
//
// Geometry: the view is `viewSize` points large (that is also its own
// content size, so its bounding box is the viewport); the container is its
// child, anchored at (0, 0), and the content offset is simply the
// container's position. getContentSize()/setContentSize() speak of the
// container (the scrolled content). Offsets run from minContainerOffset()
// to maxContainerOffset(); content narrower than the view stays at the
// left, content lower than the view stays at the top.
//
// Touches: a targeted handler at the touch priority (0 unless set) that
// does not swallow, so layers registered before it see the same touches.
// A touch is claimed when it lands inside the view's rectangle. Dragging
// starts once the finger has moved `dragThreshold` points along the scroll
// direction (that first step moves nothing); after release the content
// keeps gliding and slows down (unless the finger rested before lifting); with bouncing it may be pulled up to a
// fifth of the view past its ends and springs back, without bouncing it
// never leaves its bounds. Two fingers pinch-zoom between the minimum and
// maximum scale (both 1 by default, so no zoom). setTouchEnabled may be
// switched at any time, also while a finger is down.
//
// Drawing is clipped to the view's rectangle with the scissor test, nested
// inside any scissor already in force (the rectangle is worked out for the
// window's frame buffer, so a view drawn into a render texture should have
// clipping off). The delegate (not owned; its owner
// clears it) hears about every scroll and zoom.
#pragma once

#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

class ScrollView : public Layer, public ActionTweenDelegate {
public:
    // Seconds an animated offset or zoom takes unless told otherwise.
    static constexpr float ANIMATION_DURATION = 0.15f;
    static constexpr float DEFAULT_DRAG_THRESHOLD = 16.f;

    // A null container gets an empty node.
    static RefPtr<ScrollView> create(const Size& viewSize = Size(200, 200), Node* container = nullptr);

    ScrollView();
    ~ScrollView() override;
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // --- geometry -------------------------------------------------------------
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Replaces the container (the old one and everything in it go).
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    // The scrolled content's size (the container's).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;
    // The view's rectangle in world space.
    Rect getViewRect() const;

    // --- offsets --------------------------------------------------------------
    Vec2 getContentOffset() const;
    // Without bouncing the offset is clamped to its bounds. Animated: over
    // ANIMATION_DURATION.
    void setContentOffset(const Vec2& offset, bool animated = false);
    // The container moves there over `seconds` (an action on it), and the
    // delegate hears every frame and once more at the end; zero or less
    // moves at once.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Brings an offset outside its bounds back in (on the scroll axes).
    void relocateContainer(bool animated);
    // Stops gliding, springing back and animated scrolls.
    void stopScrollAnimation();
    // True while an animated scroll or the glide after a release runs.
    bool isScrollAnimating() const;

    // --- behaviour ----------------------------------------------------------
    virtual void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) {
        clippingToBounds_ = on;
        markChanged();
    }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setDragThreshold(float points) { dragThreshold_ = points < 0.f ? 0.f : points; }
    float getDragThreshold() const { return dragThreshold_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    // A finger is down on the content.
    bool isDragging() const { return dragging_; }
    // The current touch has passed the drag threshold.
    bool isTouchMoved() const { return touchMoved_; }

    // --- zoom ---------------------------------------------------------------
    // Keeps the view's centre (or the pinch's centre) in place.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    // A tween of "zoomScale" (see updateTweenAction); zero or less: at once.
    void setZoomScaleInDuration(float scale, float seconds);
    // The tween's step: the key "zoomScale" sets the zoom scale.
    void updateTweenAction(float value, const std::string& key) override;
    float getZoomScale() const;
    void setMinScale(float s) { minScale_ = s; }
    void setMaxScale(float s) { maxScale_ = s; }
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }

    // --- touches ----------------------------------------------------------------
    // Switching off also forgets the fingers held.
    void setTouchEnabled(bool enabled) override;
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    size_t getTouchCount() const { return touches_.size(); }
    // Off the stage no finger can end here: they are forgotten.
    void onExit() override;
    // Stopped timers and actions end every scroll animation too.
    void cleanup() override;

    // --- scene graph --------------------------------------------------------
    // Children go into the container (the container itself into the view).
    using Layer::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void visit() override;
    bool hasClippingArea() const override { return clippingToBounds_; }

protected:
    // Every offset change ends here; tells the delegate.
    virtual void onScrolled();
    bool holdsTouch(const Touch* touch) const;

private:
    void glide(float dt);
    void stopOffsetAnimation();
    void forgetTouches();
    Vec2 clampToBounds(const Vec2& offset) const;
    // The bounds, widened by the bounce allowance when bouncing.
    Vec2 clampToReach(const Vec2& offset) const;
    void dropTouch(const Touch* touch);
    Vec2 maskToDirection(const Vec2& v) const;
    bool scrollsX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
    bool scrollsY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }

    RefPtr<Node> container_;
    Size viewSize_;
    ScrollViewDelegate* delegate_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    float dragThreshold_ = DEFAULT_DRAG_THRESHOLD;
    int touchPriority_ = 0;

    std::vector<RefPtr<Touch>> touches_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_;     // view space, where the single touch began
    Vec2 touchPoint_;     // view space, last point of the drag or pinch centre
    float touchLength_ = 0.f;  // finger distance when the pinch began, container space
    Vec2 scrollDistance_;  // last drag step: the glide's speed per 1/60 s
    unsigned long lastMoveFrame_ = 0;  // director frame of that step

    float minScale_ = 1.f;
    float maxScale_ = 1.f;

    bool gliding_ = false;
};

}  // namespace engine
