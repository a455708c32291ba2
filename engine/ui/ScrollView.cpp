// ScrollView: offsets and their bounds, dragging, the glide after release,
// springing back, zoom and the clipped drawing.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/ScissorStack.h"

namespace engine {

namespace {
// The glide keeps this share of its speed per 1/60 s.
constexpr float kGlideDecay = 0.95f;
// Below this speed (points per 1/60 s) the glide ends.
constexpr float kGlideStopSpeed = 1.f;
// How far past its ends content may be pulled, as a share of the view.
constexpr float kBounceShare = 0.2f;
// A finger that rested this many frames before lifting throws nothing.
constexpr unsigned long kStillFrames = 3;
// A view holds at most two fingers (drag or pinch).
constexpr size_t kMaxTouches = 2;

const char* const kGlideKey = "ScrollView.glide";
// Tells the delegate while an animated offset runs.
const char* const kAnimatedScrollKey = "ScrollView.animatedScroll";
// Tags of the actions the view runs (on its container and on itself).
constexpr int kOffsetActionTag = 0x5c0110;
constexpr int kZoomActionTag = 0x5c0111;
// Given to the tween and compared in updateTweenAction, so both ends must use the same key.
const char* const kZoomKey = "zoomScale";
}  // namespace

RefPtr<ScrollView> ScrollView::create(const Size& viewSize, Node* container) {
    auto v = makeRef<ScrollView>();
    return v->initWithViewSize(viewSize, container) ? v : nullptr;
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // A container kept alive elsewhere must not call back into this view.
    if (container_) container_->stopActionByTag(kOffsetActionTag);
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200)); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    RefPtr<Node> c = container;
    if (!c) c = Node::create();
    setContainer(c.get());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

// --- geometry -------------------------------------------------------------------

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // The base version is named because this class's own setContentSize sizes the container, not
    // the view.
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    // The new container may already sit somewhere beneath this view, so removing the children
    // could drop its last reference.
    RefPtr<Node> keep(container);
    removeAllChildren(true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    // With this anchor the container's position is where its own origin lies, which the bounds in
    // minContainerOffset and maxContainerOffset rely on.
    container_->setAnchorPoint(Vec2(0, 0));
    Layer::addChild(container_.get(), 0, container_->getTag());
    setViewSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
    // The content size is the container's unscaled size. A size set before there is a container is
    // dropped.
    if (container_) container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
    // The result is a reference, so the fallback must outlive the call.
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // The container itself becomes a direct child, as does a node added before there is one; other
    // nodes are passed on to the container.
    if (child == container_.get() || !container_) {
        Layer::addChild(child, zOrder, tag);
        return;
    }
    child->ignoreAnchorPointForPosition(false);
    // Children are placed by their origin corner, whatever anchor they had, so a centre-anchored
    // node lands elsewhere than its position suggests.
    child->setAnchorPoint(Vec2(0, 0));
    container_->addChild(child, zOrder, tag);
}

// --- offsets ----------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// The lowest offset, using the scaled content size. A 200 by 200 view with 300 by 500 content
// gives (-100, -300). Content only 80 high gives y = 120, which is also the maximum, so short
// content is pinned there instead of moving freely.
Vec2 ScrollView::minContainerOffset() const {
    Size c = getContentSize();
    float w = c.width * (container_ ? container_->getScaleX() : 1.f);
    float h = c.height * (container_ ? container_->getScaleY() : 1.f);
    return Vec2(std::min(viewSize_.width - w, 0.f), viewSize_.height - h);
}

Vec2 ScrollView::maxContainerOffset() const {
    float h = getContentSize().height * (container_ ? container_->getScaleY() : 1.f);
    return Vec2(0.f, std::max(viewSize_.height - h, 0.f));
}

