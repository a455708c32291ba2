// PNG encoders: libpng at two settings, libspng, and a small chunk writer of
// our own whose zlib stream comes from libdeflate.
#include "engine/render/PngEncoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <libdeflate.h>
#include <png.h>
#include <spng.h>
#include <zlib.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// ---- libpng ----

struct PngSink {
    std::vector<uint8_t>* out;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->out->insert(sink->out->end(), data, data + length);
}

void pngFlush(png_structp) {}

void pngEncodeError(png_structp png, png_const_charp message) {
    logDebug("Image", "PNG encode failed: %s", message);
    png_longjmp(png, 1);
}

bool encodeLibpng(int level, int strategy, int filters, int width, int height, const uint8_t* rgba,
                  std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngEncodeError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    PngSink sink{&out};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &sink, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_set_compression_strategy(png, strategy);
    if (filters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- libspng ----

bool encodeSpng(int level, int filters, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return false;
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    if (level >= 0) spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    if (filters >= 0) spng_set_option(ctx, SPNG_FILTER_CHOICE, filters);
    spng_ihdr ihdr;
    std::memset(&ihdr, 0, sizeof ihdr);
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int err = spng_set_ihdr(ctx, &ihdr);
    if (!err) {
        err = spng_encode_image(ctx, rgba, static_cast<size_t>(width) * height * 4, SPNG_FMT_PNG,
                                SPNG_ENCODE_FINALIZE);
    }
    if (!err) {
        size_t length = 0;
        void* buffer = spng_get_png_buffer(ctx, &length, &err);
        if (buffer) {
            out.assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
            free(buffer);
        }
    }
    spng_ctx_free(ctx);
    if (err) logDebug("Image", "PNG encode failed: %s", spng_strerror(err));
    return err == 0;
}

// ---- own chunks over libdeflate ----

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

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Applies one PNG filter to a row (4 bytes a pixel); above is null for the
// first row. One tight loop per filter type: this runs over every byte.
void filterRow(int type, const uint8_t* row, const uint8_t* above, size_t stride, uint8_t* dst) {
    switch (type) {
        case 1:
            std::memcpy(dst, row, stride < 4 ? stride : 4);
            if (stride > 4) subtractBytes(dst + 4, row + 4, row, stride - 4);
            return;
        case 2:
            if (!above) break;
            subtractBytes(dst, row, above, stride);
            return;
        case 4:
            if (!above) {
                filterRow(1, row, nullptr, stride, dst);  // Paeth on the first row is "sub"
                return;
            }
            for (size_t i = 0; i < 4 && i < stride; ++i) dst[i] = static_cast<uint8_t>(row[i] - above[i]);
            for (size_t i = 4; i < stride; ++i) {
                dst[i] = static_cast<uint8_t>(row[i] - paeth(row[i - 4], above[i], above[i - 4]));
            }
            return;
        default: break;
    }
    std::memcpy(dst, row, stride);
}

// Sum of the filtered bytes read as signed: the usual cheap estimate of how
// well a row will compress.
unsigned long rowCost(const uint8_t* filtered, size_t stride) {
    unsigned long cost = 0;
    for (size_t i = 0; i < stride; ++i) cost += filtered[i] < 128 ? filtered[i] : 256 - filtered[i];
    return cost;
}

// "up" for every row is the cheapest filter that still turns flat areas and
// vertical runs into zeros; adaptive tries none, sub, up and Paeth per row.
std::vector<uint8_t> filterRows(int width, int height, const uint8_t* rgba, bool adaptive) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered((stride + 1) * height);
    std::vector<uint8_t> trial(stride);
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = filtered.data() + (stride + 1) * y;
        const uint8_t* row = rgba + stride * y;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        if (!adaptive) {
            dst[0] = 2;
            filterRow(2, row, above, stride, dst + 1);
            continue;
        }
        unsigned long best = ~0ul;
        for (int type : {0, 1, 2, 4}) {
            filterRow(type, row, above, stride, trial.data());
            const unsigned long cost = rowCost(trial.data(), stride);
            if (cost < best) {
                best = cost;
                dst[0] = static_cast<uint8_t>(type);
                std::memcpy(dst + 1, trial.data(), stride);
            }
        }
    }
    return filtered;
}

