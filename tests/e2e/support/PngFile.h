// Reads a PNG into 8-bit RGBA rows (top-down) for the host's tests, and
// compares pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct PngFile {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width*height*4, rows top-down

    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// False when the file is missing or not a PNG.
bool readPng(const std::string& path, PngFile& out);

// Largest difference of one colour channel between two pixels.
int channelDistance(const uint8_t* a, const uint8_t* b);

// Share of the pixels that hold the most common colour (0 for no pixels).
double dominantColourShare(const PngFile& image);

}  // namespace e2e
