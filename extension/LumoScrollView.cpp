/*
 * Moves a container node under a fixed viewport in answer to touches, timers and direct calls. The
 * touch handlers turn one finger into offset steps and two into zoom; lifting the last finger
 * hands its speed to two per-axis timers, whose flingStep moves the content until it rests or
 * springs back. Drags, flings and zooms go through setContentOffset, which clamps and tells the
 * delegate, while timed moves run as an action on the container and report through a timer of
 * their own. dragging_ is the shared switch: while it is set, fling and report timers remove
 * themselves on their next tick.
 */
#include "LumoScrollView.h"

#include <algorithm>
#include <cmath>

#include "LumoUtil.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/platform/DeviceDisplay.h"
#include "engine/render/ScissorStack.h"

using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {

const char* const kFlingVerticalKey = "LumoScrollView.flingY";
const char* const kFlingHorizontalKey = "LumoScrollView.flingX";
const char* const kAnimatedScrollKey = "LumoScrollView.animatedScroll";
const char* const kZoomKey = "zoomScale";
// The tags let this view stop just its own move or zoom and leave other actions on the same node
// running.
constexpr int kOffsetActionTag = 0x1c0110;
constexpr int kZoomActionTag = 0x1c0111;

// The ease-out curve, 1 - (1 - u)^3.
float curve(float u) { return u * u * u - 3 * u * u + 3 * u; }

// The speed that carries the curve exactly `distance` points to its end.
float returnSpeed(float distance) {
    // Inverts the curve: with r = distance / kCurveUnit left to run, 1 - u is the cube root of r
    // and the speed is 3 * kCurveUnit * (1 - u)^2. For 83.33 points r is 0.125, so the speed is
    // 2000 * 0.25 = 500.
    return LumoScrollView::kReturnSpeedUnit * std::pow(std::fabs(distance) / LumoScrollView::kCurveUnit, 2.f / 3.f);
}

}  // namespace

RefPtr<LumoScrollView> LumoScrollView::create() {
    auto v = engine::makeRef<LumoScrollView>();
    return v->init() ? v : nullptr;
}

RefPtr<LumoScrollView> LumoScrollView::create(const Size& viewSize, Node* container) {
    auto v = engine::makeRef<LumoScrollView>();
    return v->initWithViewSize(viewSize, container) ? v : nullptr;
}

RefPtr<LumoScrollView> LumoScrollView::create(const Size& viewSize, float minScale, float maxScale,
                                              Node* container) {
    RefPtr<LumoScrollView> v = create(viewSize, container);
    if (!v) return nullptr;
    v->minScale_ = minScale;
    v->maxScale_ = maxScale;
    v->zoomEnabled_ = true;
    // The container's own scale, clamped into the limits.
    const float s = v->getZoomScale();
    // std::clamp needs minScale <= maxScale. A container at scale 3 with limits 0.5 and 2 is set
    // to 2 here; the call below then sees 3 differ from 2, keeps the scale at 2 and clamps the
    // offset for it. A scale already within the limits makes that call return at once.
    v->container_->setScale(std::clamp(s, minScale, maxScale));
    v->setZoomScale(s);
    return v;
}

LumoScrollView::LumoScrollView() = default;

LumoScrollView::~LumoScrollView() {
    // A container kept alive elsewhere must not call back into this view.
    if (container_) container_->stopActionByTag(kOffsetActionTag);
}

bool LumoScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    RefPtr<Node> c = container;
    if (!c) {
        c = engine::Layer::create();
        c->setPosition(0, 0);
    }
    // Must precede setContainer, which ends by applying viewSize_ again.
    viewSize_ = viewSize;
    setContainer(c.get());
    setViewSize(viewSize);
    setTouchEnabled(true);
    return true;
}

void LumoScrollView::setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

int64_t LumoScrollView::now() const { return clock_ ? clock_() : LumoUtil::getMillisecondNow(); }

bool LumoScrollView::isFlingingVertically() const { return isScheduled(kFlingVerticalKey); }

bool LumoScrollView::isFlingingHorizontally() const { return isScheduled(kFlingHorizontalKey); }

// --- geometry --------------------------------------------------------------------

void LumoScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Layer::setContentSize(size);
}

void LumoScrollView::setContainer(Node* container) {
    if (!container) return;
    // Holds the new container while the children are removed: it may be the present container or
    // sit below it, and removal could drop the last reference.
    RefPtr<Node> keep(container);
    // The running move's callback captures this view, so it has to stop before the old container
    // is let go.
    if (container_) container_->stopActionByTag(kOffsetActionTag);
    removeAllChildren(true);
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    Layer::addChild(container_.get(), container_->getZOrder(), container_->getTag());
    setViewSize(viewSize_);
}

void LumoScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

const Size& LumoScrollView::getContentSize() const {
    // Static because a reference is returned and must outlive the call.
    static const Size kNone;
    return container_ ? container_->getContentSize() : kNone;
}

engine::Rect LumoScrollView::getViewRect() const { return LumoUtil::getViewRect(this, viewSize_); }

engine::Rect LumoScrollView::getClippingRect() const {
    return nodeToWorldTransform().applyToRect(engine::Rect(0, 0, viewSize_.width, viewSize_.height));
}

void LumoScrollView::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(Vec2(0, 0));
    // The container itself must go to the base class, or it would be added to itself. Before a
    // container exists, children land directly on the view.
    if (child == container_.get() || !container_) Layer::addChild(child, zOrder, tag);
    else container_->addChild(child, zOrder, tag);
}

// --- offsets -------------------------------------------------------------------------

Vec2 LumoScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 LumoScrollView::minContainerOffset() const {
    if (!container_) return Vec2();
    const Size& c = getContentSize();
    const float w = viewSize_.width - c.width * container_->getScaleX();
    // Only x is capped at 0. With a view 200 high, content 500 high gives a y range of -300 to 0,
    // while content 120 high gives 80 for both bounds, which holds its far edge at the view's far
    // edge.
    return Vec2(w < 0 ? w : 0.f, viewSize_.height - c.height * container_->getScaleY());
}

Vec2 LumoScrollView::maxContainerOffset() const {
    if (!container_) return Vec2();
    return Vec2(0.f, std::max(viewSize_.height - getContentSize().height * container_->getScaleY(), 0.f));
}

void LumoScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    if (!container_) return;
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const float sx = container_->getScaleX(), sy = container_->getScaleY();
    // std::max/min rather than clamp: a margin of odd sign must not make the
    // range empty and the result undefined.
    Vec2 p(std::min(std::max(offset.x, lo.x - sx * tailBounceWidth_), hi.x + sx * headBounceWidth_),
           std::min(std::max(offset.y, lo.y - sy * headBounceHeight_), hi.y + sy * tailBounceHeight_));
    container_->setPosition(p);
    didScroll();
}

void LumoScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// The target is handed to the action as it is, without the clamping of setContentOffset, so a
// caller wanting the bounds kept must pass an offset within them.
void LumoScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (!container_) return;
    container_->stopActionByTag(kOffsetActionTag);
    auto move = engine::Sequence::create({engine::MoveTo::create(seconds, offset), engine::CallFunc::create([this] {
                                              unschedule(kAnimatedScrollKey);
                                              didScroll();
                                          })});
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
    // The action moves the container without passing through setContentOffset, so this timer tells
    // the delegate each frame. The callback at the end of the sequence removes it and reports the
    // final position.
    schedule(
        [this](float) {
            if (dragging_) {
                unschedule(kAnimatedScrollKey);
                return;
            }
            didScroll();
        },
        kAnimatedScrollKey);
}

// Pulls the content inside the plain bounds, leaving out the bounce margins, and only on axes the
// direction allows. Content already inside causes no move and no delegate call.
void LumoScrollView::relocateContainer(bool animated) {
    const Vec2 old = getContentOffset();
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    Vec2 p = old;
    const bool x = direction_ == kDirectionHorizontal || direction_ == kDirectionBoth;
    const bool y = direction_ == kDirectionVertical || direction_ == kDirectionBoth;
    if (x) p.x = std::max(lo.x, std::min(hi.x, p.x));
    if (y) p.y = std::max(lo.y, std::min(hi.y, p.y));
    if (p != old) setContentOffset(p, animated);
}

void LumoScrollView::stopScrollAnimation() {
    unschedule(kFlingVerticalKey);
    unschedule(kFlingHorizontalKey);
    unschedule(kAnimatedScrollKey);
    // Stops every action on the container, including those that others started. The zoom tween
    // runs on the view itself and is not affected.
    if (container_) container_->stopAllActions();
}

// --- the fling -------------------------------------------------------------------------

void LumoScrollView::startReturn(Axis& axis, float distance, int8_t mode) {
    // The mode doubles as the sign of the speed: +1 raises the offset to the minimum, -1 lowers it
    // to the maximum. The caller must see that the axis timer is scheduled.
    axis.returnMode = mode;
    axis.velocity = axis.startVelocity = returnSpeed(distance) * mode;
}

