// Move, scale and rotate actions.
#include "engine/actions/ActionTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// --- move ---------------------------------------------------------------------

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) { return makeRef<MoveTo>(duration, position); }

// The start is read here and not at creation, so whatever moved the node in between is taken into
// account.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Each update sets an absolute position worked out from the start, so rounding does not build
    // up, and a position set by other code during the move is overwritten.
    target_->setPosition(Vec2(lerpExact(start_.x, end_.x, t), lerpExact(start_.y, end_.y, t)));
}

RefPtr<Action> MoveTo::clone() const { return makeRef<MoveTo>(duration_, end_); }

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return makeRef<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Must follow the base call, which reads start_. From (10, 5) a delta of (3, -2) ends at (13,
    // 3); a second start adds the delta again from wherever the node then is.
    end_ = start_ + delta_;
}

// Passes the delta, not end_, which belongs to one particular start.
RefPtr<Action> MoveBy::clone() const { return makeRef<MoveBy>(duration_, delta_); }

// --- scale ----------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return makeRef<ScaleTo>(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerpExact(startX_, endX_, t));
    target_->setScaleY(lerpExact(startY_, endY_, t));
}

RefPtr<Action> ScaleTo::clone() const { return makeRef<ScaleTo>(duration_, endX_, endY_); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) { return makeRef<ScaleBy>(duration, factor, factor); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return makeRef<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start scale of 2 with factor 1.5 ends at 3 and passes 2.5 halfway. A start scale of 0
    // stays 0 whatever the factor.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<Action> ScaleBy::clone() const { return makeRef<ScaleBy>(duration_, factorX_, factorY_); }

// --- rotate -------------------------------------------------------------------------

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) { return makeRef<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // The difference folded into (-180, 180]: the short way round.
    float d = std::fmod(end_ - start_, 360.f);
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 the
    // difference is -340 and becomes 20; from 10 to 350 it is 340 and becomes -20. Exactly -180
    // turns into 180.
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    delta_ = d;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The end angle itself, not start + delta: both look the same, and the
    // caller asked for this number.
    target_->setRotation(t == 1.f ? end_ : start_ + delta_ * t);
}

RefPtr<Action> RotateTo::clone() const { return makeRef<RotateTo>(duration_, end_); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) { return makeRef<RotateBy>(duration, degrees); }

// Calls ActionInterval's start and not RotateTo's, whose folding would lose whole turns: a turn by
// 450 would shrink to 90, and one by 720 to nothing.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    delta_ = by_;
    // The inherited update() sets end_ at t == 1, so it has to match this start. From 30, a turn
    // by 720 ends at 750, not reduced to 30.
    end_ = start_ + by_;
}

RefPtr<Action> RotateBy::clone() const { return makeRef<RotateBy>(duration_, by_); }

}  // namespace engine
