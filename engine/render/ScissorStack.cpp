// ScissorStack: the scissor box narrowed and put back around nested clips.
#include "engine/render/ScissorStack.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/render/GL.h"

namespace engine {

// Clips drawing to a rectangle for as long as an object lives: the constructor asks GL for the
// current flag and box, and destruction writes them back. Nested clips must therefore end in
// reverse order of creation.
static_assert(std::is_same<GLint, int>::value, "ScissorState holds GLint boxes as int");

ScissorState ScissorState::capture() {
    ScissorState s;
    s.enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, s.box);
    return s;
}

void ScissorState::restore() const {
    glScissor(box[0], box[1], box[2], box[3]);
    if (enabled) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
}

ScopedScissor::ScopedScissor(const Rect& pixels, Mode mode) : saved_(ScissorState::capture()) {
    GLint x0 = static_cast<GLint>(std::floor(pixels.getMinX()));
    GLint y0 = static_cast<GLint>(std::floor(pixels.getMinY()));
    GLint x1 = static_cast<GLint>(std::ceil(pixels.getMaxX()));
    GLint y1 = static_cast<GLint>(std::ceil(pixels.getMaxY()));
    if (saved_.enabled && mode == Mode::Narrow) {
        x0 = std::max(x0, saved_.box[0]);
        y0 = std::max(y0, saved_.box[1]);
        x1 = std::min(x1, saved_.box[0] + saved_.box[2]);
        y1 = std::min(y1, saved_.box[1] + saved_.box[3]);
    }
    glEnable(GL_SCISSOR_TEST);
    // GL rejects a negative size and would keep the old box, so rectangles that do not meet are
    // clamped: x0 = 50 and x1 = 30 give width 0.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

}  // namespace engine
