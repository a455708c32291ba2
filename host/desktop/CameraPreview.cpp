// The preview's quad: one program, one texture, client-side vertices, and a
// record of every piece of GL state it changes.
#include "host/desktop/CameraPreview.h"

#include <cstdio>

#include "host/desktop/CameraSource.h"

namespace host {
namespace {

// Draws a camera picture as a textured rectangle into a given frame buffer, between another
// renderer's GL calls. draw builds the program on first use through prepare, records the current
// GL state in a SavedState, uploads the pixels if their serial differs from the last upload, draws
// four vertices and puts the state back. The save must come after prepare, which supplies the
// attribute slots to record, and before the first state change. contextLost resets the names, so
// the next draw builds everything again.
const char* const kVertexShader =
    "attribute vec2 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec2 v_texCoord;\n"
    "void main() { v_texCoord = a_texCoord; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
// Alpha is written as 1 whatever the picture holds, so the rectangle ends up opaque in the frame
// buffer.
const char* const kFragmentShader =
    "precision mediump float;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0); }\n";

// Returns 0 on failure, a name GL never gives to a shader, so the caller can test the result like
// a flag.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "coloring: the camera preview's shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// What the library's renderer may have cached; restored after the draw.
struct SavedState {
    GLint program = 0, activeTexture = 0, texture0 = 0, arrayBuffer = 0, elementBuffer = 0, framebuffer = 0;
    GLint viewport[4] = {};
    GLboolean blend = GL_FALSE, scissor = GL_FALSE, stencil = GL_FALSE, depth = GL_FALSE, cull = GL_FALSE;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLint unpackAlignment = 4;
    struct Attribute {
        GLint enabled = 0, size = 4, type = GL_FLOAT, normalized = 0, stride = 0, buffer = 0;
        void* pointer = nullptr;
    } attributes[2];
    GLuint indices[2] = {0, 0};

    // The two arguments are the attribute slots the draw will use; they are kept in indices so
    // that restore addresses the same two.
    void save(GLuint a, GLuint b) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // A 2D texture binding belongs to the active unit. The renderer's unit is therefore read
        // first, then unit 0, the one the draw uses, is made active to read its binding.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        indices[0] = a;
        indices[1] = b;
        for (int i = 0; i < 2; ++i) {
            Attribute& at = attributes[i];
            glGetVertexAttribiv(indices[i], GL_VERTEX_ATTRIB_ARRAY_ENABLED, &at.enabled);
            glGetVertexAttribiv(indices[i], GL_VERTEX_ATTRIB_ARRAY_SIZE, &at.size);
            glGetVertexAttribiv(indices[i], GL_VERTEX_ATTRIB_ARRAY_TYPE, &at.type);
            glGetVertexAttribiv(indices[i], GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &at.normalized);
            glGetVertexAttribiv(indices[i], GL_VERTEX_ATTRIB_ARRAY_STRIDE, &at.stride);
            glGetVertexAttribiv(indices[i], GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &at.buffer);
            glGetVertexAttribPointerv(indices[i], GL_VERTEX_ATTRIB_ARRAY_POINTER, &at.pointer);
        }
    }

    static void enable(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }

    void restore() const {
        for (int i = 0; i < 2; ++i) {
            const Attribute& at = attributes[i];
            // glVertexAttribPointer ties the slot to whatever buffer is bound to GL_ARRAY_BUFFER
            // at that moment, so each slot's own buffer is bound first. The renderer's binding can
            // only come back after the loop.
            glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(at.buffer));
            glVertexAttribPointer(indices[i], at.size, static_cast<GLenum>(at.type), at.normalized ? GL_TRUE : GL_FALSE,
                                  at.stride, at.pointer);
            at.enabled ? glEnableVertexAttribArray(indices[i]) : glDisableVertexAttribArray(indices[i]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        enable(GL_BLEND, blend);
        enable(GL_SCISSOR_TEST, scissor);
        enable(GL_STENCIL_TEST, stencil);
        enable(GL_DEPTH_TEST, depth);
        enable(GL_CULL_FACE, cull);
        // Unit 0 gets its texture back while it is active; switching to the saved unit first could
        // put the texture on the wrong one.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glUseProgram(static_cast<GLuint>(program));
    }
};

}  // namespace

// Zero means "not created yet" to prepare and draw. With the size at 0 the next upload allocates
// storage anew, and clearing failed_ gives the new context its own try at the shaders.
void CameraPreview::contextLost() {
    program_ = 0;
    texture_ = 0;
    texW_ = texH_ = 0;
    uploaded_ = 0;
    failed_ = false;
}

// Builds the program once per context. A failure is remembered, so the shaders are not compiled
// and the error is not printed again on every frame.
bool CameraPreview::prepare() {
    if (program_) return true;
    if (failed_) return false;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        failed_ = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks a shader for deletion while it is attached, so the program keeps both until it
    // is deleted itself.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "coloring: the camera preview's program does not link\n");
        glDeleteProgram(program);
        failed_ = true;
        return false;
    }
    program_ = program;
    position_ = glGetAttribLocation(program_, "a_position");
    texCoord_ = glGetAttribLocation(program_, "a_texCoord");
    sampler_ = glGetUniformLocation(program_, "u_texture");
    return true;
}

void CameraPreview::draw(const CameraFrame& frame, unsigned framebuffer, int surfaceW, int surfaceH, float left, float top, float width,
                         float height, float u0, float v0, float u1, float v1) {
    // Leaves before any GL call when there is nothing to show, and keeps the divisions by the
    // surface size below from meeting a zero.
    if (frame.empty() || surfaceW <= 0 || surfaceH <= 0 || width <= 0 || height <= 0) return;
    SavedState saved;
    // Attribute locations are known only once the program exists; save
    // after linking (linking touches none of the saved state).
    if (!prepare()) return;
    saved.save(static_cast<GLuint>(position_), static_cast<GLuint>(texCoord_));

    glActiveTexture(GL_TEXTURE0);
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Plain GL ES 2.0 samples a texture whose sides are not powers of two only with clamped
        // edges and no mipmap filter; a 640 x 480 picture under the default settings would come
        // out black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (uploaded_ != frame.serial) {
        // The rows are packed without padding. Under an alignment of 8, a picture 641 pixels wide
        // has rows of 2564 bytes, but GL would step 2568.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Storage is allocated only when the size changes; a picture of the same size overwrites
        // the existing texels.
        if (texW_ != frame.width || texH_ != frame.height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.width, frame.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         frame.rgba.data());
            texW_ = frame.width;
            texH_ = frame.height;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            frame.rgba.data());
        }
        uploaded_ = frame.serial;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, surfaceW, surfaceH);
    // A scissor box, stencil test or colour mask left by the renderer would cut or tint the
    // picture. With culling off, the winding of the quad does not matter.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(program_);
    glUniform1i(sampler_, 0);

    // Clip space: x right, y up. The picture's rows are top-down, so v
    // grows downwards as the screen's y does.
    const float x0 = left / surfaceW * 2 - 1, x1 = (left + width) / surfaceW * 2 - 1;
    // On an 800 x 600 surface, left 200, top 0, width 400 and height 300 give x from -0.5 to 0.5
    // and y from 1 down to 0.
    const float y0 = 1 - top / surfaceH * 2, y1 = 1 - (top + height) / surfaceH * 2;
    // Top-left, top-right, bottom-left, bottom-right: the strip makes two triangles of them.
    // texCoords must keep the same order; passing u0 greater than u1 mirrors the picture.
    const GLfloat positions[] = {x0, y0, x1, y0, x0, y1, x1, y1};
    const GLfloat texCoords[] = {u0, v0, u1, v0, u0, v1, u1, v1};
    // With buffer 0 bound, the pointers below are addresses in client memory. GL reads them during
    // glDrawArrays, so both arrays must live until that call.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(static_cast<GLuint>(position_), 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(static_cast<GLuint>(texCoord_), 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glEnableVertexAttribArray(static_cast<GLuint>(position_));
    glEnableVertexAttribArray(static_cast<GLuint>(texCoord_));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    saved.restore();
}

}  // namespace host