// Each axis is judged alone against the offset read at the start. At y = -350 with a minimum of
// -300, the vertical axis returns over 50 points with mode 1.
void LumoScrollView::checkAndDoUnOverScroll() {
    const Vec2 o = getContentOffset(), lo = minContainerOffset(), hi = maxContainerOffset();
    if (o.y < lo.y) startReturn(vertical_, lo.y - o.y, 1);
    else if (o.y > hi.y) startReturn(vertical_, hi.y - o.y, -1);
    if (o.y < lo.y || o.y > hi.y) schedule([this](float dt) { flingStep(dt, true); }, kFlingVerticalKey);
    if (o.x < lo.x) startReturn(horizontal_, lo.x - o.x, 1);
    else if (o.x > hi.x) startReturn(horizontal_, hi.x - o.x, -1);
    if (o.x < lo.x || o.x > hi.x) schedule([this](float dt) { flingStep(dt, false); }, kFlingHorizontalKey);
}

// Keeps no curve time: each frame recovers it from the velocity, so changing the velocity is
// enough to shift the fling along the curve. A release at 4000 starts at t = -0.41 and would cover
// about 1886 points in 1.41 seconds if nothing stopped it.
void LumoScrollView::flingStep(float dt, bool vertical) {
    if (dragging_ || !container_) {
        unschedule(vertical ? kFlingVerticalKey : kFlingHorizontalKey);
        return;
    }
    Axis& axis = vertical ? vertical_ : horizontal_;
    auto along = [vertical](const Vec2& v) { return vertical ? v.y : v.x; };
    // The sign comes from the starting velocity, since the current one may have reached zero and
    // lost its direction.
    const float D = axis.startVelocity >= 0 ? kCurveUnit : -kCurveUnit;
    const float e = axis.velocity / (3 * D);
    // The curve's speed is 3 * D * (1 - t)^2, solved here for t. At 2000 t is 0; a step of 0.1 s
    // then moves 0.271 * 666.67 = 180.7 points and leaves a speed of 2000 * 0.81 = 1620.
    const float t = 1 - std::sqrt(std::max(e, 0.f));
    // Past 1 the cubic would start to rise again, so time stops at the curve's end.
    const float x = std::min(t + dt, 1.f);
    const float step = (curve(x) - curve(t)) * D;

    const Vec2 before = getContentOffset();
    const float lo = along(minContainerOffset()), hi = along(maxContainerOffset());
    const bool wasOutside = along(before) < lo || along(before) > hi;
    setContentOffset(vertical ? Vec2(before.x, before.y + step) : Vec2(before.x + step, before.y));
    const float at = along(getContentOffset());

    // Compares the positions after clamping, so content held at a bounce margin counts as stopped
    // even when its speed is still high.
    if (std::fabs(at - along(before)) >= 1.f) {
        axis.velocity = 3 * D * (1 - x) * (1 - x);
        // A spring-back is exempt: its speed was worked out to cover the exact distance, and
        // damping would leave it short.
        if (wasOutside && axis.returnMode == 0) axis.velocity *= kOverScrollDamping;
        return;
    }
    if (axis.returnMode != 0) {
        // Land exactly on the bound, whatever the curve's rounding left.
        const float bound = axis.returnMode > 0 ? lo : hi;
        const Vec2 o = getContentOffset();
        setContentOffset(vertical ? Vec2(o.x, bound) : Vec2(bound, o.y));
        axis.returnMode = 0;
        finishFling(vertical);
        return;
    }
    // The timer stays scheduled, so the return begins on the next frame and the listener hears of
    // the end only after the landing.
    if (at < lo) startReturn(axis, lo - at, 1);
    else if (at > hi) startReturn(axis, hi - at, -1);
    else finishFling(vertical);
}

void LumoScrollView::finishFling(bool vertical) {
    Axis& axis = vertical ? vertical_ : horizontal_;
    // The velocity and timer are cleared before the listener is called, so it sees the axis at
    // rest and may start something new.
    axis.velocity = 0;
    unschedule(vertical ? kFlingVerticalKey : kFlingHorizontalKey);
    if (!flingListener_) return;
    if (vertical) flingListener_->onVerticalFlingEnded(this);
    else flingListener_->onHorizontalFlingEnded(this);
}

// --- zoom ------------------------------------------------------------------------------------

