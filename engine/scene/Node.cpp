// Node: children, tags, transforms, lifecycle and scheduling wrappers.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/ScreenChanges.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/scene/KeptPicture.h"
#include "engine/render/GLProgram.h"
#include "engine/render/MatrixStack.h"

namespace engine {

namespace {
// Keeps the scene tree: a parent holds counted references to its children, and each child has a
// plain pointer back. The child list stays sorted by z and then by arrival, which is the order
// visit() draws in, with negative z behind the node itself. Changes to a node's looks are reported
// through markChanged(), opacity and colour are pushed down to children, and entering or leaving
// the stage resumes or pauses timers and actions along the tree. Loops that call into children go
// by index and hold a reference, because those calls may change the list. This counter is shared
// by all nodes and numbers their arrivals.
unsigned long g_arrival = 0;
}

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing of ours: forget the parent link they hold.
    for (auto& c : children_) c->parent_ = nullptr;
    // Timers and actions refer to the node by plain pointer, so they must not outlast it. A node
    // may also die when there is no director, hence the check.
    if (Director* d = Director::peekInstance()) {
        d->getActionManager()->purgeTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
    }
}

// --- children ---------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : INVALID_TAG); }

// The other overloads end here. A null child, a child that already has a parent, or the node
// itself is logged and ignored.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logDebug("Node", "addChild: null child ignored");
        return;
    }
    if (child->parent_ || child == this) {
        logDebug("Node", "addChild: the child already has a parent");
        return;
    }
    // Set before insertChild(), which sorts by this value.
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = ++g_arrival;
    child->parent_ = this;
    insertChild(child);
    markChanged();
    // 255 and white are the neutral values, passed when this node does not hand its own down.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // The stage's own enter calls have already gone by, so a late child gets both here, after it
    // is fully linked.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    // Behind every sibling with a z not greater than its own: z, then arrival.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                                [](int z, const RefPtr<Node>& n) { return z < n->zOrder_; });
    // With siblings at z 0, 0, 1, a new child of z 0 goes to index 2, in front of its equals. The
    // binary search needs a sorted list, so a child's z may change only while it is out of the
    // list.
    children_.insert(pos, RefPtr<Node>(child));
}

// The local reference keeps the child alive until the end, and the parent link is cleared last so
// that the exit calls can still use it. Without cleanup, timers and actions stay, paused, for a
// child that will be added again.
void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The lifecycle calls may have changed the list: find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    markChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
    else logDebug("Node", "removeChildByTag: no child with tag %d", tag);
}

// The parent may hold the last reference, so a caller that goes on using the node needs its own.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // The list is emptied before any callback runs, so children added by one of them land in the
    // new list and are not removed here.
    old.swap(children_);
    for (auto& child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    markChanged();
}

// Looks at direct children only; when several share the tag, the one drawn first is returned.
Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Erasing the entry might drop the last reference, so one is held until the child is back in
    // the list.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    child->zOrder_ = zOrder;
    // A new arrival number goes with the new place: the child lands in front of siblings with the
    // same z, even when its z did not change.
    child->orderOfArrival_ = ++g_arrival;
    insertChild(child);
    markChanged();
}

void Node::setZOrder(int z) {
    // The parent has to move the child in its list together with the value. Without a parent the
    // value is just kept, and addChild(child) uses it later.
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
    markChanged();
}

// --- tags and user objects ---------------------------------------------------

void Node::addStringTag(const std::string& tag) {
    if (!hasStringTag(tag)) stringTags_.push_back(tag);
}

void Node::addStringTags(const std::vector<std::string>& tags) {
    for (const auto& t : tags) addStringTag(t);
}

void Node::removeStringTag(const std::string& tag) {
    stringTags_.erase(std::remove(stringTags_.begin(), stringTags_.end(), tag), stringTags_.end());
}

bool Node::hasStringTag(const std::string& tag) const {
    return std::find(stringTags_.begin(), stringTags_.end(), tag) != stringTags_.end();
}

void Node::setUserObject(const std::string& name, RefPtr<Ref> object) {
    // A null object removes the entry, so no stored entry holds null.
    if (!object) {
        userObjects_.erase(name);
        return;
    }
    userObjects_[name] = std::move(object);
}

