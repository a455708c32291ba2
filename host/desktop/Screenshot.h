// Reads a frame buffer of the current context back as top-down RGBA rows
// and saves it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Leaves the frame-buffer binding and pack alignment as it found them.
// Frame buffer 0 is the window's (or the pbuffer's).
std::vector<uint8_t> readFramebuffer(unsigned framebuffer, int width, int height);

bool saveScreenshot(const std::string& path, unsigned framebuffer, int width, int height, std::string& error);

}  // namespace host
