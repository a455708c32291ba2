// SDL2 window set-up for the GL ES 2.0 profile.
#include "host/desktop/WindowSurface.h"

#include <EGL/egl.h>

#include "host/desktop/EventTranslator.h"
#include "host/desktop/PngWriter.h"
#include "host/desktop/Screenshot.h"

namespace host {

WindowSurface::~WindowSurface() {
    if (context_) {
        presenter_.destroy();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

bool WindowSurface::create(int width, int height, std::string& error) {
    // Touches arrive as finger events; no synthetic mouse for them and no
    // synthetic touches for the mouse, or every contact would come twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL_Init: ") + SDL_GetError() + " (no display? try --headless)";
        return false;
    }
    sdlStarted_ = true;
    // Without a display SDL falls back to a driver that shows nothing; a
    // window nobody can see or close is no use, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display found (SDL fell back to its '" + name + "' video driver); use --headless";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (startFullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Coloring", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return false;
    }
    // Small enough for any screen, big enough to colour in.
    SDL_SetWindowMinimumSize(window_, 240, 240);
    if (!makeContext(error)) return false;
    // The surface follows the window as first made (the screen when full),
    // in real pixels on a high-density display.
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    surface_ = chooseAppSurface(dw, dh);
    return presenter_.create(surface_, error);
}

bool WindowSurface::makeContext(std::string& error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("SDL_GL_CreateContext (GL ES 2.0): ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        error = std::string("SDL_GL_MakeCurrent: ") + SDL_GetError();
        return false;
    }
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return true;
}

int WindowSurface::dpi() const {
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal >= 1)) return 0;
    return static_cast<int>(diagonal + 0.5f);
}


// The size of the buffer GL draws into. SDL reports the size it asked the
// window system for, which a window manager may not have applied yet (or
// at all); EGL knows the buffer's own size.
void WindowSurface::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (display != EGL_NO_DISPLAY && surface != EGL_NO_SURFACE && eglQuerySurface(display, surface, EGL_WIDTH, &w) &&
        eglQuerySurface(display, surface, EGL_HEIGHT, &h) && w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

void WindowSurface::present() {
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    presenter_.compose(dw, dh);
    SDL_GL_SwapWindow(window_);
}

bool WindowSurface::recreateContext(std::string& error) {
    presenter_.abandon();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    return makeContext(error) && presenter_.create(surface_, error);
}

WindowGeometry WindowSurface::geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
    drawableSize(g.drawableWidth, g.drawableHeight);
    g.surface = surface_;
    return g;
}

void WindowSurface::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    std::string ignored;
    setFullscreen(!full, ignored);
}

// The window manager applies sizes in its own time; the events it sends
// back are read here so the next present sees the new drawable.
bool WindowSurface::resizeWindow(int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "a window needs a size of at least 1x1";
        return false;
    }
    SDL_SetWindowSize(window_, width, height);
    SDL_PumpEvents();
    return true;
}

bool WindowSurface::setFullscreen(bool on, std::string& error) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        error = std::string("SDL_SetWindowFullscreen: ") + SDL_GetError();
        return false;
    }
    SDL_PumpEvents();
    return true;
}

bool WindowSurface::windowScreenshot(const std::string& path, std::string& error) {
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    presenter_.compose(dw, dh);
    return saveScreenshot(path, 0, dw, dh, error);
}

bool WindowSurface::pumpEvents() {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (isCloseEvent(event)) open = false;
    }
    return open;
}

}  // namespace host
