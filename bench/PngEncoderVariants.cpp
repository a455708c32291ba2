// The encoders compared with the engine's: libpng, libspng, and the engine's
// chunk writer fed with other levels and filters.
#include "PngEncoderVariants.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>
#include <spng.h>
#include <zlib.h>

#include "engine/render/PngEncoder.h"

namespace bench {
namespace {

// ---- libpng ----

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    // libpng calls this many times per file, so each piece is appended. The io pointer is the
    // caller's vector, handed over by png_set_write_fn in encodeLibpng.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing to flush for a vector, yet the function has to exist: given a null flush callback,
// libpng falls back to its own, which treats the io pointer as a FILE*.
void pngFlush(png_structp) {}

// libpng requires that an error handler never returns, so this jumps back to the setjmp in
// encodeLibpng. The message is dropped; the caller only learns that the encode failed.
void pngEncodeError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Encodes with libpng, appending to out. A negative filters value leaves the library's own filter
// choice in place. On failure out may hold the start of a file, which encodePngWith clears.
bool encodeLibpng(int level, int strategy, int filters, int width, int height, const uint8_t* rgba,
                  std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngEncodeError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 when first reached and non-zero when pngEncodeError jumps here, so a missing
    // info struct and any later libpng error share this one cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    // Has to precede png_write_info, which already sends out the first bytes.
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    png_set_compression_strategy(png, strategy);
    if (filters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Rows are tightly packed, top row first: at width 768, row 2 starts at byte 2 * 768 * 4 =
        // 6144. The size_t cast keeps the product out of int arithmetic.
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- libspng ----

bool encodeSpng(int level, int filters, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    // From here on err carries the outcome: a step runs only while it is 0, and every path after
    // this check reaches the single spng_ctx_free.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    if (!ctx) return false;
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // Negative level or filters means the option is not set, so libspng's default applies.
    if (level >= 0) spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, level);
    if (filters >= 0) spng_set_option(ctx, SPNG_FILTER_CHOICE, filters);
    spng_ihdr ihdr;
    // Zeroing also sets the compression method, filter method and interlace fields, where 0 means
    // the standard methods and no interlacing.
    std::memset(&ihdr, 0, sizeof ihdr);
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int err = spng_set_ihdr(ctx, &ihdr);
    if (!err) {
        // The length has to match the header exactly, e.g. 37 x 23 pixels need 3404 bytes.
        // Finalizing writes the end chunk too, so the buffer is a complete file.
        err = spng_encode_image(ctx, rgba, static_cast<size_t>(width) * height * 4, SPNG_FMT_PNG,
                                SPNG_ENCODE_FINALIZE);
    }
    if (!err) {
        size_t length = 0;
        // Ownership of the buffer passes to this function, hence the copy and the free. If there
        // is no buffer, err is set and the result is false.
        void* buffer = spng_get_png_buffer(ctx, &length, &err);
        if (buffer) {
            out.assign(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
            free(buffer);
        }
    }
    spng_ctx_free(ctx);
    return err == 0;
}

// ---- the engine's chunk writer, a filter chosen per row ----

uint8_t paeth(int a, int b, int c) {
    // a is left, b above, c above-left. With a = 200, b = 100, c = 50, p is 250 and the distances
    // are 50, 150 and 200, so a wins. Ties go to a, then b, as PNG prescribes; another order would
    // decode to wrong pixels.
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Filters "none", "sub" and Paeth (4 bytes a pixel), one tight loop each;
// above is null for the first row, where Paeth is "sub".
void filterRow(int type, const uint8_t* row, const uint8_t* above, size_t stride, uint8_t* dst) {
    // The first pixel has no left neighbour, so its bytes are handled apart from the loops that
    // read i - 4.
    const size_t first = stride < 4 ? stride : 4;
    if (type == 0) {
        std::memcpy(dst, row, stride);
    } else if (type == 1 || !above) {
        std::memcpy(dst, row, first);
        // Differences wrap modulo 256: 5 - 10 is stored as 251, and the decoder's addition wraps
        // back to 5.
        for (size_t i = 4; i < stride; ++i) dst[i] = static_cast<uint8_t>(row[i] - row[i - 4]);
    } else {
        // With left and above-left counted as 0, the Paeth predictor always comes out as the byte
        // above.
        for (size_t i = 0; i < first; ++i) dst[i] = static_cast<uint8_t>(row[i] - above[i]);
        for (size_t i = 4; i < stride; ++i) {
            dst[i] = static_cast<uint8_t>(row[i] - paeth(row[i - 4], above[i], above[i - 4]));
        }
    }
}

// Sum of the filtered bytes read as signed: the usual cheap estimate of how
// well a row will compress.
unsigned long rowCost(const uint8_t* filtered, size_t stride) {
    unsigned long cost = 0;
    // Bytes from 128 up count by their distance to 256: 255 costs 1, 200 costs 56, 128 costs 128.
    for (size_t i = 0; i < stride; ++i) cost += filtered[i] < 128 ? filtered[i] : 256 - filtered[i];
    return cost;
}

// Keeps, per row, whichever of none, sub, up (the engine's rows) and Paeth
// costs least; on a tie the earlier one in that order.
std::vector<uint8_t> filterRowsAdaptive(int width, int height, const uint8_t* rgba) {
    const size_t stride = static_cast<size_t>(width) * 4;
    const std::vector<uint8_t> up = engine::filterPngRowsUp(width, height, rgba);
    std::vector<uint8_t> filtered(up.size());
    std::vector<uint8_t> trial(stride);
    for (int y = 0; y < height; ++y) {
        uint8_t* dst = filtered.data() + (stride + 1) * y;
        // Each filtered row is one filter-type byte followed by stride bytes; the + 1 steps over
        // that byte.
        const uint8_t* upRow = up.data() + (stride + 1) * y + 1;
        const uint8_t* row = rgba + stride * y;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        unsigned long best = ~0ul;
        // PNG filter type numbers; 3, the average filter, is not tried. Type 2 must not reach
        // filterRow, which would treat it as Paeth, so its row comes from the precomputed buffer.
        for (int type : {0, 1, 2, 4}) {
            const uint8_t* candidate = upRow;
            if (type != 2) {
                filterRow(type, row, above, stride, trial.data());
                candidate = trial.data();
            }
            const unsigned long cost = rowCost(candidate, stride);
            // Strictly less keeps the earlier type on a tie. In the first row Paeth yields the
            // same bytes as "sub", so 4 is never picked there.
            if (cost < best) {
                best = cost;
                dst[0] = static_cast<uint8_t>(type);
                // Copied at once, because the next type tried overwrites trial.
                std::memcpy(dst + 1, candidate, stride);
            }
        }
    }
    return filtered;
}

bool encodeDeflate(int level, bool adaptive, int width, int height, const uint8_t* rgba,
                   std::vector<uint8_t>& out) {
    const std::vector<uint8_t> scanlines =
        adaptive ? filterRowsAdaptive(width, height, rgba) : engine::filterPngRowsUp(width, height, rgba);
    return engine::writePngOfFilteredRows(width, height, scanlines, level, out);
}

// Shares the writer with encodeDeflate, so at equal level a "sub" variant differs from its "up"
// counterpart only in the row filter.
bool encodeDeflateSub(int level, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    return engine::writePngOfFilteredRows(
        width, height, engine::filterPngRows(width, height, rgba, engine::PngFilter::Sub), level, out);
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
        case PngEncoderKind::DeflateLevel2: return "libdeflate_level2_up";
        case PngEncoderKind::DeflateSub1: return "libdeflate_level1_sub";
        case PngEncoderKind::DeflateSub2: return "libdeflate_level2_sub";
        case PngEncoderKind::DeflateSub3: return "libdeflate_level3_sub";
        case PngEncoderKind::LibpngSub2: return "libpng_level2_sub";
        case PngEncoderKind::Production: return "production";
    }
    // Reached only by a value outside the enum, which is possible because the benchmark casts its
    // integer argument to the kind.
    return "?";
}

bool encodePngWith(PngEncoderKind kind, int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    // Needed because encodeLibpng appends: a vector reused between calls, as in the timing loop,
    // would otherwise keep the previous file in front.
    out.clear();
    if (!rgba || width <= 0 || height <= 0) return false;
    bool ok = false;
    switch (kind) {
        case PngEncoderKind::LibpngDefault:
            ok = encodeLibpng(Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY, -1, width, height, rgba, out);
            break;
        case PngEncoderKind::LibpngFast:
            ok = encodeLibpng(2, Z_DEFAULT_STRATEGY, PNG_FILTER_UP, width, height, rgba, out);
            break;
        case PngEncoderKind::LibpngRle:
            // Z_RLE limits matches to distance one, so only runs of the same byte are shortened.
            ok = encodeLibpng(1, Z_RLE, PNG_FILTER_UP, width, height, rgba, out);
            break;
        case PngEncoderKind::Spng: ok = encodeSpng(-1, -1, width, height, rgba, out); break;
        case PngEncoderKind::SpngFast:
            ok = encodeSpng(2, SPNG_FILTER_CHOICE_UP, width, height, rgba, out);
            break;
        case PngEncoderKind::DeflateFast: ok = encodeDeflate(1, false, width, height, rgba, out); break;
        case PngEncoderKind::DeflateLevel2: ok = encodeDeflate(2, false, width, height, rgba, out); break;
        case PngEncoderKind::DeflateSub1: ok = encodeDeflateSub(1, width, height, rgba, out); break;
        case PngEncoderKind::DeflateSub2: ok = encodeDeflateSub(2, width, height, rgba, out); break;
        case PngEncoderKind::DeflateSub3: ok = encodeDeflateSub(3, width, height, rgba, out); break;
        case PngEncoderKind::LibpngSub2:
            ok = encodeLibpng(2, Z_DEFAULT_STRATEGY, PNG_FILTER_SUB, width, height, rgba, out);
            break;
        // No level or filter is passed, so this entry follows whatever settings the engine's own
        // encoder uses.
        case PngEncoderKind::Production: ok = engine::encodePng(width, height, rgba, out); break;
        case PngEncoderKind::Deflate: ok = encodeDeflate(6, false, width, height, rgba, out); break;
        case PngEncoderKind::DeflateAdaptive: ok = encodeDeflate(1, true, width, height, rgba, out); break;
        case PngEncoderKind::DeflateLevel3: ok = encodeDeflate(3, false, width, height, rgba, out); break;
        case PngEncoderKind::LibpngLevel3:
            ok = encodeLibpng(3, Z_DEFAULT_STRATEGY, PNG_FILTER_UP, width, height, rgba, out);
            break;
    }
    // Drops a partly written file, so a false result always comes with an empty out.
    if (!ok) out.clear();
    return ok;
}

}  // namespace bench
