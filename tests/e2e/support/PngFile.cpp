// libpng reader for the tests, with expansion of every format to RGBA8.
#include "tests/e2e/support/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace e2e {

bool readPng(const std::string& path, PngFile& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This first step reads only the header and fills in the width and height.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be set between the two read steps: it makes libpng convert while decoding,
    // and PNG_IMAGE_SIZE depends on it. A 2 x 3 picture gets 24 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means rows without padding, as PngFile::at expects. On failure out already
    // holds the new size, so use it only after a true result.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

int channelDistance(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    // Alpha counts too. Pixels (10, 20, 30, 255) and (12, 15, 30, 255) are 5 apart, the largest
    // difference and not the sum.
    for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
    return d;
}

double dominantColourShare(const PngFile& image) {
    size_t pixels = static_cast<size_t>(image.width) * image.height;
    if (pixels == 0) return 0;
    std::unordered_map<uint32_t, size_t> counts;
    size_t best = 0;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        uint32_t key = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        // The best count is kept up to date while counting, so no second pass is needed. Three
        // equal pixels out of four give 0.75.
        best = std::max(best, ++counts[key]);
    }
    return static_cast<double>(best) / pixels;
}

}  // namespace e2e
