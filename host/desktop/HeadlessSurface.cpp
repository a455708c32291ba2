// EGL surfaceless set-up: platform display, RGBA8 + depth 24 + stencil 8
// config, pbuffer surface, ES 2.0 context.
#include "host/desktop/HeadlessSurface.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace host {
namespace {

// Sets up off-screen GL ES 2.0 rendering into an EGL pbuffer. create() opens the display and
// chooses the config, then makeContext() builds the surface and context from them.
// recreateContext() repeats only that second half after destroyContext(), so it needs an earlier
// create() that got as far as a config. A step that fails returns false with a message, most often
// ending in the EGL error code.
std::string eglFailure(const char* what) {
    char code[16];
    snprintf(code, sizeof code, "0x%04x", eglGetError());
    return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

// The display is not terminated: that would unload the driver while the
// library's static objects may still hold GL names, and the process ends
// right after anyway.
HeadlessSurface::~HeadlessSurface() { destroyContext(); }

bool HeadlessSurface::create(int width, int height, std::string& error) {
    width_ = width;
    height_ = height;
    // Client extensions are asked for without a display, as none is open yet; the answer is null
    // where EGL does not support that query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return false;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        error = eglFailure("eglInitialize on the surfaceless platform");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglFailure("eglBindAPI(EGL_OPENGL_ES_API)");
        return false;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    // The call can succeed with no matching config, so the count is checked too. The sizes asked
    // for are minimums.
    if (!eglChooseConfig(display_, attributes, &config_, 1, &count) || count < 1) {
        error = eglFailure("eglChooseConfig (RGBA8, depth 24, stencil 8, pbuffer)");
        return false;
    }
    return makeContext(error);
}

bool HeadlessSurface::makeContext(std::string& error) {
    // The size comes from the members create() filled, so a recreated surface has the same one.
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config_, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE) {
        error = eglFailure("eglCreatePbufferSurface");
        return false;
    }
    // Without this attribute EGL would make an ES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        error = eglFailure("eglCreateContext (GL ES 2.0)");
        return false;
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        error = eglFailure("eglMakeCurrent");
        return false;
    }
    return true;
}

// Copes with a set-up that stopped halfway, since each handle is checked, and with a second call,
// since the handles are cleared at the end.
void HeadlessSurface::destroyContext() {
    if (display_ == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    context_ = EGL_NO_CONTEXT;
    surface_ = EGL_NO_SURFACE;
}

void HeadlessSurface::present() {
    // A pbuffer has one buffer; flushing keeps the frame's cost inside the frame.
    eglSwapBuffers(display_, surface_);
}

bool HeadlessSurface::recreateContext(std::string& error) {
    destroyContext();
    return makeContext(error);
}

}  // namespace host