Ref* Node::getUserObject(const std::string& name) const {
    auto it = userObjects_.find(name);
    return it == userObjects_.end() ? nullptr : it->second.get();
}

void Node::removeUserObject(const std::string& name) { userObjects_.erase(name); }

// --- geometry ------------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    // An equal value asks for no redraw, but the transform hook runs either way; the size, scale
    // and rotation setters below do the same.
    if (!(p == position_)) markChanged();
    position_ = p;
    onTransformChanged();
}

void Node::setAnchorPoint(const Vec2& a) {
    if (!(a == anchorPoint_)) markChanged();
    anchorPoint_ = a;
    onTransformChanged();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markChanged();
    onTransformChanged();
}

void Node::setContentSize(const Size& s) {
    if (!(s == contentSize_)) markChanged();
    contentSize_ = s;
    onTransformChanged();
}

void Node::setScale(float s) {
    if (s != scaleX_ || s != scaleY_) markChanged();
    scaleX_ = scaleY_ = s;
    onTransformChanged();
}

void Node::setScaleX(float s) {
    if (s != scaleX_) markChanged();
    scaleX_ = s;
    onTransformChanged();
}

void Node::setScaleY(float s) {
    if (s != scaleY_) markChanged();
    scaleY_ = s;
    onTransformChanged();
}

void Node::setRotation(float degrees) {
    if (degrees != rotation_) markChanged();
    rotation_ = degrees;
    onTransformChanged();
}

// A point is shifted by minus the anchor, scaled, rotated, then moved to the position. For a
// 100x50 node with a centre anchor at (200, 100) and scale 2, the corner (0, 0) goes to (-50,
// -25), (-100, -50) and finally (100, 50). Ignoring the anchor adds it back to the origin, so an
// unscaled, unrotated node has its corner at the position.
AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchor_) origin += anchor;
    AffineTransform t = AffineTransform::identity().translate(origin.x, origin.y);
    // AffineTransform turns counter-clockwise; node rotation is clockwise.
    if (rotation_ != 0.f) t = t.rotate(-degreesToRadians(rotation_));
    if (scaleX_ != 1.f || scaleY_ != 1.f) t = t.scale(scaleX_, scaleY_);
    if (anchor.x != 0.f || anchor.y != 0.f) t = t.translate(-anchor.x, -anchor.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Goes outward from the node, so each parent's transform is applied after those below it.
    // Nothing is cached; every call walks to the root.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }

// Measured from the anchor point instead of the corner: in a 100x50 node anchored at its centre,
// (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) return Vec2();
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    if (!touch) return Vec2();
    return convertToNodeSpaceAR(touch->getLocation());
}

// In the parent's coordinates, with straight sides: a 100x50 node turned by 90 degrees gives a box
// of 50x100. Children that reach outside are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getClippingRect() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// The node's own clipping counts too, and a single clipping area on the way up that misses the
// point is enough.
bool Node::isPointClipped(const Vec2& world) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->hasClippingArea() && !n->getClippingRect().containsPoint(world)) return true;
    return false;
}

// --- visibility, opacity, colour -------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    // Marked while the node shows: before hiding, after showing.
    if (!visible) markChanged();
    visible_ = visible;
    if (visible) markChanged();
    onVisibilityChanged(visible);
    if (visibilityListener_) {
        // The listener may drop the last other reference to this node.
        RefPtr<Node> keep(this);
        // A copy is called because the listener may replace or clear the stored one while it is
        // running.
        VisibilityListener listener = visibilityListener_;
        listener(this, visible);
    }
}