bool encodeDeflate(int level, bool adaptive, int width, int height, const uint8_t* rgba,
                   std::vector<uint8_t>& out) {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    if (!compressor) {
        logDebug("Image", "PNG encode failed: no deflate compressor");
        return false;
    }
    const std::vector<uint8_t> filtered = filterRows(width, height, rgba, adaptive);
    // Scratch output left uninitialised: zero-filling megabytes costs more
    // than a fast deflate level saves.
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filtered.size());
    std::unique_ptr<uint8_t[]> zlibStream(new uint8_t[bound]);
    const size_t zlibSize =
        libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), zlibStream.get(), bound);
    if (zlibSize == 0) {
        logDebug("Image", "PNG encode failed: deflate output did not fit");
        return false;
    }
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(zlibSize + 64);
    out.insert(out.end(), kSignature, kSignature + 8);
    uint8_t ihdr[13];
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    const uint8_t ihdrBytes[13] = {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w),
                                   uint8_t(h >> 24), uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h),
                                   8 /*depth*/,      6 /*RGBA*/,       0,               0,
                                   0 /*no interlace*/};
    std::memcpy(ihdr, ihdrBytes, sizeof ihdr);
    putChunk(out, "IHDR", ihdr, sizeof ihdr);
    putChunk(out, "IDAT", zlibStream.get(), zlibSize);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace

const char* pngEncoderName(PngEncoderKind kind) {
    switch (kind) {
        case PngEncoderKind::LibpngDefault: return "libpng_default";
        case PngEncoderKind::LibpngFast: return "libpng_level2_up";
        case PngEncoderKind::LibpngRle: return "libpng_level1_rle_up";
        case PngEncoderKind::Spng: return "spng_default";
        case PngEncoderKind::SpngFast: return "spng_level2_up";
        case PngEncoderKind::DeflateFast: return "libdeflate_level1_up";
        case PngEncoderKind::Deflate: return "libdeflate_level6_up";
        case PngEncoderKind::DeflateAdaptive: return "libdeflate_level1_adaptive";
        case PngEncoderKind::DeflateLevel3: return "libdeflate_level3_up";
        case PngEncoderKind::LibpngLevel3: return "libpng_level3_up";
    }
    return "?";
}

bool encodePngWith(PngEncoderKind kind, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0) {
        logDebug("Image", "PNG encode failed: empty image");
        return false;
    }
    bool ok = false;
    switch (kind) {
        case PngEncoderKind::LibpngDefault:
            ok = encodeLibpng(Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY, -1, width, height, rgba, out);
            break;
        case PngEncoderKind::LibpngFast:
            ok = encodeLibpng(2, Z_DEFAULT_STRATEGY, PNG_FILTER_UP, width, height, rgba, out);
            break;
        case PngEncoderKind::LibpngRle:
            ok = encodeLibpng(1, Z_RLE, PNG_FILTER_UP, width, height, rgba, out);
            break;
        case PngEncoderKind::Spng: ok = encodeSpng(-1, -1, width, height, rgba, out); break;
        case PngEncoderKind::SpngFast:
            ok = encodeSpng(2, SPNG_FILTER_CHOICE_UP, width, height, rgba, out);
            break;
        case PngEncoderKind::DeflateFast: ok = encodeDeflate(1, false, width, height, rgba, out); break;
        case PngEncoderKind::Deflate: ok = encodeDeflate(6, false, width, height, rgba, out); break;
        case PngEncoderKind::DeflateAdaptive: ok = encodeDeflate(1, true, width, height, rgba, out); break;
        case PngEncoderKind::DeflateLevel3: ok = encodeDeflate(3, false, width, height, rgba, out); break;
        case PngEncoderKind::LibpngLevel3:
            ok = encodeLibpng(3, Z_DEFAULT_STRATEGY, PNG_FILTER_UP, width, height, rgba, out);
            break;
    }
    if (!ok) out.clear();
    return ok;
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
    return encodePngWith(PngEncoderKind::DeflateFast, width, height, rgba, out);
}

}  // namespace engine
