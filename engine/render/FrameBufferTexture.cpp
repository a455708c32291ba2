// Frame-buffer targets: creation with depth/stencil, begin/end with state
// restore, read-back, saving, and rebuilding after a lost context.
#include "engine/render/FrameBufferTexture.h"

#include <cstring>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/ScreenChanges.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"

namespace engine {
namespace {

// Renders into an off-screen texture and carries its pixels over a lost GL context. create runs
// init, which builds the texture, frame buffer and depth/stencil storage through createGLObjects;
// recreate uses the same path with saved pixels. Drawing happens between begin and end, which must
// be paired because end restores the state begin saved. Operations that change the pixels advance
// pixelsVersion_, so readers can tell old rows from current ones. The constructor and destructor
// keep this set of live targets, which owns none of them, and backupAll and recreateAll walk it.
std::set<FrameBufferTexture*>& registry() {
    static std::set<FrameBufferTexture*> live;
    return live;
}

bool hasPackedDepthStencil() {
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString gives null without a current context; that counts as no support, and
    // createGLObjects then uses two separate buffers.
    return ext && std::strstr(ext, "GL_OES_packed_depth_stencil") != nullptr;
}

// Clears colour, depth and stencil of whatever frame buffer is bound. Write
// masks would silently limit the clear (a stencil node may have left the
// stencil mask at 0), so they are opened for it; clear values and masks are
// put back afterwards.
void clearBound(float r, float g, float b, float a) {
    GLfloat oldColor[4];
    GLboolean oldColorMask[4];
    GLboolean oldDepthMask = GL_TRUE;
    GLint oldStencilMask = 0;
    glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
    glGetBooleanv(GL_COLOR_WRITEMASK, oldColorMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &oldDepthMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &oldStencilMask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(r, g, b, a);
    glClearDepthf(1.f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    glColorMask(oldColorMask[0], oldColorMask[1], oldColorMask[2], oldColorMask[3]);
    glDepthMask(oldDepthMask);
    glStencilMask(static_cast<GLuint>(oldStencilMask));
}

}  // namespace

RefPtr<FrameBufferTexture> FrameBufferTexture::create(int width, int height) {
    auto target = makeRef<FrameBufferTexture>();
    // On failure the only reference goes away here, and the destructor takes the target out of the
    // registry again.
    if (!target->init(width, height)) return nullptr;
    return target;
}

FrameBufferTexture::FrameBufferTexture() { registry().insert(this); }

FrameBufferTexture::~FrameBufferTexture() {
    // A pointer left in the registry would be followed by the next backupAll or recreateAll.
    registry().erase(this);
    destroyGLObjects();
}

bool FrameBufferTexture::init(int width, int height) {
    if (width <= 0 || height <= 0) {
        logDebug("FrameBufferTexture", "invalid size %dx%d", width, height);
        return false;
    }
    // The size must be stored first, since createGLObjects reads it from the members.
    width_ = width;
    height_ = height;
    texture_ = makeRef<Texture2D>();
    return createGLObjects(nullptr);
}

// Builds the GL objects at the stored size. Null pixels ask for a blank target; otherwise they are
// uploaded as its content. The caller's frame buffer and render buffer bindings are kept, and an
// incomplete frame buffer is torn down again before returning false.
bool FrameBufferTexture::createGLObjects(const uint8_t* pixels) {
    ++pixelsVersion_;
    if (!texture_->initWithPixels(width_, height_, pixels)) return false;
    GLint oldFbo = 0, oldRbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRbo);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->name(), 0);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // A packed buffer serves both attachments under one name. Otherwise depth drops to 16 bits and
    // stencil gets a buffer of its own, leaving stencil_ nonzero.
    if (hasPackedDepthStencil()) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Clearing an incomplete frame buffer is a GL error, and a clear after an upload would wipe
    // the restored picture.
    if (status == GL_FRAMEBUFFER_COMPLETE && !pixels) {
        // Fresh storage is undefined; start transparent. Scissor would limit
        // the clear, so it is off for this one call.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        clearBound(0, 0, 0, 0);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // Bindings go back before the failure branch: deleting a frame buffer while it is bound makes
    // GL fall back to binding 0.
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRbo));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
    ENGINE_CHECK_GL();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logDebug("FrameBufferTexture", "frame buffer %dx%d incomplete: 0x%04x", width_, height_,
                 static_cast<unsigned>(status));
        destroyGLObjects();
        return false;
    }
    return true;
}

void FrameBufferTexture::destroyGLObjects() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    // Zeroed names make a repeated call harmless, as when the destructor follows a failed
    // creation.
    fbo_ = depthStencil_ = stencil_ = 0;
}

