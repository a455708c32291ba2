// The framework's scrolling layer: a clipped viewport over a container node
// that the finger drags, with its own fling physics.
//
// Dragging starts once the finger has moved 0.04375 inch (through the GL
// view's scale and the host's DPI); that first step moves nothing, so the
// content does not jump. On release the speed of the last three steps
// (points per second, at most 4000 either way) starts a per-axis fling along
// a cubic ease-out, p(u) = 1 - (1 - u)^3 over a curve of 666.6667 points per
// curve second; over-scrolled content loses a fifth of its speed per frame
// and, when the fling dies outside the bounds, springs back along the same
// curve and lands exactly on the bound. The four bounce margins (0 by
// default) limit how far content may be pulled or thrown past its ends.
//
// Geometry as in the engine's scroll view: the container is a child anchored
// at (0, 0) whose position is the content offset; the view's own content
// size is the viewport, the content-size accessors speak of the container.
// Drawing is clipped with the scissor test, nested in any scissor in force.
//
// Times come from a millisecond clock (the wall clock unless a test sets
// one); only differences are used.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/actions/ActionTween.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

class LumoScrollView;

class LumoScrollViewDelegate {
public:
    virtual ~LumoScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(LumoScrollView* view) = 0;
    virtual void scrollViewDidZoom(LumoScrollView*) {}
};

// Told when a fling on one axis comes to rest.
class LumoScrollViewFlingListener {
public:
    virtual ~LumoScrollViewFlingListener() = default;
    virtual void onHorizontalFlingEnded(LumoScrollView* view) = 0;
    virtual void onVerticalFlingEnded(LumoScrollView* view) = 0;
};

class LumoScrollView : public engine::Layer, public engine::ActionTweenDelegate {
public:
    enum Direction { kDirectionNone = -1, kDirectionHorizontal = 0, kDirectionVertical = 1, kDirectionBoth = 2 };

    // The finger must travel this far before the content follows.
    static constexpr float kDragThresholdInches = 0.04375f;
    static constexpr float kMaxFlingSpeed = 4000.f;
    // The curve's unit distance (points per curve second) and three times it
    // in single precision: the speed that carries the curve one unit.
    static constexpr float kCurveUnit = 666.6667f;
    static constexpr float kReturnSpeedUnit = 2000.00006f;
    // Over-scrolled content keeps this share of its speed per frame.
    static constexpr float kOverScrollDamping = 0.8f;
    static constexpr float kAnimationDuration = 0.15f;
    static constexpr size_t kMoveHistory = 3;
    static constexpr size_t kMaxTouches = 3;

    // 200 x 200 over a new layer.
    static engine::RefPtr<LumoScrollView> create();
    // A null container gets a new layer.
    static engine::RefPtr<LumoScrollView> create(const engine::Size& viewSize, engine::Node* container);
    // Zoom on, between the two scales, starting at the container's scale.
    static engine::RefPtr<LumoScrollView> create(const engine::Size& viewSize, float minScale, float maxScale,
                                                  engine::Node* container);

    LumoScrollView();
    ~LumoScrollView() override;
    bool init() override { return initWithViewSize(engine::Size(200, 200), nullptr); }
    virtual bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

