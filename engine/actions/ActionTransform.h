// Position, scale and rotation over a duration. The "to" forms go from the
// node's value at the start to the given one; the "by" forms fix their end
// (start + delta, start * factor) at the start too, so the end value is
// exact however the frames fall.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public MoveTo {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : MoveTo(duration, Vec2()), delta_(delta) {}
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

private:
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    float startX_ = 1.f, startY_ = 1.f;
    float endX_, endY_;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1.f, 1.f), factorX_(factorX), factorY_(factorY) {}
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

private:
    float factorX_, factorY_;
};

// Turns the short way round (at most 180 degrees) and ends on exactly the
// given angle.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    float start_ = 0.f;
    float delta_ = 0.f;
    float end_;
};

class RotateBy : public RotateTo {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : RotateTo(duration, 0.f), by_(degrees) {}
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override;

private:
    float by_;
};

}  // namespace engine
