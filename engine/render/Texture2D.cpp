// Uploading pixels to a GL texture, premultiplying straight-alpha images.
#include "engine/render/Texture2D.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ScreenChanges.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Premultiply.h"

namespace engine {

// Turns RGBA pixels into a GL texture and keeps its size, scale and filter. An image is
// premultiplied first and then takes the same route as raw pixels: check the size, make a new
// name, upload, apply the filter. A name of 0 means there is no GL texture at present. Binding and
// deleting go through GLStateCache, and new pixels or a new filter are reported to ScreenChanges.
RefPtr<Texture2D> Texture2D::createWithImage(const Image& image, float resolutionScale) {
    auto texture = makeRef<Texture2D>();
    if (!texture->initWithImage(image, resolutionScale)) return nullptr;
    return texture;
}

Texture2D::~Texture2D() { GLStateCache::deleteTexture(name_); }

bool Texture2D::initWithImage(const Image& image, float resolutionScale) {
    if (image.empty()) {
        logDebug("Texture2D", "cannot make a texture from an empty image");
        return false;
    }
    const size_t count = static_cast<size_t>(image.width()) * image.height();
    std::vector<uint8_t> premultiplied(count * 4);
    const bool opaque = premultiplyPixels(image.data(), premultiplied.data(), count);
    if (!initWithPixels(image.width(), image.height(), premultiplied.data(), resolutionScale)) return false;
    // Set only after the upload, because initWithPixels resets opaque_ to false.
    opaque_ = opaque;
    return true;
}

bool Texture2D::initWithPixels(int width, int height, const uint8_t* rgba, float resolutionScale) {
    // The negated comparison also refuses a NaN scale. A scale above zero is what lets
    // getContentSize() divide by it.
    if (width <= 0 || height <= 0 || !(resolutionScale > 0.f)) {
        logDebug("Texture2D", "invalid texture %dx%d at scale %g", width, height, resolutionScale);
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // maxSize stays 0 if the query writes nothing, and the limit is then not applied.
    if (maxSize > 0 && (width > maxSize || height > maxSize)) {
        logDebug("Texture2D", "texture %dx%d exceeds the GL limit %d", width, height, maxSize);
        return false;
    }
    // Reached only once the arguments have passed, so a refused size leaves the present texture as
    // it was. After abandonGLName() the name is 0 and nothing is deleted.
    if (name_ != 0) GLStateCache::deleteTexture(name_);
    name_ = 0;
    opaque_ = false;
    glGenTextures(1, &name_);
    if (name_ == 0) {
        logDebug("Texture2D", "glGenTextures failed");
        return false;
    }
    GLStateCache::bindTexture2D(name_);
    // Rows of four-byte pixels are multiples of 4, so no padding is expected: a width of 3 gives
    // 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    width_ = width;
    height_ = height;
    scale_ = resolutionScale;
    applyFilter();
    ScreenChanges::mark();
    ENGINE_CHECK_GL();
    return true;
}

// 200 pixels at scale 2 give a content width of 100.
Size Texture2D::getContentSize() const { return Size(width_ / scale_, height_ / scale_); }

void Texture2D::setAntiAliasTexParameters() {
    linear_ = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    linear_ = false;
    applyFilter();
}

void Texture2D::applyFilter() {
    // Without a texture the choice just stays in linear_, and initWithPixels applies it after the
    // upload.
    if (name_ == 0) return;
    GLStateCache::bindTexture2D(name_);
    const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    // Neither filter reads mipmaps, which matters because only level 0 is uploaded and GL's
    // default minifying filter needs them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The same pixels sample differently.
    ScreenChanges::mark();
}

}  // namespace engine
