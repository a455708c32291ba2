// The PNG encoders measured against each other in bench/, and the one the
// engine uses (encodePng). Input: RGBA8, straight alpha, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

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
};

const char* pngEncoderName(PngEncoderKind kind);

// False (logged, tag "Image") when encoding fails; out is then empty.
bool encodePngWith(PngEncoderKind kind, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

// The production encoder.
bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

}  // namespace engine