float LumoScrollView::getZoomScale() const { return container_ ? container_->getScale() : 1.f; }

void LumoScrollView::setZoomScale(float scale) {
    if (!zoomEnabled_ || !container_ || scale == getZoomScale()) return;
    const Vec2 centre = touchLength_ != 0 ? touchPoint_ : Vec2(viewSize_.width * 0.5f, viewSize_.height * 0.5f);
    // The content point under the centre must be found before the scale changes. With a 200 x 200
    // view, offset 0 and scale going from 1 to 2, the point at (100, 100) moves to (200, 200), so
    // the offset shifts by -100 on both axes, subject to its clamping.
    const Vec2 oldWorld = convertToWorldSpace(centre);
    const Vec2 inContainer = container_->convertToNodeSpace(oldWorld);
    container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
    const Vec2 newWorld = container_->convertToWorldSpace(inContainer);
    if (delegate_) delegate_->scrollViewDidZoom(this);
    // The same content point stays under the centre (measured in this
    // view's space, so a scaled view keeps it too).
    setContentOffset(getContentOffset() + (convertToNodeSpace(oldWorld) - convertToNodeSpace(newWorld)));
}

void LumoScrollView::setZoomScale(float scale, bool animated) {
    if (animated) setZoomScaleInDuration(scale, kAnimationDuration);
    else setZoomScale(scale);
}

void LumoScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (!zoomEnabled_) return;
    if (seconds <= 0) {
        setZoomScale(scale);
        return;
    }
    if (scale == getZoomScale()) return;
    stopActionByTag(kZoomActionTag);
    // The end value is not clamped here; setZoomScale limits each step, so a target beyond the
    // limits holds at the nearer one.
    auto tween = engine::ActionTween::create(seconds, kZoomKey, getZoomScale(), scale);
    tween->setTag(kZoomActionTag);
    runAction(tween);
}

void LumoScrollView::updateTweenAction(float value, const std::string& key) {
    if (key == kZoomKey) setZoomScale(value);
}

void LumoScrollView::pause(engine::Ref*) {
    if (!container_) return;
    // Fling timers and the zoom tween belong to the view, not the container, and are not paused
    // here.
    container_->pauseSchedulerAndActions();
    for (const auto& child : container_->getChildren()) child->pauseSchedulerAndActions();
}

void LumoScrollView::resume(engine::Ref*) {
    if (!container_) return;
    for (const auto& child : container_->getChildren()) child->resumeSchedulerAndActions();
    container_->resumeSchedulerAndActions();
}

// --- touches -----------------------------------------------------------------------------------

void LumoScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) forgetTouches();
}

void LumoScrollView::forgetTouches() {
    dragging_ = false;
    touchMoved_ = false;
    touches_.clear();
}

void LumoScrollView::onExit() {
    // Off the stage no finger can end here.
    forgetTouches();
    Layer::onExit();
}

void LumoScrollView::registerWithTouchDispatcher() {
    // The priority is read at registration, so setTouchPriority alone does not alter a handler
    // already registered.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, touchPriority_, false);
}

bool LumoScrollView::holdsTouch(const Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

void LumoScrollView::dropTouch(const Touch* touch) {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
                   touches_.end());
}

bool LumoScrollView::onTouchBegan(Touch* touch) {
    // Once a drag has passed its threshold, further fingers are refused until touchMoved_ is
    // cleared. A third finger is held, but while three are down neither dragging nor pinching
    // takes place.
    if (!isVisible() || !container_ || touches_.size() >= kMaxTouches || touchMoved_) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    if (holdsTouch(touch)) return false;
    touches_.emplace_back(touch);
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2();
        // Zero means no pinch has been measured and makes setZoomScale work about the middle of
        // the viewport.
        touchLength_ = 0;
        lastMoveTime_ = now();
        history_.clear();
        lastMoveInterval_ = 0;
        // Catches moving content: dragging_ makes any running fling timer remove itself on its
        // next step.
        vertical_.velocity = horizontal_.velocity = 0;
    } else if (touches_.size() == 2) {
        const Vec2 a = convertTouchToNodeSpace(touches_[0].get()), b = convertTouchToNodeSpace(touches_[1].get());
        touchPoint_ = (a + b) * 0.5f;
        touchLength_ = container_->convertTouchToNodeSpace(touches_[0].get())
                           .distance(container_->convertTouchToNodeSpace(touches_[1].get()));
        // A pinch ends the drag for good: when one finger lifts, the other does not scroll until
        // all are up and a new touch begins.
        dragging_ = false;
    }
    return true;
}