void FrameBufferTexture::begin() {
    // A second begin would save this target's own binding over the caller's, and end could no
    // longer return to it. Different targets can nest, since each saves its own state.
    if (active_) {
        logDebug("FrameBufferTexture", "begin() while already begun; ignored");
        return;
    }
    active_ = true;
    pixelsLost_ = false;
    // Drawing starts: a read-back until end() is of a picture in the making.
    ++pixelsVersion_;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFbo_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    MatrixStack::push(MatrixMode::Projection);
    // One unit equals one pixel: on a target 200 wide, x = 50 lands a quarter of the way across.
    MatrixStack::load(MatrixMode::Projection,
                      Mat4::orthographic(0, static_cast<float>(width_), 0, static_cast<float>(height_), -1024, 1024));
    MatrixStack::push(MatrixMode::ModelView);
    MatrixStack::loadIdentity(MatrixMode::ModelView);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void FrameBufferTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clearBound(r, g, b, a);
}

void FrameBufferTexture::end() {
    if (!active_) {
        logDebug("FrameBufferTexture", "end() without begin(); ignored");
        return;
    }
    active_ = false;
    // Advanced again so rows read mid-drawing go stale: from version 4, begin gives 5 and end
    // gives 6, and rows read at 5 no longer match.
    ++pixelsVersion_;
    ScreenChanges::mark();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    MatrixStack::pop(MatrixMode::ModelView);
    MatrixStack::pop(MatrixMode::Projection);
}

void FrameBufferTexture::clear(float r, float g, float b, float a) {
    GLint oldFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    // Only the binding needs saving, because glClear ignores the viewport and the matrices.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    clearBound(r, g, b, a);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
    ++pixelsVersion_;
    ScreenChanges::mark();
}

std::vector<uint8_t> FrameBufferTexture::readPixels() {
    PixelRows rows;
    if (!readPixels(rows)) return {};
    // The move is needed because a member of a local is not moved out implicitly; without it the
    // whole picture would be copied.
    return std::move(rows.rgba);
}

bool FrameBufferTexture::readPixels(PixelRows& into) {
    // Name 0 would read the default frame buffer instead of this target.
    if (!fbo_) return false;
    into.resize(width_, height_);
    GLint oldFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // RGBA rows are multiples of 4 bytes, so this adds no padding. A leftover alignment of 8 would
    // stretch a 3-pixel row from 12 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, into.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
    ENGINE_CHECK_GL();
    return true;
}

bool FrameBufferTexture::writePixels(const PixelRows& rows) {
    // GL takes a bare pointer and cannot check its length, so size and byte count are verified
    // before the upload.
    if (!texture_ || !texture_->name() || rows.width != width_ || rows.height != height_ ||
        rows.rgba.size() != rows.byteSize()) {
        logDebug("FrameBufferTexture", "pixels of %dx%d do not fit the %dx%d target", rows.width, rows.height,
                 width_, height_);
        return false;
    }
    GLStateCache::bindTexture2D(texture_->name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.rgba.data());
    ENGINE_CHECK_GL();
    // Whatever the context lost, the target shows real pixels again.
    pixelsLost_ = false;
    ++pixelsVersion_;
    ScreenChanges::mark();
    return true;
}

std::unique_ptr<Image> FrameBufferTexture::newImage() {
    std::vector<uint8_t> raw = readPixels();
    if (raw.empty()) {
        logDebug("FrameBufferTexture", "nothing to read back");
        return nullptr;
    }
    // GL rows start at the bottom; images start at the top. Flipped in place.
    const size_t stride = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> row(stride);
    // Rows swap from the outside in: with height 5, 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = raw.data() + stride * top;
        uint8_t* b = raw.data() + stride * bottom;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    std::unique_ptr<Image> image(new Image());
    if (!image->initWithRawData(width_, height_, std::move(raw), true)) return nullptr;
    return image;
}

bool FrameBufferTexture::saveToFile(const std::string& path, Image::Format format) {
    if (format == Image::Format::PNG) {
        PixelRows rows;
        // A failed read-back returns false before savePNG is called.
        return readPixels(rows) && rows.savePNG(path);
    }
    std::unique_ptr<Image> image = newImage();
    return image && image->saveToFile(path, format);
}

// Must run while the old context is still current. A failed read leaves backup_ empty, which
// recreate treats as lost pixels.
void FrameBufferTexture::backupPixels() { backup_ = readPixels(); }

bool FrameBufferTexture::recreate() {
    // The old names died with the old context; deleting them now could hit
    // objects of the new one.
    fbo_ = depthStencil_ = stencil_ = 0;
    texture_->abandonGLName();
    // Decided before backup_ is emptied below. With no backup the target is rebuilt transparent.
    pixelsLost_ = backup_.empty();
    const bool ok = createGLObjects(backup_.empty() ? nullptr : backup_.data());
    backup_.clear();
    // clear() alone keeps the capacity; a 1024 by 1024 target would go on holding 4 MB.
    backup_.shrink_to_fit();
    if (!ok) logDebug("FrameBufferTexture", "recreating %dx%d failed", width_, height_);
    return ok;
}

void FrameBufferTexture::backupAll() {
    for (FrameBufferTexture* target : registry()) target->backupPixels();
}

void FrameBufferTexture::recreateAll() {
    // Results are ignored so that one failed target does not stop the rest; recreate logs the
    // failure itself.
    for (FrameBufferTexture* target : registry()) target->recreate();
}

size_t FrameBufferTexture::liveTargets() { return registry().size(); }

}  // namespace engine
