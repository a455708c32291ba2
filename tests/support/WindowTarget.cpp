/*
 * Wraps a frame buffer object with one colour renderbuffer and one that serves both depth and
 * stencil. The constructor notes the frame buffer bound before it and the destructor binds that
 * again, so targets have to go in the reverse order of their making. Callers check complete()
 * before drawing, as make() only records the status.
 */
#include "support/WindowTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace testsupport {

WindowTarget::WindowTarget(int width, int height) : width_(width), height_(height) {
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    saved_ = saved;
    make();
}

WindowTarget::~WindowTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved_));
    glDeleteRenderbuffers(2, buffers_);
    glDeleteFramebuffers(1, &fbo_);
}

void WindowTarget::make() {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    // The same packed buffer as for depth: 24 bits of depth and 8 of stencil in each pixel.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The old names are zeroed, not deleted: the new context may already have given the same numbers
// to other objects. `saved_` becomes 0 for the same reason, so the destructor binds the default
// frame buffer.
void WindowTarget::remake() {
    fbo_ = 0;
    buffers_[0] = buffers_[1] = 0;
    saved_ = 0;
    make();
}

void WindowTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

std::vector<uint8_t> WindowTarget::readTopDown() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> up(row * height_), down(row * height_);
    GLint was = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &was);
    bind();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(was));
    // GL returns the bottom row first. With a height of 3, row 0 is copied from row 2, row 1 from
    // itself and row 2 from row 0.
    for (int y = 0; y < height_; ++y) std::memcpy(&down[y * row], &up[(height_ - 1 - y) * row], row);
    return down;
}

}  // namespace testsupport
