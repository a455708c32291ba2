// The desktop's live camera: what the Java host's CameraProxy drives
// (preview area, start, end, switch, capture) and what the runner steps and
// draws once a frame. The configured sources take turns as the device's
// front and back cameras do; the preview fills the area the app handed
// over (cut to its shape, never beyond it) over the app's frame; a capture
// writes what the preview shows as a PNG file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/desktop/CameraPreview.h"
#include "host/desktop/CameraSource.h"

namespace host {

// A part of the screen as fractions of its size, from the top-left.
struct PreviewArea {
    float x = 0, y = 0, width = 0, height = 0;
};

class DesktopCamera {
public:
    // Empty: the generated test picture.
    explicit DesktopCamera(std::vector<std::unique_ptr<CameraSource>> sources);
    ~DesktopCamera();

    void setPreviewArea(PreviewArea area) { area_ = area; }
    // The screen the area is a part of, in pixels (drawing sets it too).
    void setSurfaceSize(int width, int height) {
        surfaceW_ = width;
        surfaceH_ = height;
    }
    const PreviewArea& previewArea() const { return area_; }
    // Opens the current source and shows its first picture; false (with a
    // message) when it cannot be opened.
    bool start(std::string& error);
    void stop();
    // The next source; false when it cannot be opened (the camera is then
    // stopped).
    bool switchFace(std::string& error);
    bool running() const { return running_; }
    size_t sourceIndex() const { return current_; }

    // One step of the running source (the runner calls it once a frame).
    void step();
    // Draws the preview into `framebuffer` (the app's surface) of `width` x
    // `height` pixels, leaving the GL state as it was.
    void draw(unsigned framebuffer, int width, int height);
    // The GL context was made again: the preview's GL objects are gone.
    void contextLost() { preview_.contextLost(); }

    // The part of the current picture the preview shows, as top-down RGBA.
    bool visiblePicture(CameraFrame& out) const;
    // Writes the visible picture as a PNG file; false with a message.
    bool capture(const std::string& path, std::string& error) const;

    const CameraFrame& frame() const { return frame_; }

private:
    std::vector<std::unique_ptr<CameraSource>> sources_;
    size_t current_ = 0;
    bool running_ = false;
    PreviewArea area_;
    int surfaceW_ = 0, surfaceH_ = 0;
    CameraFrame frame_;
    CameraPreview preview_;
};

// The part of a picture of `frameW` x `frameH` that fills an area of
// `areaW` x `areaH` without distortion: centred, cut on the long side.
struct CropBox {
    int x = 0, y = 0, width = 0, height = 0;
};
CropBox coverCrop(int frameW, int frameH, float areaW, float areaH);

}  // namespace host
