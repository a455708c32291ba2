// SDL2 window set-up for the GL ES 2.0 profile.
#include "host/desktop/WindowSurface.h"

#include "host/desktop/EventTranslator.h"

namespace host {

WindowSurface::~WindowSurface() {
    if (context_) SDL_GL_DeleteContext(context_);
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
    window_ = SDL_CreateWindow("Coloring", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return false;
    }
    return makeContext(error);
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
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    return true;
}

int WindowSurface::dpi() const {
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal >= 1)) return 0;
    return static_cast<int>(diagonal + 0.5f);
}

void WindowSurface::present() { SDL_GL_SwapWindow(window_); }

bool WindowSurface::recreateContext(std::string& error) {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    return makeContext(error);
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