// std::clamp needs lo <= hi. That holds on both axes: for large content the minimum is negative
// and the maximum 0, and for content that fits the two are equal.
Vec2 ScrollView::clampToBounds(const Vec2& offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

Vec2 ScrollView::clampToReach(const Vec2& offset) const {
    if (!bounceable_) return clampToBounds(offset);
    // Pulled or gliding past an end, content goes at most a fifth of the view.
    Vec2 slack(viewSize_.width * kBounceShare, viewSize_.height * kBounceShare);
    Vec2 lo = minContainerOffset() - slack, hi = maxContainerOffset() + slack;
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

// Drops the part of a movement along an axis that does not scroll, so a vertical view ignores
// sideways motion.
Vec2 ScrollView::maskToDirection(const Vec2& v) const {
    return Vec2(scrollsX() ? v.x : 0.f, scrollsY() ? v.y : 0.f);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, ANIMATION_DURATION);
        return;
    }
    if (!container_) return;
    // With bouncing on, the offset is taken as it is, however far out. Dragging and gliding
    // therefore apply clampToReach before they call this.
    container_->setPosition(bounceable_ ? offset : clampToBounds(offset));
    onScrolled();
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!container_) return;
    Vec2 target = bounceable_ ? offset : clampToBounds(offset);
    // An earlier move still running would pull the container towards its own target at the same
    // time.
    stopOffsetAnimation();
    if (seconds <= 0.f) {
        setContentOffset(target);
        return;
    }
    // When the move is done, the call-back ends the per-frame reports and sends one last report
    // for the final offset. It holds a plain this, so the action must be stopped before the view
    // goes.
    auto move = Sequence::create({MoveTo::create(seconds, target), CallFunc::create([this] {
                                      unschedule(kAnimatedScrollKey);
                                      onScrolled();
                                  })});
    // The tag is how stopOffsetAnimation, isScrollAnimating and the destructor find this action.
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
    // Actions run before timers in a frame, so this sees the new position.
    schedule([this](float) { onScrolled(); }, kAnimatedScrollKey);
}

// Timer and action are stopped together: a sequence that is stopped early does not reach the
// call-back that would have unscheduled the timer.
void ScrollView::stopOffsetAnimation() {
    unschedule(kAnimatedScrollKey);
    if (container_) container_->stopActionByTag(kOffsetActionTag);
}

// Springs content back inside its bounds, on scrolling axes only. With x bounds of -100 to 0, an
// offset of 30 goes to 0 and -130 to -100. Content already inside is left alone and the delegate
// hears nothing.
void ScrollView::relocateContainer(bool animated) {
    Vec2 old = getContentOffset();
    Vec2 bounded = clampToBounds(old);
    Vec2 target(scrollsX() ? bounded.x : old.x, scrollsY() ? bounded.y : old.y);
    if (target != old) setContentOffset(target, animated);
}

// Ends whatever moves the content without a finger: the glide, an animated offset and an animated
// zoom. Content stays where it is, even past an end.
void ScrollView::stopScrollAnimation() {
    unschedule(kGlideKey);
    gliding_ = false;
    stopOffsetAnimation();
    stopActionByTag(kZoomActionTag);
}

bool ScrollView::isScrollAnimating() const {
    return gliding_ || (container_ && container_->getActionByTag(kOffsetActionTag)) ||
           getActionByTag(kZoomActionTag);
}

void ScrollView::onScrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// --- the glide after release ---------------------------------------------------------

void ScrollView::glide(float dt) {
    // A finger on the content takes over from the glide.
    if (dragging_ || !container_) {
        unschedule(kGlideKey);
        gliding_ = false;
        return;
    }
    // Speeds are per 1/60 s, so any frame rate glides alike.
    float frames = dt * 60.f;
    Vec2 pos = container_->getPosition();
    // At 30 frames a second frames is 2, so a speed of 10 moves 20 points and then decays to 10 *
    // 0.95 * 0.95 = 9.025, just as two steps at 60 would leave it.
    Vec2 wanted = pos + scrollDistance_ * frames;
    Vec2 next = clampToReach(wanted);
    // An axis that does not scroll keeps its position, even if that lies outside the bounds. Its
    // speed is already 0, because the drag step was masked.
    next = Vec2(scrollsX() ? next.x : pos.x, scrollsY() ? next.y : pos.y);
    // A glide that runs into the edge loses its speed along that axis.
    if (next.x != wanted.x) scrollDistance_.x = 0.f;
    if (next.y != wanted.y) scrollDistance_.y = 0.f;
    scrollDistance_ *= std::pow(kGlideDecay, frames);
    setContentOffset(next);
    // Both axes must be slow. A speed of 20 falls below 1 after 59 steps of 1/60 s, about one
    // second.
    if (std::fabs(scrollDistance_.x) < kGlideStopSpeed && std::fabs(scrollDistance_.y) < kGlideStopSpeed) {
        unschedule(kGlideKey);
        gliding_ = false;
        // The glide may have ended in the slack past an end, so content is brought back inside.
        relocateContainer(true);
    }
}

