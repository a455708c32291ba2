// What the host draws on: a GL ES 2.0 context and the app's surface of a
// fixed pixel size. A headless EGL pbuffer is that surface itself; a window
// (SDL2) keeps the surface off screen and shows it scaled to fit.
#pragma once

#include <string>

namespace host {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    // Creates the context and makes it current on the calling thread.
    virtual bool create(int width, int height, std::string& error) = 0;
    // Pixel size of the app's surface.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Binds what the app draws into; called before each frame of the app.
    virtual void beginFrame() {}
    // The frame buffer holding the app's surface (0: the default one).
    virtual unsigned appFramebuffer() const { return 0; }
    // Shows the frame just drawn (the back buffer is undefined afterwards).
    virtual void present() = 0;
    // Destroys the GL context and makes a new one, as a device does when it
    // loses its surface: every GL object of the old context is gone.
    virtual bool recreateContext(std::string& error) = 0;
    // Lets a window handle its events during a fixed run; false once the
    // user asked to close it.
    virtual bool pumpEvents() { return true; }
    // The screen's density in dots per inch, 0 when the surface has no
    // screen (headless) or the display does not say.
    virtual int dpi() const { return 0; }

    // Window controls for scripted runs; a surface without a window refuses.
    virtual bool resizeWindow(int width, int height, std::string& error);
    virtual bool setFullscreen(bool on, std::string& error);
    // The whole window as shown, margins included.
    virtual bool windowScreenshot(const std::string& path, std::string& error);
};

inline bool GlSurface::resizeWindow(int, int, std::string& error) {
    error = "resize needs a window (not --headless)";
    return false;
}
inline bool GlSurface::setFullscreen(bool, std::string& error) {
    error = "fullscreen needs a window (not --headless)";
    return false;
}
inline bool GlSurface::windowScreenshot(const std::string&, std::string& error) {
    error = "windowshot needs a window (not --headless)";
    return false;
}

}  // namespace host
