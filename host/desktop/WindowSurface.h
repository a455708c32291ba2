// An SDL2 window with an OpenGL ES 2.0 context (depth 24, stencil 8, vsync).
#pragma once

#include <SDL.h>

#include "host/desktop/GlSurface.h"

namespace host {

class WindowSurface : public GlSurface {
public:
    ~WindowSurface() override;
    bool create(int width, int height, std::string& error) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void present() override;
    bool recreateContext(std::string& error) override;
    // Drains the event queue; only a close request matters in a fixed run.
    bool pumpEvents() override;
    // The diagonal density of the display the window opened on.
    int dpi() const override;

    SDL_Window* window() const { return window_; }
    bool vsync() const { return vsync_; }

private:
    bool makeContext(std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = false;
    bool sdlStarted_ = false;
};

}  // namespace host
