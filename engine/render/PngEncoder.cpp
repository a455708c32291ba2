// A small chunk writer of our own whose zlib stream comes from libdeflate.
#include "engine/render/PngEncoder.h"

#include <cstring>
#include <memory>

#include <libdeflate.h>

#include "engine/base/Log.h"
#include "engine/render/Premultiply.h"

namespace engine {
namespace {

void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t length) {
    putBE32(out, static_cast<uint32_t>(length));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length) out.insert(out.end(), data, data + length);
    putBE32(out, static_cast<uint32_t>(libdeflate_crc32(0, out.data() + start, length + 4)));
}

// dst[i] = a[i] - b[i] (mod 256), eight bytes at a time without borrows
// crossing bytes; the compiler does not vectorise the plain loop at -O2.
void subtractBytes(uint8_t* dst, const uint8_t* a, const uint8_t* b, size_t n) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        const uint64_t d = ((x | kHigh) - (y & ~kHigh)) ^ ((x ^ ~y) & kHigh);
        std::memcpy(dst + i, &d, 8);
    }
    for (; i < n; ++i) dst[i] = static_cast<uint8_t>(a[i] - b[i]);
}

// One filter for every row ("sub": each byte less the one a pixel to its
// left; "up": less the one above); the first row has nothing above it and
// keeps "up" unfiltered. rowAt(y) gives row y counted from the top, straight
// alpha; it may reuse its storage every other row, since only the row above
// is needed.
template <class RowAt>
std::vector<uint8_t> filterRows(int width, int height, PngFilter filter, RowAt rowAt) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered((stride + 1) * height);
    const uint8_t* above = nullptr;
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = filtered.data() + (stride + 1) * y;
        const uint8_t* row = rowAt(y);
        dst[0] = static_cast<uint8_t>(filter);
        if (filter == PngFilter::Sub) {
            std::memcpy(dst + 1, row, stride < 4 ? stride : 4);
            if (stride > 4) subtractBytes(dst + 5, row + 4, row, stride - 4);
        } else if (above) {
            subtractBytes(dst + 1, row, above, stride);
        } else {
            std::memcpy(dst + 1, row, stride);
        }
        above = row;
    }
    return filtered;
}

}  // namespace

std::vector<uint8_t> filterPngRows(int width, int height, const uint8_t* rgba, PngFilter filter) {
    const size_t stride = static_cast<size_t>(width) * 4;
    return filterRows(width, height, filter, [&](int y) { return rgba + stride * y; });
}

std::vector<uint8_t> filterPngRowsUp(int width, int height, const uint8_t* rgba) {
    return filterPngRows(width, height, rgba, PngFilter::Up);
}

bool writePngOfFilteredRows(int width, int height, const std::vector<uint8_t>& scanlines, int deflateLevel,
                            std::vector<uint8_t>& out) {
    out.clear();
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(deflateLevel), libdeflate_free_compressor);
    if (!compressor) {
        logDebug("Image", "PNG encode failed: no deflate compressor");
        return false;
    }
    // Scratch output left uninitialised: zero-filling megabytes costs more
    // than a fast deflate level saves.
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), scanlines.size());
    std::unique_ptr<uint8_t[]> zlibStream(new uint8_t[bound]);
    const size_t zlibSize =
        libdeflate_zlib_compress(compressor.get(), scanlines.data(), scanlines.size(), zlibStream.get(), bound);
    if (zlibSize == 0) {
        logDebug("Image", "PNG encode failed: deflate output did not fit");
        return false;
    }
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(zlibSize + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    const uint8_t ihdr[13] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                              uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h),
                              8 /*depth*/,      6 /*RGBA*/,       0,               0,
                              0 /*no interlace*/};
    putChunk(out, "IHDR", ihdr, sizeof ihdr);
    putChunk(out, "IDAT", zlibStream.get(), zlibSize);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

// Chosen with bench/PngEncodeBench (BM_PngEncode, LP_NUM_THREADS=2, 15-core
// shared desktop, medians of 5 randomly interleaved runs) on the paint
// texture of page 2:0 coloured by the real tools (crayons, brush, glitter, a
// pattern, the magic crayon) over half of it and all of it; the rule: the
// fastest whose files stay within 1.3 x the smallest.
//                       half page            whole page
//   spng default        101 ms 292.8 kB     161 ms 546.7 kB (smallest)
//   libpng default     80.9 ms 309.9 kB     129 ms 580.0 kB
//   libdeflate 1 adapt 26.4 ms 328.8 kB    33.6 ms 614.7 kB
//   libpng 2 sub       16.0 ms 345.5 kB    23.5 ms 628.7 kB
//   libdeflate 1 sub   11.6 ms 314.6 kB    12.7 ms 583.5 kB  <- this one
//   libdeflate 2 sub   11.3 ms 303.1 kB    16.2 ms 564.3 kB
//   libdeflate 3 sub   11.7 ms 301.1 kB    18.2 ms 559.9 kB
//   libdeflate 1 up    12.2 ms 417.4 kB    15.0 ms 778.2 kB (1.42 x: too big)
//   libdeflate 3 up    13.0 ms 407.9 kB    20.5 ms 761.2 kB (1.39 x: too big)
//   libdeflate 6 up    17.4 ms 393.5 kB    29.3 ms 733.7 kB (1.34 x: too big)
// Glitter, patterns and soft edges leave little that "up" can cancel, so
// every "up" setting lies outside the limit on real pages. Levels 1 to 3
// "sub" tie on the half page (within 4 %); level 1 is a fifth faster on the
// whole one. On the synthetic page (flat fills and clean strokes) level 1
// is the slow one: "sub" 10.0 ms 107.3 kB, "up" 10.2 ms 102.1 kB, against
// level 2 "sub" 6.1 ms 101.6 kB and level 3 "up" 6.4 ms 94.1 kB (smallest
// there: level 6 "up", 86.7 kB); real pages decide. Undo states are
// encoded on the undo writer; leaving a page encodes its saved pair and
// thumbnail on the GL thread.
const int kPngDeflateLevel = 1;
const PngFilter kPngFilter = PngFilter::Sub;

bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) {
        logDebug("Image", "PNG encode failed: empty image");
        return false;
    }
    return writePngOfFilteredRows(width, height, filterPngRows(width, height, rgba, kPngFilter), kPngDeflateLevel, out);
}

bool encodePngOfTargetRows(int width, int height, const uint8_t* rows, std::vector<uint8_t>& out) {
    out.clear();
    if (!rows || width <= 0 || height <= 0) {
        logDebug("Image", "PNG encode failed: empty image");
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    // Two rows of straight colour, taking turns: the one filtered and the
    // one above it.
    std::vector<uint8_t> straight(stride * 2);
    const auto rowAt = [&](int y) {
        uint8_t* dst = straight.data() + stride * (y & 1);
        unpremultiplyPixels(rows + stride * (height - 1 - y), dst, static_cast<size_t>(width));
        return static_cast<const uint8_t*>(dst);
    };
    return writePngOfFilteredRows(width, height, filterRows(width, height, kPngFilter, rowAt), kPngDeflateLevel, out);
}

}  // namespace engine
