// The two alpha conversions; un-premultiplying goes through a table.
#include "engine/render/Premultiply.h"

namespace engine {
namespace {

// Rounds to nearest so that premultiplying again, (c * a + 127) / 255, gives
// back the stored value: save/load cycles must not drift or darken. A table
// of every (alpha, value) pair replaces three divisions a pixel.
struct UnpremultiplyTable {
    uint8_t value[256][256];
    UnpremultiplyTable() {
        for (unsigned a = 0; a < 256; ++a) {
            for (unsigned c = 0; c < 256; ++c) {
                const unsigned v = a == 0 ? 0 : (c * 255u + a / 2) / a;
                value[a][c] = static_cast<uint8_t>(v > 255 ? 255 : v);
            }
        }
    }
};

}  // namespace

bool premultiplyPixels(const uint8_t* src, uint8_t* dst, size_t count) {
    bool opaque = true;
    for (size_t i = 0; i < count; ++i, src += 4, dst += 4) {
        const unsigned a = src[3];
        if (a == 255) {
            if (dst != src) for (int c = 0; c < 4; ++c) dst[c] = src[c];
            continue;
        }
        opaque = false;
        for (int c = 0; c < 3; ++c) dst[c] = premultiplyChannel(src[c], a);
        dst[3] = static_cast<uint8_t>(a);
    }
    return opaque;
}

void unpremultiplyPixels(const uint8_t* src, uint8_t* dst, size_t count) {
    static const UnpremultiplyTable table;
    for (size_t i = 0; i < count; ++i, src += 4, dst += 4) {
        const unsigned a = src[3];
        if (a == 255) {
            if (dst != src) for (int c = 0; c < 4; ++c) dst[c] = src[c];
            continue;
        }
        const uint8_t* row = table.value[a];
        dst[0] = row[src[0]];
        dst[1] = row[src[1]];
        dst[2] = row[src[2]];
        dst[3] = static_cast<uint8_t>(a);
    }
}

}  // namespace engine
