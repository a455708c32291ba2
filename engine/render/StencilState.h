// A snapshot of the stencil state (with the colour and depth write masks), so code that draws with
// stencil levels can put back exactly what it found.
#pragma once

#include "engine/render/GL.h"

namespace engine {

struct StencilState {
    GLboolean enabled = GL_FALSE;
    GLint func = GL_ALWAYS;
    GLint ref = 0;
    GLint valueMask = -1;
    GLint writeMask = -1;
    GLint fail = GL_KEEP;
    GLint passDepthFail = GL_KEEP;
    GLint passDepthPass = GL_KEEP;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthWriteMask = GL_TRUE;

    // Front-face state only: the engine never sets the two faces apart.
    static StencilState capture();
    void restore() const;

    bool operator==(const StencilState& o) const;
    bool operator!=(const StencilState& o) const { return !(*this == o); }
};

// Captures on construction, restores on destruction.
class ScopedStencilState {
public:
    ScopedStencilState() : saved_(StencilState::capture()) {}
    ~ScopedStencilState() { saved_.restore(); }
    ScopedStencilState(const ScopedStencilState&) = delete;
    ScopedStencilState& operator=(const ScopedStencilState&) = delete;
    const StencilState& saved() const { return saved_; }

private:
    StencilState saved_;
};

}  // namespace engine
