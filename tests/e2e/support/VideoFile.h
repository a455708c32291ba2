// Writes short video files for the camera's tests and benchmark, through
// FFmpeg's libraries: uncompressed pictures in a NUT file, so every pixel
// read back (of RGB pictures) is the one written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace e2e {

// `paint(frame, x, y, rgb)` gives each pixel's colour. False with a message.
using PixelPainter = std::function<void(int frame, int x, int y, uint8_t rgb[3])>;
// RGB pictures as they are; YUYV as most webcams send them (the reader then
// converts every picture, as it does for a webcam). YUYV needs an even width.
enum class VideoPixels { Rgb, Yuyv };
bool writeTestVideo(const std::string& path, int width, int height, int frames, const PixelPainter& paint,
                    std::string& error, VideoPixels pixels = VideoPixels::Rgb);

}  // namespace e2e
