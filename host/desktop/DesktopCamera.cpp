// The desktop camera's state: which source runs, the preview area, the
// picture on show, and the capture of what the preview shows.
#include "host/desktop/DesktopCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/desktop/PngWriter.h"

namespace host {

// Runs one camera source at a time and keeps its latest picture in frame_. start() sets running_
// only once the source has opened and given a first picture; step() then refreshes frame_ until
// the source fails. draw() and visiblePicture() both cut that picture with coverCrop(), so a
// capture matches the preview, and draw() records the surface size that turns the fractional area
// into pixels for both. Stopping closes the source but leaves the last picture in frame_.
CropBox coverCrop(int frameW, int frameH, float areaW, float areaH) {
    CropBox box{0, 0, frameW, frameH};
    if (frameW <= 0 || frameH <= 0 || areaW <= 0 || areaH <= 0) return box;
    const double frameAspect = double(frameW) / frameH, areaAspect = double(areaW) / areaH;
    if (frameAspect > areaAspect) {
        // A 640x480 picture in a square area keeps 480 columns starting at x = 80. The floor of 1
        // keeps a very thin area from rounding to an empty cut.
        box.width = std::max(1, static_cast<int>(std::lround(frameH * areaAspect)));
        box.x = (frameW - box.width) / 2;
    } else {
        // Equal shapes also come here and keep the full height, since the quotient is then frameH
        // itself.
        box.height = std::max(1, static_cast<int>(std::lround(frameW / areaAspect)));
        box.y = (frameH - box.height) / 2;
    }
    return box;
}

DesktopCamera::DesktopCamera(std::vector<std::unique_ptr<CameraSource>> sources) : sources_(std::move(sources)) {
    if (sources_.empty()) sources_.push_back(makeTestPictureSource());
}

DesktopCamera::~DesktopCamera() { stop(); }

bool DesktopCamera::start(std::string& error) {
    stop();
    CameraSource& source = *sources_[current_];
    if (!source.open(error)) return false;
    CameraFrame first;
    first.serial = frame_.serial;
    if (!source.advance(first) || first.empty()) {
        // Only the local picture was written, so frame_ is unchanged. running_ is still false and
        // stop() would skip the source, hence the direct close.
        error = source.name() + " gives no picture";
        source.close();
        return false;
    }
    frame_ = std::move(first);
    running_ = true;
    return true;
}

void DesktopCamera::stop() {
    if (running_) sources_[current_]->close();
    running_ = false;
}

bool DesktopCamera::switchFace(std::string& error) {
    const bool wasRunning = running_;
    stop();
    // The old source must be stopped before the index moves, because stop() closes whichever
    // source current_ names. The index stays on the new source even if that one fails to start.
    current_ = (current_ + 1) % sources_.size();
    return !wasRunning || start(error);
}

void DesktopCamera::step() {
    if (!running_) return;
    // A source that fails mid-run keeps its last picture on screen.
    if (!sources_[current_]->advance(frame_)) stop();
}

void DesktopCamera::draw(unsigned framebuffer, int width, int height) {
    setSurfaceSize(width, height);
    if (!running_ || frame_.empty()) return;
    const float w = area_.width * width, h = area_.height * height;
    if (w <= 0 || h <= 0) return;
    const CropBox box = coverCrop(frame_.width, frame_.height, w, h);
    const float fw = static_cast<float>(frame_.width), fh = static_cast<float>(frame_.height);
    preview_.draw(frame_, framebuffer, width, height, area_.x * width, area_.y * height, w, h, box.x / fw, box.y / fh,
                  (box.x + box.width) / fw, (box.y + box.height) / fh);
}

bool DesktopCamera::visiblePicture(CameraFrame& out) const {
    if (frame_.empty()) return false;
    const float w = area_.width * surfaceW_, h = area_.height * surfaceH_;
    const CropBox box = w > 0 && h > 0 ? coverCrop(frame_.width, frame_.height, w, h)
                                       : CropBox{0, 0, frame_.width, frame_.height};
    out.width = box.width;
    out.height = box.height;
    out.rgba.resize(static_cast<size_t>(box.width) * box.height * 4);
    for (int y = 0; y < box.height; ++y) {
        // Skips the rows above the cut and the columns left of it, at 4 bytes a pixel: with x = 80
        // and y = 0 the first row starts at byte 320.
        const uint8_t* from = frame_.rgba.data() + (static_cast<size_t>(box.y + y) * frame_.width + box.x) * 4;
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * box.width * 4, from, static_cast<size_t>(box.width) * 4);
    }
    out.serial = frame_.serial;
    return true;
}

bool DesktopCamera::capture(const std::string& path, std::string& error) const {
    CameraFrame picture;
    // running_ is tested here because visiblePicture() would still succeed with the picture left
    // over from a stopped source.
    if (!running_ || !visiblePicture(picture)) {
        error = "the camera shows no picture";
        return false;
    }
    return writeRgbPng(path, picture.width, picture.height, picture.rgba, error);
}

}  // namespace host
