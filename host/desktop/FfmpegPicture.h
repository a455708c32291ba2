// What the camera's sources and the movie decoder share of FFmpeg: the text
// of an error code and the conversion of a decoded picture into top-down
// RGBA.
#pragma once

#include <string>

struct AVFrame;
struct SwsContext;

namespace host {

struct CameraFrame;

std::string avErrorText(int code);

class RgbaConverter {
public:
    RgbaConverter() = default;
    ~RgbaConverter();
    RgbaConverter(const RgbaConverter&) = delete;
    RgbaConverter& operator=(const RgbaConverter&) = delete;

    // Fills `frame` with the picture and bumps its serial; false when the
    // picture has no size or its pixel format cannot be converted.
    bool convert(const AVFrame& picture, CameraFrame& frame);
    // Drops the cached conversion (a source closing).
    void reset();

private:
    SwsContext* scaler_ = nullptr;
};

}  // namespace host
