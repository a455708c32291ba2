// An SDL2 window with an OpenGL ES 2.0 context (vsync where offered). The
// window may take any shape and size, full screen too: the app's surface is
// chosen once, when the window is made, and shown scaled to fit inside it
// (SurfacePresenter), so resizing never crops or stretches the picture.
#pragma once

#include <SDL.h>

#include "host/desktop/GlSurface.h"
#include "host/desktop/SurfaceFit.h"
#include "host/desktop/SurfacePresenter.h"

namespace host {

class WindowSurface : public GlSurface {
public:
    ~WindowSurface() override;
    // Asked before create: start full screen, the surface chosen from the
    // screen rather than the window size.
    void setStartFullscreen(bool on) { startFullscreen_ = on; }
    // width and height are the window's size in window units.
    bool create(int width, int height, std::string& error) override;
    int width() const override { return presenter_.surface().width; }
    int height() const override { return presenter_.surface().height; }
    void beginFrame() override { presenter_.bind(); }
    unsigned appFramebuffer() const override { return presenter_.framebuffer(); }
    void present() override;
    bool recreateContext(std::string& error) override;
    // Drains the event queue; only a close request matters in a fixed run.
    bool pumpEvents() override;
    // The diagonal density of the display the window opened on.
    int dpi() const override;
    bool resizeWindow(int width, int height, std::string& error) override;
    bool setFullscreen(bool on, std::string& error) override;
    bool windowScreenshot(const std::string& path, std::string& error) override;

    // Where the picture is in the window now.
    WindowGeometry geometry() const;
    void toggleFullscreen();

    SDL_Window* window() const { return window_; }
    bool vsync() const { return vsync_; }

private:
    bool makeContext(std::string& error);
    void drawableSize(int& width, int& height) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SurfacePresenter presenter_;
    SurfaceSize surface_;
    bool vsync_ = false;
    bool sdlStarted_ = false;
    bool startFullscreen_ = false;
};

}  // namespace host