void Node::setOpacity(uint8_t opacity) {
    // The node's own value is kept apart from the displayed one, so it comes back exactly when a
    // parent's fade ends.
    realOpacity_ = opacity;
    uint8_t parentOpacity = parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // 255 stands for 1: an own opacity of 128 under a parent of 128 gives 128 * 128 / 255 = 64,
    // rounded down.
    const uint8_t opacity = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
    if (opacity != displayedOpacity_) markChanged();
    displayedOpacity_ = opacity;
    onDisplayedColorChanged();
    if (cascadeOpacity_)
        for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor = parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    // Each channel is scaled like opacity: 200 under a parent's 128 gives 100, and a white parent
    // changes nothing.
    const Color3B color(static_cast<uint8_t>(realColor_.r * parent.r / 255),
                        static_cast<uint8_t>(realColor_.g * parent.g / 255),
                        static_cast<uint8_t>(realColor_.b * parent.b / 255));
    if (!(color == displayedColor_)) markChanged();
    displayedColor_ = color;
    onDisplayedColorChanged();
    if (cascadeColor_)
        for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Switching off sends 255, so the children lose this node's share at once instead of at the
    // next change.
    for (auto& c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (auto& c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

// --- drawing ---------------------------------------------------------------------

void Node::transform() {
    MatrixStack::multiply(MatrixMode::ModelView, Mat4::fromAffine(nodeToParentTransform()));
}

void Node::visitChildrenBelow() {
    // Index loop: a child's draw may add or remove siblings.
    for (size_t i = 0; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        RefPtr<Node> c = children_[i];
        c->visit();
    }
}

void Node::visitChildrenAbove() {
    // The negative children are counted past again, since drawing the node or the children below
    // may have changed the list.
    size_t i = 0;
    while (i < children_.size() && children_[i]->zOrder_ < 0) ++i;
    for (; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->visit();
    }
}

void Node::visit() {
    if (!visible_) return;
    // Restores the matrix on each way out, including the early return below, so siblings do not
    // inherit this node's transform.
    ScopedMatrix keep(MatrixMode::ModelView);
    transform();
    // When the kept picture reports true, it has dealt with this node and its children, and the
    // normal drawing is skipped.
    if (keptPicture_ && keptPicture_->visit(*this)) return;
    visitChildrenBelow();
    draw();
    visitChildrenAbove();
}

void Node::setShaderProgram(GLProgram* program) {
    shaderProgram_ = program;
    markChanged();
}

// --- changes -------------------------------------------------------------------

void Node::markChanged() {
    // A node hidden itself or under a hidden ancestor shows nothing of it;
    // an animation that runs there (a hidden figure's hands) costs no frame.
    bool live = false;
    // The whole way to the root is checked: one hidden node ends the call without a mark, and one
    // live node, this one included, makes the change a live one.
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return;
        live = live || n->drawnLive_;
    }
    if (live) ScreenChanges::markLive();
    else ScreenChanges::mark();
}

// Both move what a kept picture holds: the whole stage counts as changed.
void Node::setDrawnLive(bool on) {
    drawnLive_ = on;
    ScreenChanges::mark();
}

void Node::setKeepsPictureBelowLive(bool on) {
    // Switching on twice keeps the existing picture; switching off frees it.
    if (on && !keptPicture_) keptPicture_ = std::make_unique<KeptPicture>();
    if (!on) keptPicture_.reset();
    ScreenChanges::mark();
}

// --- lifecycle ---------------------------------------------------------------------

void Node::onEnter() {
    // Set first, so a timer or action that a child's onEnter() starts on this node is not created
    // paused.
    running_ = true;
    resumeSchedulerAndActions();
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->onExitTransitionDidStart();
    }
}

// Runs onEnter() backwards: the children leave while this node still counts as running, then its
// timers and actions are paused, not removed, and the flag falls last.
void Node::onExit() {
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->onExit();
    }
    pauseSchedulerAndActions();
    running_ = false;
}

// Unlike onExit(), this removes timers and actions for good, for the whole subtree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> c = children_[i];
        c->cleanup();
    }
}

// --- scheduling -----------------------------------------------------------------------

static_assert(Node::REPEAT_FOREVER == Scheduler::REPEAT_FOREVER, "a node's timers are the scheduler's");
static_assert(std::is_same<Node::TimerCallback, Scheduler::Callback>::value, "a node's timers are the scheduler's");

Scheduler* Node::scheduler() { return Director::getInstance()->getScheduler(); }

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    // The last argument starts the timer paused while the node is off the stage; onEnter() resumes
    // it.
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, const_cast<Node*>(this)); }

void Node::scheduleUpdate(int priority) {
    // The callback holds a plain pointer to the node, which is why the destructor unschedules
    // everything for it.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- actions ---------------------------------------------------------------------------

ActionManager* Node::actionManager() { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
    // Off the stage it waits for onEnter, as timers do.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another one; null is
    // ignored.
    if (action && action->getTarget() == this) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

// The manager looks actions up by a non-const node pointer, so this const query has to cast.
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, const_cast<Node*>(this)); }

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

}  // namespace engine
