// Reading and re-applying the stencil state.
#include "engine/render/StencilState.h"

namespace engine {

// Copies the stencil test, function, masks and operations, together with the colour and depth
// write masks, out of GL into a plain value, and sends such a value back. ScopedStencilState pairs
// the two calls, so nested scopes put their states back in reverse order. Both calls need a
// current GL context; comparing two values makes no GL call.
StencilState StencilState::capture() {
    StencilState s;
    s.enabled = glIsEnabled(GL_STENCIL_TEST);
    glGetIntegerv(GL_STENCIL_FUNC, &s.func);
    glGetIntegerv(GL_STENCIL_REF, &s.ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
    glGetIntegerv(GL_STENCIL_FAIL, &s.fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.passDepthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.passDepthPass);
    glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWriteMask);
    return s;
}

void StencilState::restore() const {
    if (enabled) glEnable(GL_STENCIL_TEST);
    else glDisable(GL_STENCIL_TEST);
    // The calls here take no face argument, so the front-face values that were read go to both
    // faces. The casts keep the bits of the signed fields: a mask of -1 becomes 0xFFFFFFFF, every
    // bit set.
    glStencilFunc(static_cast<GLenum>(func), ref, static_cast<GLuint>(valueMask));
    glStencilMask(static_cast<GLuint>(writeMask));
    glStencilOp(static_cast<GLenum>(fail), static_cast<GLenum>(passDepthFail), static_cast<GLenum>(passDepthPass));
    glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    glDepthMask(depthWriteMask);
}

bool StencilState::operator==(const StencilState& o) const {
    return enabled == o.enabled && func == o.func && ref == o.ref && valueMask == o.valueMask &&
           writeMask == o.writeMask && fail == o.fail && passDepthFail == o.passDepthFail &&
           passDepthPass == o.passDepthPass && colorMask[0] == o.colorMask[0] && colorMask[1] == o.colorMask[1] &&
           colorMask[2] == o.colorMask[2] && colorMask[3] == o.colorMask[3] && depthWriteMask == o.depthWriteMask;
}

}  // namespace engine
