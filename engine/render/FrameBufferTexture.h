// The GL side of a render texture: an RGBA8 texture attached to a frame
// buffer with depth 24 / stencil 8, drawing into it between begin() and end(),
// read-back as an upright straight-alpha Image or as GL's own rows (and those
// rows put back), and survival of a lost context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRows.h"
#include "engine/render/Texture2D.h"

namespace engine {

class FrameBufferTexture : public Ref {
public:
    // Null (logged) for a non-positive size or an incomplete frame buffer.
    static RefPtr<FrameBufferTexture> create(int width, int height);

    FrameBufferTexture();
    ~FrameBufferTexture() override;

    bool init(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Texture2D* texture() const { return texture_.get(); }
    uint32_t frameBuffer() const { return fbo_; }

    // Remembers the bound frame buffer, viewport and both matrices, binds this
    // target with viewport (0, 0, w, h), an orthographic projection over
    // 0..w, 0..h and identity model-view.
    void begin();
    // begin(), then clears colour, depth and stencil.
    void beginWithClear(float r, float g, float b, float a);
    // Restores what begin() changed.
    void end();
    // Clears colour, depth and stencil outside begin/end (keeps the caller's
    // binding).
    void clear(float r, float g, float b, float a);

    // Reads back, flips upright, un-premultiplies. Null on failure.
    std::unique_ptr<Image> newImage();
    // Raw premultiplied RGBA, bottom row first (as GL reads it).
    std::vector<uint8_t> readPixels();
    // The same into `into`, whose storage is reused when it has the size
    // already: the read-back alone, nothing converted. False on failure.
    bool readPixels(PixelRows& into);
    // Puts `rows` (this target's size, as readPixels gives them) over every
    // pixel: the exact inverse of readPixels. False when the size differs.
    bool writePixels(const PixelRows& rows);
    // Moves whenever the pixels may have changed (a draw, a clear, an
    // upload, a rebuilt context), never otherwise: rows read back at one
    // value still equal the pixels while it stays, so a reader may reuse
    // them instead of reading again.
    uint64_t pixelsVersion() const { return pixelsVersion_; }
    // PNG goes through the target's rows (the encoder turns them upright).
    bool saveToFile(const std::string& path, Image::Format format = Image::Format::PNG);

    // Lost context: keep the pixels in memory while the context is alive...
    void backupPixels();
    // ...and rebuild every GL object and upload them again afterwards.
    bool recreate();
    // The last rebuild had no kept pixels (the context died without a pause
    // first): the texture is blank until it is drawn into again.
    bool pixelsLost() const { return pixelsLost_; }

    static void backupAll();
    static void recreateAll();
    static size_t liveTargets();

private:
    bool createGLObjects(const uint8_t* pixels);
    void destroyGLObjects();

    int width_ = 0;
    int height_ = 0;
    // GL names and saved state; the GL headers stay out of this one.
    uint32_t fbo_ = 0;
    uint32_t depthStencil_ = 0;
    uint32_t stencil_ = 0;  // only with the separate depth16 + stencil8 fall-back
    RefPtr<Texture2D> texture_;
    std::vector<uint8_t> backup_;
    bool pixelsLost_ = false;
    uint64_t pixelsVersion_ = 0;

    // Saved by begin(), restored by end().
    bool active_ = false;
    int32_t savedFbo_ = 0;
    int32_t savedViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