    // --- behaviour
    virtual void setDirection(int direction) { direction_ = direction; }
    int getDirection() const { return direction_; }
    virtual void setHeadBounceHeight(float h) { headBounceHeight_ = h; }
    virtual void setTailBounceHeight(float h) { tailBounceHeight_ = h; }
    virtual void setHeadBounceWidth(float w) { headBounceWidth_ = w; }
    virtual void setTailBounceWidth(float w) { tailBounceWidth_ = w; }
    float getHeadBounceHeight() const { return headBounceHeight_; }
    float getTailBounceHeight() const { return tailBounceHeight_; }
    float getHeadBounceWidth() const { return headBounceWidth_; }
    float getTailBounceWidth() const { return tailBounceWidth_; }
    virtual void setZoomEnabled(bool on) { zoomEnabled_ = on; }
    bool isZoomEnabled() const { return zoomEnabled_; }
    void setClippingToBounds(bool on) {
        clippingToBounds_ = on;
        markChanged();
    }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setDelegate(LumoScrollViewDelegate* delegate) { delegate_ = delegate; }
    LumoScrollViewDelegate* getDelegate() const { return delegate_; }
    void setFlingListener(LumoScrollViewFlingListener* listener) { flingListener_ = listener; }
    void setMinScale(float s) { minScale_ = s; }
    void setMaxScale(float s) { maxScale_ = s; }
    float getMinScale() const { return minScale_; }
    float getMaxScale() const { return maxScale_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    size_t getTouchCount() const { return touches_.size(); }
    engine::Vec2 getScrollDistance() const { return scrollDistance_; }
    float getVerticalVelocity() const { return vertical_.velocity; }
    float getHorizontalVelocity() const { return horizontal_.velocity; }
    // True while a fling or spring-back step is scheduled on an axis.
    bool isFlingingVertically() const;
    bool isFlingingHorizontally() const;
    // The millisecond clock (tests: a fake one); null restores the wall clock.
    void setClock(std::function<int64_t()> clock);

    // --- geometry
    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return viewSize_; }
    // Nothing for null; otherwise the old children go and this becomes the
    // container.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return container_.get(); }
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const;
    // The viewport in world space, scaled by every ancestor, positive size.
    engine::Rect getViewRect() const;

    // --- offsets
    engine::Vec2 getContentOffset() const;
    // Clamped to the bounds widened by the bounce margins; animated: over
    // kAnimationDuration.
    void setContentOffset(const engine::Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);
    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const;
    void relocateContainer(bool animated);
    virtual void stopScrollAnimation();
    // Springs back each axis that lies outside its bounds.
    virtual void checkAndDoUnOverScroll();

    // --- zoom (only while zoom is enabled)
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    float getZoomScale() const;
    void updateTweenAction(float value, const std::string& key) override;

    // Timers and actions of the container and its direct children.
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);

    // --- touches (a targeted handler at the touch priority, not swallowing)
    void setTouchEnabled(bool enabled) override;
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- scene graph: children go into the container
    using Layer::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void visit() override;
    bool hasClippingArea() const override { return clippingToBounds_; }
    engine::Rect getClippingRect() const override;
    void onExit() override;

protected:
    bool holdsTouch(const engine::Touch* touch) const;

private:
    struct Move {
        engine::Vec2 step;
        int64_t interval;
    };
    // One axis of the fling: velocity, the velocity it started with and the
    // return mode (0 fling, +1 back up to the minimum, -1 down to the maximum).
    struct Axis {
        float velocity = 0;
        float startVelocity = 0;
        int8_t returnMode = 0;
    };
    void flingStep(float dt, bool vertical);
    void finishFling(bool vertical);
    void startReturn(Axis& axis, float distance, int8_t mode);
    void dropTouch(const engine::Touch* touch);
    void forgetTouches();
    int64_t now() const;
    void didScroll();

    LumoScrollViewDelegate* delegate_ = nullptr;
    bool dragging_ = false;
    engine::RefPtr<engine::Node> container_;
    bool touchMoved_ = false;
    bool clippingToBounds_ = true;
    engine::Vec2 scrollDistance_;
    engine::Vec2 touchPoint_;
    float touchLength_ = 0;
    std::vector<engine::RefPtr<engine::Touch>> touches_;
    float minScale_ = 0, maxScale_ = 0;
    engine::Size viewSize_;
    float headBounceWidth_ = 0, tailBounceWidth_ = 0, headBounceHeight_ = 0, tailBounceHeight_ = 0;
    bool zoomEnabled_ = false;
    int64_t lastMoveTime_ = 0;
    int32_t lastMoveInterval_ = 0;
    Axis vertical_, horizontal_;
    std::deque<Move> history_;
    int direction_ = kDirectionVertical;
    LumoScrollViewFlingListener* flingListener_ = nullptr;
    int touchPriority_ = 0;
    std::function<int64_t()> clock_;
};
