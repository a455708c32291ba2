// PNG and JPEG decoding into Image (libpng and libjpeg-turbo). Every failure
// ends in one "Image" log line; libpng and libjpeg errors longjmp back here.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Premultiply.h"

namespace engine {
namespace {

// Turns PNG or JPEG bytes, or raw RGBA, into the pixels of an Image. initWithFile reads the whole
// file and hands it to initWithData, which picks the decoder by the leading bytes, not by the file
// name. Both decoders check the header's size before allocating pixels and fill a local vector
// that is moved into the image only on success, so a failed decode leaves the image empty. Library
// errors jump back to the setjmp in the decoder, which releases the library's structs and returns
// false.
bool sizeAcceptable(uint64_t w, uint64_t h) {
    // The side tests run first, so the product cannot overflow: at most it is 8192 * 8192 =
    // 67108864, exactly MAX_PIXELS.
    return w > 0 && h > 0 && w <= Image::MAX_SIDE && h <= Image::MAX_SIDE && w * h <= Image::MAX_PIXELS;
}

// The decoders' header check: the caller's bounds within the decoder's own.
bool headerAcceptable(const ImageBounds& bounds, uint64_t w, uint64_t h, char* why, size_t whySize) {
    // The decoder's own limit comes first, so a caller cannot widen it: a 9000x10 header is out of
    // range even under atMost(10000, 1000000).
    std::string refusal = sizeAcceptable(w, h) ? bounds.refusal(w, h) : std::string("out of range");
    if (refusal.empty()) return true;
    std::snprintf(why, whySize, "image size %llux%llu %s", static_cast<unsigned long long>(w),
                  static_cast<unsigned long long>(h), refusal.c_str());
    return false;
}

// ---- PNG ----

struct PngSource {
    const uint8_t* data;
    size_t size;
    // Stays at or below size, which keeps the subtraction in pngRead from wrapping.
    size_t offset;
    const ImageBounds* bounds;
    // Holds the message past the jump, so that initWithData can log it after the libpng structs
    // are gone.
    char error[200];
};

// libpng expects exactly length bytes; a shortfall has to be raised as an error, because the
// callback has no return value.
void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (src->size - src->offset < length) png_error(png, "truncated data");
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

// libpng requires that an error handler does not return; the jump lands at the setjmp in
// decodePngInto.
void pngError(png_structp png, png_const_charp message) {
    auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(src->error, sizeof src->error, "%s", message);
    png_longjmp(png, 1);
}

// Takes the place of libpng's default handler, which prints to stderr. A PNG warning does not fail
// the decode, unlike a JPEG one.
void pngWarning(png_structp, png_const_charp) {}

// Decodes into pixels (already sized by the caller once the header is
// known). Kept free of C++ objects with destructors because of longjmp.
bool decodePngInto(PngSource* src, std::vector<uint8_t>* pixels, int* width, int* height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, src, pngError, pngWarning);
    if (!png) {
        std::snprintf(src->error, sizeof src->error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // rows changes after setjmp, so without volatile its value would be indeterminate in the
    // cleanup after a jump.
    png_bytep* volatile rows = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        delete[] rows;
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, src, pngRead);
    // Lets png_read_info reject an oversized side by itself, before the caller's bounds are looked
    // at.
    png_set_user_limits(png, Image::MAX_SIDE, Image::MAX_SIDE);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    char why[160];
    // The string inside headerAcceptable is already destroyed when png_error jumps, so no
    // destructor is skipped.
    if (!headerAcceptable(*src->bounds, w, h, why, sizeof why)) png_error(png, why);
    // The transformations from here on bring every accepted colour type and bit depth to 8-bit
    // RGBA.
    const int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    // Adds opaque alpha only where the row has none; alpha from the file or from tRNS is kept.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Until this call png_get_rowbytes describes the file's layout, not the transformed one
    // checked next.
    png_read_update_info(png, info);
    // Each row pointer below has w * 4 bytes to itself; a longer row would run over into the next.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
    pixels->resize(static_cast<size_t>(w) * h * 4);
    rows = new png_bytep[h];
    // The rows point into the vector's storage, so pixels must not be resized until reading is
    // done.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels->data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, rows);
    // A file cut off after its last row still fails, because pngRead then raises an error for the
    // missing end chunk.
    png_read_end(png, nullptr);
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// ---- JPEG ----

struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to mgr, which the callbacks cast to
    // JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    int warnings;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default handler, which ends the process. The text is formatted before the
// jump, while cinfo still describes the error.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    longjmp(err->jump, 1);
}

void jpegEmit(j_common_ptr cinfo, int level) {
    // Level -1 is corrupt data (truncation, bad Huffman codes): libjpeg would
    // carry on and fill grey, but a damaged picture must not load.
    if (level < 0) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        // The first message is kept for the log; the count makes decodeJpegInto stop reading rows.
        if (err->warnings++ == 0) cinfo->err->format_message(cinfo, err->message);
    }
}

bool decodeJpegInto(const uint8_t* data, size_t size, const ImageBounds& bounds, std::vector<uint8_t>* pixels,
                    int* width, int* height, char* errorOut, size_t errorSize) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegEmit;
    // The jump target must exist before jpeg_create_decompress, since that call can already raise
    // an error.
    if (setjmp(err.jump)) {
        std::snprintf(errorOut, errorSize, "%s", err.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (!headerAcceptable(bounds, cinfo.image_width, cinfo.image_height, errorOut, errorSize)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // A libjpeg-turbo extension that writes four bytes per pixel with alpha 0xFF. It has to follow
    // jpeg_read_header, which sets a default output colour space.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const size_t w = cinfo.output_width;
    const size_t h = cinfo.output_height;
    pixels->resize(w * h * 4);
    while (cinfo.output_scanline < cinfo.output_height && err.warnings == 0) {
        JSAMPROW row = pixels->data() + static_cast<size_t>(cinfo.output_scanline) * w * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Finishing before all rows are read is itself a libjpeg error, so a decode that stopped early
    // goes straight to destroy.
    if (err.warnings == 0) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // Tested after the finish call, because reading the tail of the file can still raise a
    // warning.
    if (err.warnings > 0) {
        std::snprintf(errorOut, errorSize, "corrupt data: %s", err.message);
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

// An exact size overrides both limits and is orientation-sensitive: exactly(100, 50) refuses
// 50x100.
std::string ImageBounds::refusal(uint64_t w, uint64_t h) const {
    if (exact()) {
        if (w == static_cast<uint64_t>(width) && h == static_cast<uint64_t>(height)) return std::string();
        return "is not the expected " + std::to_string(width) + "x" + std::to_string(height);
    }
    // The limits are inclusive: under atMost(4096, 4000000), 2000x2000 passes and 2001x2000, with
    // 4002000 pixels, does not.
    if (w > maxSide || h > maxSide || w * h > maxPixels) {
        return "is larger than allowed here (" + std::to_string(maxSide) + " a side, " + std::to_string(maxPixels) +
               " pixels)";
    }
    return std::string();
}

bool Image::initWithData(const uint8_t* data, size_t size, const ImageBounds& bounds, const std::string& name) {
    width_ = height_ = 0;
    pixels_.clear();
    const std::string of = name.empty() ? std::string() : " of " + name;
    if (!data || size == 0) {
        logDebug("Image", "no data to decode%s", of.c_str());
        return false;
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    static const uint8_t kJpegMagic[3] = {0xFF, 0xD8, 0xFF};
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) {
        PngSource src{data, size, 0, &bounds, {0}};
        if (!decodePngInto(&src, &pixels, &w, &h)) {
            logDebug("Image", "PNG decode%s failed: %s", of.c_str(), src.error);
            return false;
        }
    } else if (size >= 3 && std::memcmp(data, kJpegMagic, 3) == 0) {
        // Room for a full libjpeg message plus the "corrupt data: " prefix.
        char error[JMSG_LENGTH_MAX + 160] = {0};
        if (!decodeJpegInto(data, size, bounds, &pixels, &w, &h, error, sizeof error)) {
            logDebug("Image", "JPEG decode%s failed: %s", of.c_str(), error);
            return false;
        }
    } else {
        logDebug("Image", "unknown image format%s (%zu bytes)", of.c_str(), size);
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_ = std::move(pixels);
    return true;
}

bool Image::initWithFile(const std::string& fullPath, const ImageBounds& bounds) {
    width_ = height_ = 0;
    pixels_.clear();
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) {
        logDebug("Image", "cannot open %s", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 at the end of the file and on an error alike, so the stream is asked before
    // it is closed.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        logDebug("Image", "cannot read %s", fullPath.c_str());
        return false;
    }
    if (bytes.empty()) {
        logDebug("Image", "empty file %s", fullPath.c_str());
        return false;
    }
    return initWithData(bytes.data(), bytes.size(), bounds, fullPath);
}

bool Image::initWithRawData(int width, int height, const uint8_t* rgba, bool premultiplied) {
    // Sizes are checked before the caller's buffer is read.
    if (!rgba || width <= 0 || height <= 0 ||
        !sizeAcceptable(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        width_ = height_ = 0;
        pixels_.clear();
        logDebug("Image", "raw data of %dx%d rejected", width, height);
        return false;
    }
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    // The other overload un-premultiplies this copy, so the caller's buffer stays unchanged.
    return initWithRawData(width, height, std::vector<uint8_t>(rgba, rgba + bytes), premultiplied);
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t>&& rgba, bool premultiplied) {
    width_ = height_ = 0;
    pixels_.clear();
    // The length must match exactly, 24 bytes for 2x3. A rejected buffer is not moved from, so the
    // caller still has it.
    if (width <= 0 || height <= 0 || !sizeAcceptable(static_cast<uint64_t>(width), static_cast<uint64_t>(height)) ||
        rgba.size() != static_cast<size_t>(width) * height * 4) {
        logDebug("Image", "raw data of %dx%d (%zu bytes) rejected", width, height, rgba.size());
        return false;
    }
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    if (premultiplied) unpremultiplyPixels(pixels_.data(), pixels_.data(), static_cast<size_t>(width) * height);
    return true;
}

}  // namespace engine