// --- zoom -----------------------------------------------------------------------------

float ScrollView::getZoomScale() const { return container_ ? container_->getScale() : 1.f; }

// Scales the container while keeping one point of the view over the same content. It finds the
// content under that point, scales, sees where that content went and shifts the offset by the
// difference.
void ScrollView::setZoomScale(float scale) {
    if (!container_) return;
    // The limits are put in order first, since std::clamp needs the lower one first.
    float s = std::clamp(scale, std::min(minScale_, maxScale_), std::max(minScale_, maxScale_));
    if (s == container_->getScale() && s == container_->getScaleY()) return;
    // touchLength_ is non-zero only from the start of a pinch until its last finger goes. The
    // fixed point is then the middle of the fingers as they first landed, otherwise the centre of
    // the view.
    Vec2 centre = touchLength_ == 0.f ? Vec2(viewSize_.width * 0.5f, viewSize_.height * 0.5f) : touchPoint_;
    Vec2 world = convertToWorldSpace(centre);
    Vec2 inContainer = container_->convertToNodeSpace(world);
    container_->setScale(s);
    Vec2 moved = convertToNodeSpace(container_->convertToWorldSpace(inContainer));
    // The delegate hears of the zoom before the offset is corrected; scrollViewDidScroll follows
    // once it is.
    if (delegate_) delegate_->scrollViewDidZoom(this);
    // In a 200-wide view at offset 0, going from scale 1 to 2 moves the content at x = 100 to 200,
    // so the offset becomes 0 + (100 - 200) = -100. Without bouncing the result is clamped and the
    // point may shift.
    setContentOffset(container_->getPosition() + (centre - moved));
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated) setZoomScaleInDuration(scale, ANIMATION_DURATION);
    else setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float seconds) {
    stopActionByTag(kZoomActionTag);
    if (seconds <= 0.f) {
        setZoomScale(scale);
        return;
    }
    // The target is passed on unclamped. Each step goes through setZoomScale, so a target past the
    // limit reaches the limit early and stays there.
    auto tween = ActionTween::create(seconds, kZoomKey, getZoomScale(), scale);
    tween->setTag(kZoomActionTag);
    runAction(tween);
}

void ScrollView::updateTweenAction(float value, const std::string& key) {
    if (key == kZoomKey) setZoomScale(value);
}

// --- touches ----------------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled && !touches_.empty()) {
        // The dispatcher will not tell us how these fingers end; content
        // pulled past an end must not stay there.
        forgetTouches();
        relocateContainer(true);
    }
}

// Resets the touch state but leaves scrollDistance_ alone, because onTouchEnded calls this just
// before starting the glide that uses it.
void ScrollView::forgetTouches() {
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
    touchLength_ = 0.f;
}

void ScrollView::onExit() {
    // If touchMoved_ stayed set from a drag cut short, onTouchBegan would refuse every touch after
    // the view returned.
    forgetTouches();
    Layer::onExit();
}

void ScrollView::cleanup() {
    stopScrollAnimation();
    Layer::cleanup();
}

void ScrollView::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    // Without a handler the value is only stored, and registerWithTouchDispatcher uses it later.
    if (td->hasHandler(this)) td->setPriority(this, priority);
}

void ScrollView::registerWithTouchDispatcher() {
    // The last argument leaves touches unswallowed, where Menu passes true to swallow them.
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, touchPriority_, false);
}

bool ScrollView::holdsTouch(const Touch* touch) const {
    // Touches are told apart by address. touches_ holds references, so an address cannot be reused
    // while it is listed.
    for (const auto& t : touches_)
        if (t.get() == touch) return true;
    return false;
}

void ScrollView::dropTouch(const Touch* touch) {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
                   touches_.end());
}

