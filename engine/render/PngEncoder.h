// The PNG encoder the engine saves pictures with: every row filtered with one
// filter, the scanlines deflated by libdeflate, and the chunks written here.
// Input: RGBA8, either straight alpha with the top row first (an Image), or
// a render target's rows as GL reads them (premultiplied, bottom row first),
// which are turned upright and un-premultiplied row by row as they are
// filtered, so the file is the same and nobody converts the whole picture
// first. bench/PngEncodeBench compares it with other libraries and settings.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// PNG row filters the encoder can use for every row (the numbers are the
// format's filter types).
enum class PngFilter : uint8_t { Sub = 1, Up = 2 };

// The filter and the libdeflate level encodePng uses (see PngEncoder.cpp
// for why).
extern const PngFilter kPngFilter;
extern const int kPngDeflateLevel;

// False (logged, tag "Image") when encoding fails; out is then empty.
bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);
// The same file from a target's rows (premultiplied, bottom row first).
bool encodePngOfTargetRows(int width, int height, const uint8_t* rows, std::vector<uint8_t>& out);

// The two halves of encodePng, for comparing other filter and level choices
// with it: the scanlines, every row filtered with one filter (each led by
// its filter type byte), and the PNG file of scanlines filtered already,
// deflated at the given libdeflate level (1..12).
std::vector<uint8_t> filterPngRows(int width, int height, const uint8_t* rgba, PngFilter filter);
std::vector<uint8_t> filterPngRowsUp(int width, int height, const uint8_t* rgba);
bool writePngOfFilteredRows(int width, int height, const std::vector<uint8_t>& scanlines, int deflateLevel,
                            std::vector<uint8_t>& out);

}  // namespace engine
