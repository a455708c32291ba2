// Encoding an Image as PNG or JPEG and saving it atomically.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"

namespace engine {
namespace {

// Encodes an image completely in memory and only then writes the file, so a failed encode never
// touches the target path. PNG goes through encodePng; JPEG goes through libjpeg with a
// destination that grows the caller's vector. libjpeg calls destInit at the start, destEmpty each
// time the buffer is full and destTerm at the end. An error is logged and jumps back into
// encodeJpegRaw, which destroys the compressor and clears the output.
struct JpegEncodeError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void jpegEncodeExit(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    logDebug("Image", "JPEG encode failed: %s", message);
    longjmp(reinterpret_cast<JpegEncodeError*>(cinfo->err)->jump, 1);
}

// A destination manager that grows a std::vector, so no buffer is owned by
// libjpeg when an error longjmps out.
struct VectorDest {
    // Must stay first, because the callbacks cast cinfo->dest back to VectorDest.
    jpeg_destination_mgr mgr;
    std::vector<uint8_t>* out;
};

constexpr size_t kJpegChunk = 64 * 1024;

void destInit(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<VectorDest*>(cinfo->dest);
    d->out->resize(kJpegChunk);
    d->mgr.next_output_byte = d->out->data();
    d->mgr.free_in_buffer = d->out->size();
}

boolean destEmpty(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<VectorDest*>(cinfo->dest);
    const size_t used = d->out->size();  // libjpeg hands back a full buffer
    // Growing may move the storage, so the write pointer is set anew: after the first 65536 bytes
    // the vector holds 131072 and writing goes on at offset 65536.
    d->out->resize(used + kJpegChunk);
    d->mgr.next_output_byte = d->out->data() + used;
    d->mgr.free_in_buffer = kJpegChunk;
    return TRUE;
}

void destTerm(j_compress_ptr cinfo) {
    auto* d = reinterpret_cast<VectorDest*>(cinfo->dest);
    // Cuts the unused tail: 131072 bytes with 31072 free become 100000.
    d->out->resize(d->out->size() - d->mgr.free_in_buffer);
}

bool encodeJpegRaw(int width, int height, const uint8_t* rgba, int quality, std::vector<uint8_t>& out) {
    jpeg_compress_struct cinfo;
    JpegEncodeError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegEncodeExit;
    VectorDest dest;
    dest.out = &out;
    dest.mgr.init_destination = destInit;
    dest.mgr.empty_output_buffer = destEmpty;
    dest.mgr.term_destination = destTerm;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        out.clear();
        return false;
    }
    jpeg_create_compress(&cinfo);
    // Set after jpeg_create_compress, which zeroes the struct apart from err.
    cinfo.dest = &dest.mgr;
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;  // alpha is dropped
    // Reads in_color_space, so that comes first; it also sets a default quality, so
    // jpeg_set_quality comes after.
    jpeg_set_defaults(&cinfo);
    // Out-of-range values are clamped: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&cinfo, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // JSAMPROW is not const, but the compressor only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgba + static_cast<size_t>(cinfo.next_scanline) * width * 4);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool Image::encodePNG(std::vector<uint8_t>& out) const {
    return encodePng(width_, height_, pixels_.empty() ? nullptr : pixels_.data(), out);
}

bool Image::encodeJPEG(std::vector<uint8_t>& out, int quality) const {
    out.clear();
    if (pixels_.empty()) {
        logDebug("Image", "JPEG encode failed: empty image");
        return false;
    }
    return encodeJpegRaw(width_, height_, pixels_.data(), quality, out);
}

bool Image::savePNG(const std::string& path) const {
    std::vector<uint8_t> bytes;
    if (!encodePNG(bytes)) return false;
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

bool Image::saveJPEG(const std::string& path, int quality) const {
    std::vector<uint8_t> bytes;
    if (!encodeJPEG(bytes, quality)) return false;
    return writeFileAtomically(path, bytes.data(), bytes.size());
}

bool Image::saveToFile(const std::string& path, Format format) const {
    // No quality is passed, so JPEG uses the default of 90.
    return format == Format::JPEG ? saveJPEG(path) : savePNG(path);
}

}  // namespace engine
