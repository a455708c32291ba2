// A render target's pixels as GL reads and uploads them: premultiplied RGBA8,
// bottom row first. Read-backs land here without any conversion on the GL
// thread; the PNG encoder turns the rows upright and un-premultiplies them
// while it filters, and a decoded file is converted here (off the GL
// thread) so that putting it on a target is one upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

struct PixelRows {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    size_t byteSize() const { return static_cast<size_t>(width) * height * 4; }
    // Sets the size; the storage is kept when it already has that size, so
    // a buffer reused for the same target allocates nothing.
    void resize(int w, int h);

    // The upright, straight-alpha PNG of these pixels: the same bytes as the
    // Image that newImage() would give, saved. The file is written
    // atomically; false (logged) when it could not be.
    bool encodePNG(std::vector<uint8_t>& out) const;
    bool savePNG(const std::string& path) const;
    // Decodes a PNG or JPEG file of exactly the bounds' size (when given)
    // into these rows; false (logged, rows empty) when it cannot.
    bool loadFile(const std::string& fullPath, const ImageBounds& bounds);
};

}  // namespace engine
