// libpng through a memory sink.
#include "content/src/core/PngWrite.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace contentgen {
namespace {

// Converts cairo's premultiplied pixels to the straight alpha PNG expects and collects the encoded
// file in a string. encodePng first checks the surface, decides between RGB and RGBA, and fills a
// packed pixel buffer; only then does libpng run, passing its output piece by piece to the
// callback here. Any failure gives an empty string.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A string has nothing to flush, but with a null callback libpng would fall back to treating the
// string pointer as a FILE.
void flushNothing(png_structp) {}

}  // namespace

std::string encodePng(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return {};
    }
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return {};
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (w <= 0 || h <= 0 || !data) return {};

    // RGB24 leaves the top byte undefined, so it is never read as alpha; an ARGB32 surface is
    // scanned until the first pixel that is not fully opaque.
    bool opaque = format == CAIRO_FORMAT_RGB24;
    if (!opaque) {
        opaque = true;
        for (int y = 0; y < h && opaque; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < w; ++x) {
                if ((row[x] >> 24) != 0xff) {
                    opaque = false;
                    break;
                }
            }
        }
    }
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> rows(size_t(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        unsigned char* dst = rows.data() + size_t(y) * w * channels;
        for (int x = 0; x < w; ++x) {
            // Cairo stores a pixel as a native-endian 32-bit word, so shifts find the channels on
            // any byte order.
            const uint32_t p = src[x];
            uint32_t a = opaque ? 255 : (p >> 24);
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a != 0 && a != 255) {
                // Adding a / 2 rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 =
                // 128. A channel larger than its alpha would pass 255, hence the clamp.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
                if (r > 255) r = 255;
                if (g > 255) g = 255;
                if (b > 255) b = 255;
            } else if (a == 0) {
                // Invisible pixels all become zero, and this case also keeps a zero alpha out of
                // the division.
                r = g = b = 0;
            }
            dst[0] = (unsigned char)r;
            dst[1] = (unsigned char)g;
            dst[2] = (unsigned char)b;
            if (channels == 4) dst[3] = (unsigned char)a;
            dst += channels;
        }
    }

    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports errors by jumping back here. The buffer and the string are declared earlier,
    // so the jump skips no destructors and both are released on return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Fast settings: the pack is rebuilt often and the app decodes either.
    png_set_compression_level(png, 4);
    png_set_filter(png, 0, PNG_FILTER_UP);
    // Writes the header, so the size, level and filter have to be set before it.
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rows.data() + size_t(y) * w * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace contentgen
