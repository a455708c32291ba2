// A particle emitter: textured square particles born at an emission rate,
// each with its own life, moving in gravity mode (speed, gravity, radial and
// tangential acceleration) or radius mode (circling with a changing radius),
// with colour, size and spin going from start to end values over its life.
// All particles are drawn in one draw call. Randomness comes from the
// engine's Random seam, so seeded tests repeat exactly.
//
// Angles are in degrees: the emission angle counter-clockwise from +x (90
// is up), spin clockwise like node rotation.
//
// The quads are built every frame in client memory, so there is no buffer
// to rebuild after a lost context; the texture comes back through the
// texture cache like any other.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A duration of DURATION_INFINITY emits until stopped.
    static constexpr float DURATION_INFINITY = -1.f;
    // As end size (or end radius): keep the start value for the whole life.
    // For the size any negative value means the same.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.f;

    enum class Mode { Gravity, Radius };
    // Where live particles are kept:
    //  Free     - in the world: moving the emitter leaves them behind;
    //  Relative - in the emitter's parent: they follow the parent, not the emitter;
    //  Grouped  - in the emitter: they move with it.
    enum class PositionType { Free, Relative, Grouped };

    static RefPtr<ParticleSystem> create(unsigned totalParticles);

    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithTotalParticles(unsigned totalParticles);

    // --- running ------------------------------------------------------------
    // Starts emitting again from elapsed 0 and drops the live particles.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
    bool isFull() const { return particles_.size() >= totalParticles_; }
    // Particles born since the last reset (tests, statistics).
    unsigned long getEmittedCount() const { return emitted_; }
    // Removes the emitter from its parent once it is stopped and empty.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Advances the simulation (the scheduler calls it every frame).
    void update(float dt) override;

    // --- emitter ------------------------------------------------------------
    void setTotalParticles(unsigned total);
    unsigned getTotalParticles() const { return totalParticles_; }
    // Particles per second; 0 emits nothing (live particles carry on).
    void setEmissionRate(float rate) { emissionRate_ = rate < 0 ? 0 : rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setMode(Mode m) { mode_ = m; }
    Mode getMode() const { return mode_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    // Where particles are born, in the emitter's own space, with variance.
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }

    void setLife(float v) { life_ = v; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }

    // --- gravity mode -------------------------------------------------------
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }

    // --- radius mode --------------------------------------------------------
    void setStartRadius(float v) { startRadius_ = v; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float v) { startRadiusVar_ = v; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setEndRadius(float v) { endRadius_ = v; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float v) { endRadiusVar_ = v; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    // Degrees per second, counter-clockwise.
    void setRotatePerSecond(float v) { rotatePerSecond_ = v; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float v) { rotatePerSecondVar_ = v; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    // --- looks --------------------------------------------------------------
    void setStartSize(float v) { startSize_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float v) { startSpin_ = v; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float v) { endSpin_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // The whole texture, or a rectangle of it in points (top-left origin).
    void setTexture(Texture2D* texture);
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        markChanged();
    }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // --- one particle, as it is now (tests and tools) -----------------------
    struct ParticleState {
        Vec2 position;  // in the emitter's own space
        Color4F color;
        float size = 0;
        float rotation = 0;
        float age = 0;
        float life = 0;
    };
    ParticleState particleAt(unsigned index) const;

    void draw() override;
    // Updates run while the emitter is on the stage.
    void onEnter() override;
    void onExit() override;

private:
    struct Particle {
        Vec2 pos;              // relative to the birth frame's origin
        AffineTransform birth; // emitter space at birth -> kept space
        Color4F startColor, endColor;
        float startSize = 0, endSize = 0;
        float startSpin = 0, endSpin = 0;
        float age = 0, life = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0;
        float startRadius = 0, endRadius = 0;
    };

    void emit();
    void advance(Particle& p, float dt) const;
    // Emitter space -> the space particles are kept in (world, parent or
    // emitter), and its inverse.
    AffineTransform keptSpaceTransform() const;
    Vec2 positionInEmitter(const Particle& p, const AffineTransform& keptToEmitter) const;
    ParticleState stateOf(const Particle& p, const AffineTransform& keptToEmitter) const;
    static float fraction(const Particle& p) { return p.life > 0 ? std::min(p.age / p.life, 1.f) : 1.f; }

    std::vector<Particle> particles_;
    unsigned totalParticles_ = 0;
    unsigned long emitted_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    float emissionRate_ = 0;
    float duration_ = DURATION_INFINITY;
    Mode mode_ = Mode::Gravity;
    PositionType positionType_ = PositionType::Free;
    Vec2 sourcePosition_;
    Vec2 posVar_;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;

    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;

    float startRadius_ = 0, startRadiusVar_ = 0;
    float endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    float startSize_ = 16, startSizeVar_ = 0;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0;
    float endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};

    RefPtr<Texture2D> texture_;
    Rect textureRect_;  // in points; empty: the whole texture
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    QuadBatch quads_;
};

}  // namespace engine