void LumoScrollView::onTouchMoved(Touch* touch) {
    if (!holdsTouch(touch) || !isVisible()) return;
    if (touches_.size() == 1 && dragging_) {
        const Vec2 at = convertTouchToNodeSpace(touch);
        Vec2 step = at - touchPoint_;
        // Done before the threshold test, so sideways travel cannot start a vertical drag.
        if (direction_ == kDirectionVertical) step.x = 0;
        else if (direction_ == kDirectionHorizontal) step.y = 0;
        if (!touchMoved_) {
            engine::Director* d = engine::Director::getInstance();
            // At a scale of 1 and 160 DPI the threshold is 7 points. touchPoint_ stays put below
            // it, so slow small moves add up.
            const float inches = std::fabs(step.length() * (d->getScaleX() + d->getScaleY()) * 0.5f /
                                           static_cast<float>(engine::DeviceDisplay::getDPI()));
            if (inches < kDragThresholdInches) return;
            // Passing the threshold moves nothing, so the content does not jump.
            step = Vec2();
        }
        // Updated even when the finger is outside the viewport, so coming back in does not make
        // the content jump by the distance travelled outside.
        touchPoint_ = at;
        touchMoved_ = true;
        if (!getViewRect().containsPoint(touch->getLocation())) return;
        history_.push_back({step, lastMoveInterval_});
        if (history_.size() > kMoveHistory) history_.pop_front();
        scrollDistance_ = step;
        setContentOffset(getContentOffset() + step);
        const int64_t t = now();
        lastMoveInterval_ = static_cast<int32_t>(t - lastMoveTime_);
        lastMoveTime_ = t;
    } else if (touches_.size() == 2 && !dragging_ && touchLength_ != 0) {
        const float length = container_->convertTouchToNodeSpace(touches_[0].get())
                                 .distance(container_->convertTouchToNodeSpace(touches_[1].get()));
        // Lengths are measured in the container's space, which shrinks them as the scale grows, so
        // touchLength_ needs no update. Fingers spread from 100 to 150 at scale 1 give 1.5;
        // measured again they are 100 apart, and 1.5 * 100 / 100 stays 1.5.
        setZoomScale(getZoomScale() * length / touchLength_);
    }
}

void LumoScrollView::onTouchEnded(Touch* touch) {
    if (!holdsTouch(touch)) return;
    if (touches_.size() == 1) {
        Vec2 sum;
        int64_t interval = 0;
        for (const Move& m : history_) {
            sum = sum + m.step;
            interval += m.interval;
        }
        // Steps of 8, 10 and 12 points over 48 ms give 30 * 1000 / 48 = 625 points per second. The
        // floor of 1 ms avoids dividing by zero when the history is empty, as after a tap.
        const float perSecond = 1000.f / static_cast<float>(std::max<int64_t>(interval, 1));
        auto speed = [perSecond](float s) { return std::max(-kMaxFlingSpeed, std::min(kMaxFlingSpeed, s * perSecond)); };
        // The return mode of 0 also clears one left by a spring-back that the finger caught.
        vertical_ = {speed(sum.y), speed(sum.y), 0};
        horizontal_ = {speed(sum.x), speed(sum.x), 0};
        // Scheduled even at zero speed: the first step then moves nothing, and flingStep either
        // springs overshot content back or ends the axis and tells the listener.
        schedule([this](float dt) { flingStep(dt, true); }, kFlingVerticalKey);
        schedule([this](float dt) { flingStep(dt, false); }, kFlingHorizontalKey);
    }
    dropTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

// Lets go of the finger as onTouchEnded does, but starts no fling.
void LumoScrollView::onTouchCancelled(Touch* touch) {
    if (!holdsTouch(touch)) return;
    dropTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

// --- drawing -------------------------------------------------------------------------------------

void LumoScrollView::visit() {
    if (!isVisible()) return;
    if (!clippingToBounds_) {
        Layer::visit();
        return;
    }
    // The viewport in frame-buffer pixels, nested in any scissor in force.
    engine::Director* d = engine::Director::getInstance();
    const engine::Rect r = getViewRect();
    // The scissor lasts as long as this object, so it must stay in scope until the children are
    // drawn.
    engine::ScopedScissor clip(engine::Rect(r.origin.x * d->getScaleX(), r.origin.y * d->getScaleY(),
                                            r.size.width * d->getScaleX(), r.size.height * d->getScaleY()));
    Layer::visit();
}
