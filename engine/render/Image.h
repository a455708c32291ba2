// A decoded picture in memory: RGBA8, straight (un-premultiplied) alpha, top
// row first. Decodes PNG and JPEG, encodes PNG and JPEG, saves atomically.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A plain value: copyable and movable, so it can be handed to a writer thread.
class Image {
public:
    enum class Format { PNG, JPEG };

    // Largest accepted side and pixel count; bigger declared sizes are
    // rejected before any allocation.
    static constexpr uint32_t MAX_SIDE = 8192;
    static constexpr uint64_t MAX_PIXELS = 64ull * 1024 * 1024;

    Image() = default;

    // Each init logs one line (tag "Image") and returns false on failure,
    // leaving the image empty.
    bool initWithFile(const std::string& fullPath);
    bool initWithData(const uint8_t* data, size_t size);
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
