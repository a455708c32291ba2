// Easing curves for keyframe segments.
#include "engine/layout/Easing.h"

#include <cmath>

namespace engine {

namespace {

// Turns a segment's linear progress into eased progress and translates between curve kinds and
// their names. apply() settles the end points first and then picks a formula by kind, using rate
// for the power curves and period for the elastic ones. Bounce and elastic are written once in
// their "out" form; the "in" and "inOut" forms are derived by mirroring and halving it.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas joined where each reaches 1. As 7.5625 is 2.75 squared, t = 1/2.75 gives exactly
// 1; the following arcs dip to 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period) {
    // The decaying sine does not land exactly on 0 and 1, so the ends are returned directly.
    if (t <= 0.f || t >= 1.f) return t;
    return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * 2.f * kPi / period) + 1.f;
}

struct Name {
    const char* text;
    Easing::Kind kind;
};

// Serves both lookups: a kind without a row here cannot be found by name, and nameOf() reports it
// as linear.
const Name kNames[] = {
    {"linear", Easing::Kind::Linear},       {"instant", Easing::Kind::Instant},
    {"in", Easing::Kind::In},               {"out", Easing::Kind::Out},
    {"inOut", Easing::Kind::InOut},         {"backIn", Easing::Kind::BackIn},
    {"backOut", Easing::Kind::BackOut},     {"backInOut", Easing::Kind::BackInOut},
    {"bounceIn", Easing::Kind::BounceIn},   {"bounceOut", Easing::Kind::BounceOut},
    {"bounceInOut", Easing::Kind::BounceInOut}, {"elasticIn", Easing::Kind::ElasticIn},
    {"elasticOut", Easing::Kind::ElasticOut}, {"elasticInOut", Easing::Kind::ElasticInOut},
};

}  // namespace

float Easing::apply(float t) const {
    if (t <= 0.f) return 0.f;
    // Instant stays at 0 even at the end, so it never reaches the segment's final value by itself.
    if (t >= 1.f) return kind == Kind::Instant ? 0.f : 1.f;
    switch (kind) {
        case Kind::Linear: return t;
        case Kind::Instant: return 0.f;
        case Kind::In: return std::pow(t, rate);
        // The inverse exponent bends the curve the other way: with rate 2, t = 0.25 gives 0.5 here
        // and 0.0625 for In.
        case Kind::Out: return std::pow(t, 1.f / rate);
        // Two half-size curves meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        case Kind::InOut: {
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * std::pow(u, rate);
            return 1.f - 0.5f * std::pow(2.f - u, rate);
        }
        // Goes below 0 before rising, about -0.088 at t = 0.5, so callers must accept values
        // outside 0 to 1.
        case Kind::BackIn: return t * t * ((kBack + 1.f) * t - kBack);
        case Kind::BackOut: {
            float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case Kind::BackInOut: {
            const float s = kBack * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * u * u * ((s + 1.f) * u - s);
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        // Running the "out" curve backwards and upside down gives the "in" curve.
        case Kind::BounceIn: return 1.f - bounceOut(1.f - t);
        case Kind::BounceOut: return bounceOut(t);
        case Kind::BounceInOut:
            if (t < 0.5f) return 0.5f * (1.f - bounceOut(1.f - t * 2.f));
            return 0.5f * bounceOut(t * 2.f - 1.f) + 0.5f;
        case Kind::ElasticIn: return 1.f - elasticOut(1.f - t, period);
        case Kind::ElasticOut: return elasticOut(t, period);
        case Kind::ElasticInOut:
            if (t < 0.5f) return 0.5f * (1.f - elasticOut(1.f - t * 2.f, period));
            return 0.5f * elasticOut(t * 2.f - 1.f, period) + 0.5f;
    }
    return t;
}

// The match is exact, including case; on failure `out` keeps its old value.
bool Easing::kindFromName(const std::string& name, Kind& out) {
    for (const Name& n : kNames) {
        if (name == n.text) {
            out = n.kind;
            return true;
        }
    }
    return false;
}

const char* Easing::nameOf(Kind kind) {
    for (const Name& n : kNames) {
        if (n.kind == kind) return n.text;
    }
    return "linear";
}

}  // namespace engine
