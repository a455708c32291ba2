// A GL texture with its pixel size and the scale of the resolution directory
// it came from. Pixels are premultiplied on upload.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    static RefPtr<Texture2D> createWithImage(const Image& image, float resolutionScale = 1.f);

    Texture2D() = default;
    ~Texture2D() override;

    // Uploads image premultiplied. False (logged) for an empty image or a GL
    // failure.
    bool initWithImage(const Image& image, float resolutionScale = 1.f);
    // rgba: width * height * 4 bytes, already premultiplied; null leaves the
    // storage undefined (frame-buffer targets).
    bool initWithPixels(int width, int height, const uint8_t* rgba, float resolutionScale = 1.f);

    uint32_t name() const { return name_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    float resolutionScale() const { return scale_; }
    // Pixels divided by the resolution scale.
    Size getContentSize() const;
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel of the image it was made from has full alpha (raw pixels
    // and render targets are never counted as opaque).
    bool isOpaque() const { return opaque_; }

    void setAntiAliasTexParameters();  // GL_LINEAR (default)
    void setAliasTexParameters();      // GL_NEAREST
    bool isAntiAliased() const { return linear_; }

    // Forgets the GL name without deleting it (its context is gone).
    void abandonGLName() { name_ = 0; }

private:
    void applyFilter();

    uint32_t name_ = 0;  // a GLuint; the GL headers stay out of this one
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.f;
    bool linear_ = true;
    bool opaque_ = false;
};

}  // namespace engine
