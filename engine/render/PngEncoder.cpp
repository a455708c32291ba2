// A small chunk writer of our own whose zlib stream comes from libdeflate.
#include "engine/render/PngEncoder.h"

#include <cstring>
#include <memory>

#include <libdeflate.h>

#include "engine/base/Log.h"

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

}  // namespace

// "up" for every row is the cheapest filter that still turns flat areas and
// vertical runs into zeros; the first row has nothing above it and is kept.
std::vector<uint8_t> filterPngRowsUp(int width, int height, const uint8_t* rgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = filtered.data() + (stride + 1) * y;
        const uint8_t* row = rgba + stride * y;
        dst[0] = 2;
        if (y > 0) subtractBytes(dst + 1, row, row - stride, stride);
        else std::memcpy(dst + 1, row, stride);
    }
    return filtered;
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

bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    // Chosen with bench/PngEncodeBench on a half-painted 768 x 1024 canvas
    // (15-core desktop, llvmpipe machine, medians under load):
    //   libpng default      69 ms   91.3 kB     spng default        97 ms  89.6 kB
    //   libpng level 2 up   15 ms  116.5 kB     spng level 2 up     21 ms 116.5 kB
    //   libpng level 3 up   15 ms  112.1 kB     libdeflate 6 up     31 ms  86.7 kB (smallest)
    //   libpng level 1 RLE  16 ms  130.6 kB     libdeflate 3 up     28 ms  94.1 kB
    //   libdeflate 1 up     16 ms  102.1 kB     libdeflate 1 adapt. 38 ms 102.0 kB
    // Within 1.3 x the smallest (112.8 kB) the fastest are libpng level 3 and
    // libdeflate level 1, level within run-to-run noise (interleaved runs:
    // 22.0 vs 20.1 ms). libdeflate level 1 wins: 1.18 x against libpng's 1.29 x,
    // which sits on the limit. This runs on the GL thread when a page is left.
    out.clear();
    if (!rgba || width <= 0 || height <= 0) {
        logDebug("Image", "PNG encode failed: empty image");
        return false;
    }
    return writePngOfFilteredRows(width, height, filterPngRowsUp(width, height, rgba), 1, out);
}

}  // namespace engine
