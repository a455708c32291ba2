// Nested clipping with the scissor test. A ScopedScissor narrows the
// scissor box to its rectangle (intersected with the box already in force,
// if the test is on), or replaces whatever box is in force (drawing into an
// off-screen target, where the screen's clip means nothing), and on
// destruction puts back exactly the state it found: the enabled flag and
// the old box. Rectangles are in frame-buffer pixels, origin bottom-left.
// GL thread only.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

struct ScissorState {
    bool enabled = false;
    int box[4] = {0, 0, 0, 0};  // x, y, width, height

    static ScissorState capture();
    void restore() const;
};

class ScopedScissor {
public:
    enum class Mode {
        Narrow,   // intersected with the box in force
        Replace,  // the rectangle alone, whatever was in force
    };
    // Rounds outwards to whole pixels; a rectangle that misses the box in
    // force leaves an empty box, so nothing is drawn.
    explicit ScopedScissor(const Rect& pixels, Mode mode = Mode::Narrow);
    ~ScopedScissor() { saved_.restore(); }
    ScopedScissor(const ScopedScissor&) = delete;
    ScopedScissor& operator=(const ScopedScissor&) = delete;

    const ScissorState& saved() const { return saved_; }

private:
    ScissorState saved_;
};

}  // namespace engine
