// The PNG encoder the engine saves pictures with: every row filtered with
// "up", the scanlines deflated by libdeflate at level 1, and the chunks
// written here. Input: RGBA8, straight alpha, top row first.
// bench/PngEncodeBench compares it with other libraries and settings.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// False (logged, tag "Image") when encoding fails; out is then empty.
bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

// The two halves of encodePng, for comparing other filter and level choices
// with it: the scanlines filtered with "up" (each row led by its filter
// type byte), and the PNG file of scanlines filtered already, deflated at
// the given libdeflate level (1..12).
std::vector<uint8_t> filterPngRowsUp(int width, int height, const uint8_t* rgba);
bool writePngOfFilteredRows(int width, int height, const std::vector<uint8_t>& scanlines, int deflateLevel,
                            std::vector<uint8_t>& out);

}  // namespace engine
