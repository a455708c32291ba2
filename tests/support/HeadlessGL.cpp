// EGL surfaceless context for tests and benchmarks. No gtest in here so the
// benchmark program can link it.
#include "support/HeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace testsupport {
namespace {

// `tried` stays set after a failure, so later calls return the first result instead of opening EGL
// again.
struct Context {
    bool tried = false;
    bool ok = false;
    std::string error;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

Context& ctx() {
    static Context c;
    return c;
}

// Returns false in every case, so a step can record its error and leave in one statement. It reads
// eglGetError, which also clears it, so no other EGL call may come between the failure and this.
bool fail(const char* what) {
    char text[160];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    ctx().error = text;
    return false;
}

bool openDisplay() {
    Context& c = ctx();
    // Asked without a display, EGL lists its client extensions, or gives null where it cannot;
    // both cases end here before the platform is used.
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!ext || !std::strstr(ext, "EGL_MESA_platform_surfaceless")) {
        c.error = "EGL_MESA_platform_surfaceless is not available";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        c.error = "eglGetPlatformDisplayEXT is missing";
        return false;
    }
    c.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (c.display == EGL_NO_DISPLAY || !eglInitialize(c.display, nullptr, nullptr)) return fail("eglInitialize");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI");
    // The pbuffer bit is needed because makeContext() creates a pbuffer surface from this config.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count is checked too.
    if (!eglChooseConfig(c.display, attributes, &c.config, 1, &count) || count < 1) return fail("eglChooseConfig");
    return true;
}

// Works from the display and config that openDisplay() stored, so loseAndRecreateContext() can
// call it again without opening the display anew.
bool makeContext() {
    Context& c = ctx();
    const EGLint surfaceAttributes[] = {EGL_WIDTH, HeadlessGL::kSurfaceWidth, EGL_HEIGHT,
                                        HeadlessGL::kSurfaceHeight, EGL_NONE};
    c.surface = eglCreatePbufferSurface(c.display, c.config, surfaceAttributes);
    if (c.surface == EGL_NO_SURFACE) return fail("eglCreatePbufferSurface");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    c.context = eglCreateContext(c.display, c.config, EGL_NO_CONTEXT, contextAttributes);
    if (c.context == EGL_NO_CONTEXT) return fail("eglCreateContext");
    if (!eglMakeCurrent(c.display, c.surface, c.surface, c.context)) return fail("eglMakeCurrent");
    return true;
}

void dropContext() {
    Context& c = ctx();
    // Released first, since EGL puts off destroying a context or surface for as long as it is
    // current.
    eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (c.context != EGL_NO_CONTEXT) eglDestroyContext(c.display, c.context);
    if (c.surface != EGL_NO_SURFACE) eglDestroySurface(c.display, c.surface);
    c.context = EGL_NO_CONTEXT;
    c.surface = EGL_NO_SURFACE;
}

}  // namespace

bool HeadlessGL::ensure() {
    Context& c = ctx();
    if (!c.tried) {
        c.tried = true;
        c.ok = openDisplay() && makeContext();
    } else if (c.ok && eglGetCurrentContext() != c.context) {
        // Something else may have made another context current, or none, since the last call; GL
        // calls would then miss this one.
        eglMakeCurrent(c.display, c.surface, c.surface, c.context);
    }
    return c.ok;
}

const std::string& HeadlessGL::error() { return ctx().error; }

bool HeadlessGL::loseAndRecreateContext() {
    if (!ensure()) return false;
    dropContext();
    // If this fails, `ok` stays false and `tried` true, so ensure() goes on returning false for
    // the rest of the process.
    ctx().ok = makeContext();
    return ctx().ok;
}

std::vector<uint8_t> HeadlessGL::readPixels(int x, int y, int width, int height) {
    // Four bytes a pixel: a 2 x 3 area takes 24. The cast makes the whole product a size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // RGBA rows are multiples of 4 bytes, so they come tightly packed. An alignment of 8 left by
    // other code would pad a row of 3 pixels from 12 to 16 bytes and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void HeadlessGL::readPixel(int x, int y, uint8_t rgba[4]) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace testsupport
