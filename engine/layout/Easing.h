// The easing curves of timeline keyframes: each maps the fraction of time
// gone between two keyframes (0..1) to the fraction of the change applied.
#pragma once

#include <string>

namespace engine {

struct Easing {
    enum class Kind {
        Linear, Instant,
        In, Out, InOut,
        BackIn, BackOut, BackInOut,
        BounceIn, BounceOut, BounceInOut,
        ElasticIn, ElasticOut, ElasticInOut,
    };
    Kind kind = Kind::Linear;
    float rate = 2.f;     // In, Out, InOut
    float period = 0.3f;  // Elastic*

    // Instant holds the start value until the end of the segment.
    float apply(float t) const;

    // The names written in files ("linear", "inOut", "backOut", ...).
    static bool kindFromName(const std::string& name, Kind& out);
    static const char* nameOf(Kind kind);
};

}  // namespace engine
