// A source/destination blend factor pair, as handed to glBlendFunc. The
// factors are GL's own enum values, held as plain integers so that code
// which only names a blend function needs no GL header; the named pairs
// below cover what the app draws with.
#pragma once

namespace engine {

struct BlendFunc {
    unsigned int src;  // a GLenum
    unsigned int dst;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
    static const BlendFunc DISABLE;                  // ONE, ZERO: blending off, the source replaces
    static const BlendFunc SUM;                      // ONE, ONE: source and destination added
    // ZERO, ONE_MINUS_SRC_ALPHA: the source's coverage is cut out of the
    // destination (an eraser).
    static const BlendFunc ERASE;
    // DST_ALPHA, ZERO: the source survives only where the destination has
    // coverage (a picture shown through a mask drawn before it).
    static const BlendFunc THROUGH_DESTINATION_ALPHA;
    // ZERO, SRC_ALPHA: the destination multiplied by the source's alpha (a
    // mask drawn over what it shapes).
    static const BlendFunc MULTIPLY_BY_SOURCE_ALPHA;
};

}  // namespace engine