bool ScrollView::onTouchBegan(Touch* touch) {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Once a drag has passed the threshold, a second finger is refused, so a drag cannot turn into
    // a pinch. Before that point it can.
    if (touches_.size() >= kMaxTouches || touchMoved_ || !container_) return false;
    Vec2 world = touch->getLocation();
    if (!getViewRect().containsPoint(world) || isPointClipped(world)) return false;
    touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        // A finger on gliding or springing content holds it where it is.
        stopScrollAnimation();
        touchStart_ = touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2();
        touchLength_ = 0.f;
    } else {
        // The middle is kept in view space but the distance in container space, which the ratio in
        // onTouchMoved depends on.
        Vec2 a = convertTouchToNodeSpace(touches_[0].get()), b = convertTouchToNodeSpace(touches_[1].get());
        touchPoint_ = (a + b) * 0.5f;
        touchLength_ = container_->convertTouchToNodeSpace(touches_[0].get())
                           .distance(container_->convertTouchToNodeSpace(touches_[1].get()));
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!holdsTouch(touch) || !isVisible()) return;
    if (touches_.size() == 1 && dragging_) {
        Vec2 now = convertTouchToNodeSpace(touch);
        if (!touchMoved_) {
            // Measured from where the finger landed, not from the last event, so a slow drag still
            // adds up to the threshold.
            if (maskToDirection(now - touchStart_).length() < dragThreshold_) return;
            // Passing the threshold moves nothing, so content does not jump.
            touchMoved_ = true;
            touchPoint_ = now;
            return;
        }
        Vec2 step = maskToDirection(now - touchPoint_);
        // Updated even when the finger is outside the view, so content does not jump by the
        // skipped distance when it comes back in.
        touchPoint_ = now;
        if (!getViewRect().containsPoint(touch->getLocation())) return;
        // The latest step doubles as the release speed, which glide reads as points per 1/60 s.
        scrollDistance_ = step;
        lastMoveFrame_ = Director::getInstance()->getTotalFrames();
        setContentOffset(clampToReach(container_->getPosition() + step));
    } else if (touches_.size() == 2 && !dragging_ && touchLength_ > 0.f) {
        float len = container_->convertTouchToNodeSpace(touches_[0].get())
                        .distance(container_->convertTouchToNodeSpace(touches_[1].get()));
        // Container distances shrink as the scale grows, so the starting length stays valid. At
        // scale 1, fingers going from 100 to 150 apart give 1.5; the same fingers then measure 150
        // / 1.5 = 100, the ratio is 1 and the scale holds.
        setZoomScale(getZoomScale() * len / touchLength_);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!holdsTouch(touch)) return;
    // Decided before the touch is dropped, because forgetTouches clears touchMoved_. With the last
    // move in frame 100, lifting in frame 103 still glides and in frame 104 does not.
    bool glideNow = touches_.size() == 1 && touchMoved_ && isVisible() &&
                    Director::getInstance()->getTotalFrames() - lastMoveFrame_ <= kStillFrames;
    dropTouch(touch);
    // After a pinch the remaining finger neither drags nor zooms, since dragging_ stays false. A
    // new second finger starts another pinch.
    if (!touches_.empty()) return;
    forgetTouches();
    if (glideNow) {
        gliding_ = true;
        schedule([this](float dt) { glide(dt); }, kGlideKey);
    } else {
        relocateContainer(true);
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (!holdsTouch(touch)) return;
    dropTouch(touch);
    if (!touches_.empty()) return;
    forgetTouches();
    // A cancelled touch throws nothing; content is only brought back inside its bounds.
    relocateContainer(true);
}

// --- drawing ------------------------------------------------------------------------------

void ScrollView::visit() {
    if (!isVisible()) return;
    if (!clippingToBounds_) {
        Layer::visit();
        return;
    }
    // The view's rectangle in frame-buffer pixels.
    Director* d = Director::getInstance();
    Rect r = getViewRect();
    // Each axis has its own factor: at an x scale of 2, a view 100 points wide covers 200 pixels.
    Rect px(r.origin.x * d->getScaleX(), r.origin.y * d->getScaleY(), r.size.width * d->getScaleX(),
            r.size.height * d->getScaleY());
    // This has to be a named local, so that its scope spans the whole Layer::visit below.
    ScopedScissor clip(px);
    Layer::visit();
}

}  // namespace engine
