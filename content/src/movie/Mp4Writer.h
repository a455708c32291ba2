// Encodes a short movie into MP4 bytes in memory through FFmpeg's libraries:
// H.264 (libx264) when Debian's libavcodec has it, MPEG-4 part 2 otherwise,
// and AAC with FFmpeg's own encoder. Every encoder runs on one thread and the
// container carries no time stamp or version text, so the same pictures and
// samples always give the same bytes.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace contentgen::movie {

struct MovieInput {
    int width = 720;   // even
    int height = 1280; // even
    int fps = 30;
    int frames = 0;
    // Paints picture `index` (opaque) into an ARGB32 surface of the size above.
    std::function<void(int index, cairo_surface_t* surface)> paint;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, in [-1, 1]
};

// False with a message when an encoder is missing or fails.
bool encodeMp4(const MovieInput& input, std::string& bytes, std::string& error);

// Which video encoder encodeMp4 uses ("libx264" or "mpeg4").
std::string videoEncoderName();

}  // namespace contentgen::movie
