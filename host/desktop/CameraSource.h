// Where the desktop camera's pictures come from: a webcam through
// libavdevice's video4linux2 input, any video or picture file FFmpeg reads,
// or a generated moving test picture. A source hands out RGBA frames one
// step at a time, so a scripted run at a fixed step sees the same frames
// whatever the machine's speed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height pixels, rows top-down
    // Bumped whenever the pixels change, so an upload can be skipped.
    uint64_t serial = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // False with a message when the source cannot be opened; the camera is
    // then unavailable (the host reports camera state 6).
    virtual bool open(std::string& error) = 0;
    virtual void close() = 0;
    // One step: the next picture into `frame`. A file plays from its start
    // again at its end (a picture file stays as it is); a webcam that has
    // no new picture yet leaves `frame` as it was. False once the source
    // has failed.
    virtual bool advance(CameraFrame& frame) = 0;
    // What the run calls it in messages.
    virtual std::string name() const = 0;
};

// A device path (/dev/videoN) opens through video4linux2 without blocking;
// anything else is read as a file.
std::unique_ptr<CameraSource> makeFfmpegSource(const std::string& pathOrDevice);
// A sky with a sun crossing it, drawn anew each step.
std::unique_ptr<CameraSource> makeTestPictureSource(int width = 640, int height = 480);

}  // namespace host
