// swscale keeps one cached context per converter, made again only when the
// picture's size or format changes.
#include "host/desktop/FfmpegPicture.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "host/desktop/CameraSource.h"

namespace host {

// Gives FFmpeg error codes as text and converts decoded pictures to RGBA of the same size, keeping
// one scaler between calls until reset() or the destructor frees it.
std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

RgbaConverter::~RgbaConverter() { reset(); }

void RgbaConverter::reset() {
    sws_freeContext(scaler_);
    scaler_ = nullptr;
}

bool RgbaConverter::convert(const AVFrame& picture, CameraFrame& frame) {
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0) return false;
    // This may free the context passed in, so its result must replace scaler_, null included.
    scaler_ = sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(picture.format), w, h, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return false;
    frame.rgba.resize(static_cast<size_t>(w) * h * 4);
    // RGBA is a single packed plane, so the other pointers and strides stay empty; a row 640
    // pixels wide takes 2560 bytes, without padding.
    uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scaler_, picture.data, picture.linesize, 0, h, planes, strides);
    frame.width = w;
    frame.height = h;
    ++frame.serial;
    return true;
}

}  // namespace host
