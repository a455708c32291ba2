// The PNG encoders the benchmark compares with the engine's (encodePng):
// libpng and libspng at several settings, and the engine's chunk writer at
// other deflate levels and with a filter chosen per row. Input: RGBA8,
// straight alpha, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

enum class PngEncoderKind {
    LibpngDefault,  // libpng, zlib level 6, adaptive filters
    LibpngFast,     // libpng, zlib level 2, "up" filter only
    LibpngRle,      // libpng, zlib level 1 with Z_RLE, "up" filter only
    Spng,           // libspng (zlib underneath), its defaults
    SpngFast,       // libspng, level 2, "up" filter only
    DeflateFast,    // own chunk writer over libdeflate level 1, "up" filter
    Deflate,        // own chunk writer over libdeflate level 6, "up" filter
    DeflateAdaptive,  // own chunk writer over libdeflate level 1, filter chosen per row
    DeflateLevel3,    // own chunk writer over libdeflate level 3, "up" filter
    LibpngLevel3,     // libpng, zlib level 3, "up" filter only
    DeflateLevel2,    // own chunk writer over libdeflate level 2, "up" filter
    DeflateSub1,      // own chunk writer over libdeflate level 1, "sub" filter
    DeflateSub2,      // own chunk writer over libdeflate level 2, "sub" filter
    DeflateSub3,      // own chunk writer over libdeflate level 3, "sub" filter
    LibpngSub2,       // libpng, zlib level 2, "sub" filter only
    Production,       // the engine's encodePng, whatever it is set to
};

const char* pngEncoderName(PngEncoderKind kind);

// False when encoding fails; out is then empty.
bool encodePngWith(PngEncoderKind kind, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

}  // namespace bench
