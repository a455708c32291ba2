// What the host draws on: a GL ES 2.0 context with a default frame buffer of
// a fixed pixel size. A window (SDL2) or a headless EGL pbuffer.
#pragma once

#include <string>

namespace host {

class GlSurface {
public:
    virtual ~GlSurface() = default;
    // Creates the context and makes it current on the calling thread.
    virtual bool create(int width, int height, std::string& error) = 0;
    // Pixel size of the default frame buffer.
    virtual int width() const = 0;
    virtual int height() const = 0;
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
};

}  // namespace host
