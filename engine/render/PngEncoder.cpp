// PNG encoders: libpng at two settings, libspng, and a small chunk writer of
// our own whose zlib stream comes from libdeflate.
#include "engine/render/PngEncoder.h"

#include <csetjmp>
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

// Every row with the "up" filter (the first row's "up" equals "none"): the
// cheapest filter that still turns flat areas and vertical runs into zeros.
std::vector<uint8_t> filterRowsUp(int width, int height, const uint8_t* rgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered((stride + 1) * height);
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = filtered.data() + (stride + 1) * y;
        const uint8_t* row = rgba + stride * y;
        dst[0] = 2;
        if (y == 0) {
            std::memcpy(dst + 1, row, stride);
            continue;
        }
        const uint8_t* above = row - stride;
        for (size_t i = 0; i < stride; ++i) dst[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
    }
    return filtered;
}

bool encodeDeflate(int level, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    if (!compressor) {
        logDebug("Image", "PNG encode failed: no deflate compressor");
        return false;
    }
    const std::vector<uint8_t> filtered = filterRowsUp(width, height, rgba);
    std::vector<uint8_t> zlibStream(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    const size_t zlibSize = libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(),
                                                     zlibStream.data(), zlibStream.size());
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
    putChunk(out, "IDAT", zlibStream.data(), zlibSize);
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
        case PngEncoderKind::DeflateFast: ok = encodeDeflate(1, width, height, rgba, out); break;
        case PngEncoderKind::Deflate: ok = encodeDeflate(6, width, height, rgba, out); break;
    }
    if (!ok) out.clear();
    return ok;
}

bool encodePng(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    // Chosen from bench/ figures; filled in after measuring.
    return encodePngWith(PngEncoderKind::DeflateFast, width, height, rgba, out);
}

}  // namespace engine
