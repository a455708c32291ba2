// A decoded picture in memory: RGBA8, straight (un-premultiplied) alpha, top
// row first. Decodes PNG and JPEG, encodes PNG and JPEG, saves atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a decode accepts, checked on the file's header before any pixel is
// allocated: a largest side and pixel count, or, for a picture whose use
// fixes its size (a saved page, a thumbnail, a page's mask), that size.
struct ImageBounds {
    uint32_t maxSide = 8192;
    uint64_t maxPixels = 64ull * 1024 * 1024;
    int width = 0;  // both non-zero: exactly this size
    int height = 0;

    static ImageBounds exactly(int width, int height) {
        ImageBounds b;
        b.width = width;
        b.height = height;
        return b;
    }
    static ImageBounds atMost(uint32_t side, uint64_t pixels) {
        ImageBounds b;
        b.maxSide = side;
        b.maxPixels = pixels;
        return b;
    }
    bool exact() const { return width > 0 && height > 0; }
    // Empty when a picture of w x h passes; otherwise why not.
    std::string refusal(uint64_t w, uint64_t h) const;
};

// A plain value: copyable and movable, so it can be handed to a writer thread.
class Image {
public:
    enum class Format { PNG, JPEG };

    // Largest accepted side and pixel count; bigger declared sizes are
    // rejected before any allocation.
    static constexpr uint32_t MAX_SIDE = 8192;
    static constexpr uint64_t MAX_PIXELS = 64ull * 1024 * 1024;

    Image() = default;

    // Each init logs one line (tag "Image", naming the file when `name` is
    // given) and returns false on failure, leaving the image empty. A
    // picture outside `bounds` fails before it is decoded.
    bool initWithFile(const std::string& fullPath, const ImageBounds& bounds = ImageBounds());
    bool initWithData(const uint8_t* data, size_t size, const ImageBounds& bounds = ImageBounds(),
                      const std::string& name = std::string());
    // rgba holds width * height * 4 bytes; un-premultiplied when asked.
    bool initWithRawData(int width, int height, const uint8_t* rgba, bool premultiplied);
    // Same, taking over the buffer (width * height * 4 bytes) without a copy.
    bool initWithRawData(int width, int height, std::vector<uint8_t>&& rgba, bool premultiplied);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const uint8_t* data() const { return pixels_.data(); }
    uint8_t* data() { return pixels_.data(); }
    size_t dataSize() const { return pixels_.size(); }

    // Both write a temporary file in the same directory, flush, fsync and
    // rename it over path. On failure the old file stays, the temporary one
    // is removed, and false is returned.
    bool savePNG(const std::string& path) const;
    bool saveJPEG(const std::string& path, int quality = 90) const;
    bool saveToFile(const std::string& path, Format format) const;

    // PNG bytes through the production encoder.
    bool encodePNG(std::vector<uint8_t>& out) const;
    bool encodeJPEG(std::vector<uint8_t>& out, int quality = 90) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
