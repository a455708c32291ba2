// Reads the default frame buffer of the current context back as top-down
// RGBA rows and saves it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Leaves the frame-buffer binding and pack alignment as it found them.
std::vector<uint8_t> readDefaultFramebuffer(int width, int height);

bool saveScreenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace host
