// The app's surface in a window of any size: the app draws into an
// off-screen frame buffer of its own size (colour texture, depth and
// stencil), and each present draws that texture scaled into the window's
// drawable, centred, on a calm background. The GL state it touches is put
// back as it found it, so the engine's own state tracking stays true.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "host/desktop/SurfaceFit.h"

namespace host {

class SurfacePresenter {
public:
    ~SurfacePresenter();
    // Makes the frame buffer and the drawing program in the current context.
    bool create(const SurfaceSize& surface, std::string& error);
    // Forgets the GL names of a context that is gone (nothing is deleted).
    void abandon();
    void destroy();

    // Binds the app's frame buffer; the app draws a frame after this.
    void bind() const;
    GLuint framebuffer() const { return fbo_; }
    const SurfaceSize& surface() const { return surface_; }

    // Draws the last frame into frame buffer 0 at the drawable's size.
    void compose(int drawableWidth, int drawableHeight) const;

private:
    SurfaceSize surface_;
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    GLuint stencil_ = 0;
    GLuint program_ = 0;
    GLint positionAttrib_ = -1;
    GLint texCoordAttrib_ = -1;
};

}  // namespace host
