// Writes an image as an opaque RGB PNG through libpng, atomically
// (temporary file beside it, then rename), creating missing directories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// `rgba` holds width*height pixels of 4 bytes, rows top-down. Alpha is
// dropped: a screenshot shows what a screen shows. A relative path is
// relative to the current directory.
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                 std::string& error);

}  // namespace host
