// Draws a camera picture into a rectangle of the app's frame buffer with
// GL ES 2.0, after the library has drawn its frame. The library's renderer
// keeps a cache of GL state, so everything touched here is put back.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace host {

struct CameraFrame;

class CameraPreview {
public:
    CameraPreview() = default;
    CameraPreview(const CameraPreview&) = delete;
    CameraPreview& operator=(const CameraPreview&) = delete;
    // The GL names stay: the context may be gone already, and the process
    // ends with it.
    ~CameraPreview() = default;

    // `left`, `top`, `width`, `height`: the rectangle in pixels from the
    // top-left of `framebuffer`, `surfaceW` x `surfaceH` pixels; `u0..v1` the part
    // of the picture (0..1, v from the top) shown in it. Uploads the
    // picture only when it changed.
    void draw(const CameraFrame& frame, unsigned framebuffer, int surfaceW, int surfaceH, float left, float top, float width,
              float height, float u0, float v0, float u1, float v1);
    // Forgets the GL names of a context that is gone, without deleting them.
    void contextLost();

private:
    bool prepare();

    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLint position_ = -1, texCoord_ = -1, sampler_ = -1;
    int texW_ = 0, texH_ = 0;
    uint64_t uploaded_ = 0;
    bool failed_ = false;
};

}  // namespace host
