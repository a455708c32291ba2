// ParticleSystem: birth, simulation and the single-draw quad batch.
#include "engine/scene/ParticleSystem.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

float varied(float base, float var) { return base + var * Random::nextMinus1To1(); }

Color4F variedColor(const Color4F& base, const Color4F& var) {
    // One draw per channel, in r, g, b, a order, so seeded runs repeat.
    float r = clamp01(varied(base.r, var.r));
    float g = clamp01(varied(base.g, var.g));
    float b = clamp01(varied(base.b, var.b));
    float a = clamp01(varied(base.a, var.a));
    return Color4F(r, g, b, a);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); }

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(unsigned totalParticles) {
    auto p = makeRef<ParticleSystem>();
    return p->initWithTotalParticles(totalParticles) ? p : nullptr;
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
    if (totalParticles == 0) {
        logDebug("ParticleSystem", "a system needs room for at least one particle");
        return false;
    }
    // The program is found at the first draw, so systems can be built and
    // stepped without a GL context.
    setTotalParticles(totalParticles);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::setTotalParticles(unsigned total) {
    totalParticles_ = total;
    if (particles_.size() > total) particles_.resize(total);
    // Room for the usual effect up front; a huge total (a typo in a layout
    // file) only costs memory once that many particles really live.
    const size_t upFront = std::min<size_t>(total, 1024);
    particles_.reserve(upFront);
    quads_.reserve(upFront);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    markChanged();
    textureRect_ = Rect();
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    texture_ = texture;
    markChanged();
    textureRect_ = rect;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    emitted_ = 0;
    particles_.clear();
    markChanged();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

AffineTransform ParticleSystem::keptSpaceTransform() const {
    switch (positionType_) {
        case PositionType::Free: return nodeToWorldTransform();
        case PositionType::Relative: return nodeToParentTransform();
        case PositionType::Grouped: break;
    }
    return AffineTransform::identity();
}

void ParticleSystem::emit() {
    Particle p;
    p.life = std::max(0.f, varied(life_, lifeVar_));
    // Born at the source, offset by the variance; the birth frame keeps the
    // source as its origin so radial motion is about the source.
    p.pos = Vec2(posVar_.x * Random::nextMinus1To1(), posVar_.y * Random::nextMinus1To1());
    p.birth = AffineTransform::identity().translate(sourcePosition_.x, sourcePosition_.y).concat(keptSpaceTransform());
    p.startColor = variedColor(startColor_, startColorVar_);
    p.endColor = variedColor(endColor_, endColorVar_);
    p.startSize = std::max(0.f, varied(startSize_, startSizeVar_));
    // Any negative end size keeps the start size: the marker may have been
    // scaled with the other sizes (the app multiplies all four by its unit).
    p.endSize = endSize_ < 0 ? p.startSize : std::max(0.f, varied(endSize_, endSizeVar_));
    p.startSpin = varied(startSpin_, startSpinVar_);
    p.endSpin = varied(endSpin_, endSpinVar_);
    const float angle = varied(angle_, angleVar_) * kDegToRad;
    if (mode_ == Mode::Gravity) {
        const float speed = varied(speed_, speedVar_);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = varied(radialAccel_, radialAccelVar_);
        p.tangentialAccel = varied(tangentialAccel_, tangentialAccelVar_);
    } else {
        p.startRadius = varied(startRadius_, startRadiusVar_);
        p.endRadius = endRadius_ == START_RADIUS_EQUAL_TO_END_RADIUS ? p.startRadius
                                                                     : varied(endRadius_, endRadiusVar_);
        p.angle = angle;
        p.degreesPerSecond = varied(rotatePerSecond_, rotatePerSecondVar_) * kDegToRad;
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.startRadius;
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::advance(Particle& p, float dt) const {
    p.age += dt;
    if (mode_ == Mode::Gravity) {
        Vec2 radial;
        const float len = p.pos.length();
        if (len > 0) radial = p.pos / len;
        const Vec2 tangential(-radial.y, radial.x);
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * dt;
        p.pos += p.dir * dt;
    } else {
        // From the age, not step by step, so it never drifts.
        const float a = p.angle + p.degreesPerSecond * p.age;
        p.pos = Vec2(std::cos(a), std::sin(a)) * lerp(p.startRadius, p.endRadius, fraction(p));
    }
}

void ParticleSystem::update(float dt) {
    if (dt < 0) dt = 0;
    // Live particles move, fade or die this frame.
    if (!particles_.empty()) markChanged();
    // Live particles first, so the ones born this frame start at their
    // start values.
    for (Particle& p : particles_) advance(p, dt);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    if (active_) {
        elapsed_ += dt;
        if (emissionRate_ > 0 && !isFull()) {
            const float interval = 1.f / emissionRate_;
            emitCounter_ += dt;
            while (!isFull() && emitCounter_ >= interval) {
                emit();
                markChanged();
                emitCounter_ -= interval;
            }
            // A full system does not save up births for later.
            if (isFull()) emitCounter_ = 0;
        }
        // Frame times summed in floats fall a hair short: sixty steps of
        // 1/60 s must end a one-second emitter, not sixty-one.
        if (duration_ >= 0 && elapsed_ + 1e-5f >= duration_) stopSystem();
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        // Kept alive until the frame ends: we are inside our own update.
        retain();
        autorelease();
        unscheduleUpdate();
        removeFromParent(true);
    }
}

Vec2 ParticleSystem::positionInEmitter(const Particle& p, const AffineTransform& keptToEmitter) const {
    return keptToEmitter.apply(p.birth.apply(p.pos));
}

ParticleSystem::ParticleState ParticleSystem::particleAt(unsigned index) const {
    if (index >= particles_.size()) return ParticleState();
    return stateOf(particles_[index], keptSpaceTransform().invert());
}

ParticleSystem::ParticleState ParticleSystem::stateOf(const Particle& p, const AffineTransform& keptToEmitter) const {
    ParticleState s;
    const float t = fraction(p);
    s.position = positionInEmitter(p, keptToEmitter);
    s.color = Color4F(lerp(p.startColor.r, p.endColor.r, t), lerp(p.startColor.g, p.endColor.g, t),
                      lerp(p.startColor.b, p.endColor.b, t), lerp(p.startColor.a, p.endColor.a, t));
    s.size = lerp(p.startSize, p.endSize, t);
    s.rotation = lerp(p.startSpin, p.endSpin, t);
    s.age = p.age;
    s.life = p.life;
    return s;
}

void ParticleSystem::draw() {
    if (!texture_ || particles_.empty() || texture_->pixelsWide() <= 0 || texture_->pixelsHigh() <= 0) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (textureRect_.size.width > 0 && textureRect_.size.height > 0) {
        const float scale = texture_->resolutionScale();
        const float W = static_cast<float>(texture_->pixelsWide()), H = static_cast<float>(texture_->pixelsHigh());
        u0 = textureRect_.getMinX() * scale / W;
        u1 = textureRect_.getMaxX() * scale / W;
        v0 = textureRect_.getMinY() * scale / H;
        v1 = textureRect_.getMaxY() * scale / H;
    }
    const AffineTransform keptToEmitter = keptSpaceTransform().invert();
    const float opacity = getDisplayedOpacity() / 255.f;
    quads_.clear();
    for (unsigned i = 0; i < particles_.size(); ++i) {
        const ParticleState s = stateOf(particles_[i], keptToEmitter);
        const float half = s.size / 2;
        const float c = std::cos(s.rotation * kDegToRad), sn = std::sin(s.rotation * kDegToRad);
        // Clockwise spin, as node rotation turns.
        auto corner = [&](float x, float y, float u, float v) {
            QuadVertex q;
            q.x = s.position.x + x * c + y * sn;
            q.y = s.position.y - x * sn + y * c;
            const float a = clamp01(s.color.a) * opacity;
            q.color = Color4B(toByte(s.color.r * a), toByte(s.color.g * a), toByte(s.color.b * a), toByte(a));
            q.u = u;
            q.v = v;
            return q;
        };
        Quad quad;
        quad.bl = corner(-half, -half, u0, v1);
        quad.br = corner(half, -half, u1, v1);
        quad.tl = corner(-half, half, u0, v0);
        quad.tr = corner(half, half, u1, v0);
        quads_.add(quad);
    }
    GLProgram* program = getShaderProgram();
    if (!program) program = ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR);
    quads_.draw(texture_.get(), program, blend_, MatrixStack::mvp());
}

}  // namespace engine
