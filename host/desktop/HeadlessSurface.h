// A GL ES 2.0 context on Mesa's EGL surfaceless platform with a pbuffer of
// the window size: no display, no window system.
#pragma once

#include <EGL/egl.h>

#include "host/desktop/GlSurface.h"

namespace host {

class HeadlessSurface : public GlSurface {
public:
    ~HeadlessSurface() override;
    bool create(int width, int height, std::string& error) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void present() override;
    bool recreateContext(std::string& error) override;

private:
    bool makeContext(std::string& error);
    void destroyContext();

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace host
