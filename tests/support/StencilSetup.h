// A stencil and depth state no code sets by itself, so a test of "puts back
// what it found" cannot pass by resetting to the defaults, and the defaults
// again afterwards.
#pragma once

#include "engine/render/GL.h"

namespace testsupport {

inline void setUnusualStencilState(bool testOn) {
    if (testOn) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_LESS, 3, 0x0F);
    glStencilOp(GL_ZERO, GL_INVERT, GL_REPLACE);
    glStencilMask(0x7F);
    glDepthMask(GL_FALSE);
}

inline void resetStencilState() {
    glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
}

}  // namespace testsupport
