// One process-wide GL ES 2.0 context on EGL's surfaceless platform (Mesa
// llvmpipe) for tests and benchmarks: RGBA8, depth 24, stencil 8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class HeadlessGL {
public:
    // Creates the context on first use and makes it current. False (with
    // error()) when no context can be had.
    static bool ensure();
    static const std::string& error();

    // Drops the context and makes a fresh one, as a device does when the app
    // comes back after losing its surface. Old GL names become meaningless.
    static bool loseAndRecreateContext();

    // RGBA of the bound frame buffer, bottom row first.
    static std::vector<uint8_t> readPixels(int x, int y, int width, int height);
    // One pixel of the bound frame buffer.
    static void readPixel(int x, int y, uint8_t rgba[4]);

    // Big enough for a phone-sized window drawn straight to the surface.
    static constexpr int kSurfaceWidth = 1080;
    static constexpr int kSurfaceHeight = 1920;
};

}  // namespace testsupport
