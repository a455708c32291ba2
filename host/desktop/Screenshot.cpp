// glReadPixels of a frame buffer, flipped from GL's bottom-up rows.
#include "host/desktop/Screenshot.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "host/desktop/PngWriter.h"

namespace host {

// Copies a frame buffer out of GL, turns its rows over in memory and hands them to the PNG writer.
// The reader notes the current binding and pack alignment, changes both for the read and puts them
// back before it flips. Saving adds no check of its own: the writer's result and error text go
// straight to the caller.
std::vector<uint8_t> readFramebuffer(unsigned framebuffer, int width, int height) {
    GLint boundFramebuffer = 0, packAlignment = 4;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The buffer has no room for row padding: at an alignment of 8, a 3-pixel row of 12 bytes
    // would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(stride * height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(boundFramebuffer));

    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 takes GL's row 2, row 1 stays and row 2 takes GL's row 0.
        std::memcpy(&topDown[y * stride], &bottomUp[(height - 1 - y) * stride], stride);
    }
    return topDown;
}

bool saveScreenshot(const std::string& path, unsigned framebuffer, int width, int height, std::string& error) {
    return writeRgbPng(path, width, height, readFramebuffer(framebuffer, width, height), error);
}

}  // namespace host
