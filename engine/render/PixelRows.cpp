// Encoding, saving and loading a target's rows.
#include "engine/render/PixelRows.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Premultiply.h"

namespace engine {

// Converts between a target's pixel rows and image files. Saving builds the complete PNG in memory
// first, so a failed encode never touches the file; loading decodes to an upright, straight-alpha
// Image and then converts it row by row. A negative size counts as zero.
void PixelRows::resize(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    rgba.resize(byteSize());
}

bool PixelRows::encodePNG(std::vector<uint8_t>& out) const {
    if (empty() || rgba.size() != byteSize()) {
        out.clear();
        logDebug("Image", "PNG encode failed: no pixel rows");
        return false;
    }
    return encodePngOfTargetRows(width, height, rgba.data(), out);
}

bool PixelRows::savePNG(const std::string& path) const {
    std::vector<uint8_t> bytes;
    if (!encodePNG(bytes)) return false;
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

bool PixelRows::loadFile(const std::string& fullPath, const ImageBounds& bounds) {
    width = height = 0;
    rgba.clear();
    Image image;
    if (!image.initWithFile(fullPath, bounds)) return false;
    resize(image.width(), image.height());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Reading from the last image row while writing from the first turns the picture over:
        // with height 3, y = 0 takes image row 2.
        premultiplyPixels(image.data() + stride * (height - 1 - y), rgba.data() + stride * y, width);
    }
    return true;
}

}  // namespace engine
