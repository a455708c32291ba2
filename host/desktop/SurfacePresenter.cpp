// Off-screen app surface and its scaled present.
#include "host/desktop/SurfacePresenter.h"

#include <GLES2/gl2ext.h>

#include <cstring>

namespace host {
namespace {

// A soft sky blue around the picture: calm, and plainly not part of it.
constexpr GLfloat kBackground[4] = {0.80f, 0.90f, 0.97f, 1.f};

// Positions arrive in clip space, worked out by compose, so the shader transforms nothing.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
})";

// Alpha is fixed at 1, so whatever alpha the app left in its surface does not reach the window.
const char* const kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0); })";

// Returns 0 on failure, with the driver's log in the error text and the shader already deleted, so
// the caller has only successful shaders to free.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so an empty log still reads as an empty string.
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("presenter shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// What compose changes, read before and written back after.
struct SavedState {
    // The texture noted here is the one bound to unit 0, whichever unit was active, since unit 0
    // is the one compose draws with.
    GLint framebuffer, program, activeTexture, texture0, arrayBuffer;
    GLint viewport[4], scissorBox[4];
    GLboolean blend, scissor, depth, stencil, cull, colourMask[4];
    GLfloat clearColour[4];
    struct Attrib {
        GLint enabled, size, type, normalized, stride, buffer;
        void* pointer;
    } attribs[2];
    // Attribute arrays are set by index, not per program, so the presenter's two locations may be
    // ones the app's own drawing has set up.
    GLint attribIndex[2];

    // Both locations must be valid attribute indexes; compose turns back on negative ones before
    // it calls this. Saving is not free of effects: it leaves texture unit 0 active.
    void save(GLint position, GLint texCoord) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The texture query answers for the active unit, so the active unit is noted first and
        // unit 0 selected before asking.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        depth = glIsEnabled(GL_DEPTH_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        attribIndex[0] = position;
        attribIndex[1] = texCoord;
        for (int i = 0; i < 2; ++i) {
            Attrib& a = attribs[i];
            const GLuint at = static_cast<GLuint>(attribIndex[i]);
            glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
            glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
            glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
            glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
            glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
            glGetVertexAttribiv(at, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
            glGetVertexAttribPointerv(at, GL_VERTEX_ATTRIB_ARRAY_POINTER, &a.pointer);
        }
    }

    // Expects unit 0 to be active still, as save and compose leave it. Several steps depend on
    // their order, because GL ties a call to whatever is bound at that moment.
    void restore() const {
        for (int i = 0; i < 2; ++i) {
            const Attrib& a = attribs[i];
            const GLuint at = static_cast<GLuint>(attribIndex[i]);
            // glVertexAttribPointer records the array buffer bound at the time of the call, so
            // each attribute's own buffer is bound first. The app's general binding can go back
            // only after the loop.
            glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(a.buffer));
            glVertexAttribPointer(at, a.size, static_cast<GLenum>(a.type), static_cast<GLboolean>(a.normalized),
                                  a.stride, a.pointer);
            if (a.enabled) glEnableVertexAttribArray(at);
            else glDisableVertexAttribArray(at);
        }
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // The texture goes back while unit 0 is still active, and only then the active unit; the
        // other way round it could land on the wrong unit.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glUseProgram(static_cast<GLuint>(program));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_SCISSOR_TEST, scissor);
        set(GL_DEPTH_TEST, depth);
        set(GL_STENCIL_TEST, stencil);
        set(GL_CULL_FACE, cull);
        glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }
};

}  // namespace

// Unless the names were abandoned first, this makes GL calls and needs the context that owns them
// to be current.
SurfacePresenter::~SurfacePresenter() { destroy(); }

// May be called again to change the size or to rebuild after abandon, since it starts by releasing
// what is there. After a false return, names made so far stay in the members until the next
// destroy or create.
bool SurfacePresenter::create(const SurfaceSize& surface, std::string& error) {
    destroy();
    surface_ = surface;
    // These three bindings are put back before the status is judged, so an incomplete surface
    // leaves them as found too.
    GLint savedFbo = 0, savedTexture = 0, savedRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFbo);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &savedRenderbuffer);

    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface.width, surface.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture does not have; without a
    // plain filter it would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 lets a texture whose sides are not powers of two, such as 540x720, be sampled
    // only with clamped edges, unless an extension allows more.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // The engine clips with the stencil: a packed depth-stencil buffer where
    // there is one, else depth and stencil apart.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions && std::strstr(extensions, "GL_OES_packed_depth_stencil")) {
        // One buffer serves both attachment points. The separate stencil name stays 0 from
        // destroy, so nothing is deleted twice later.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, surface.width, surface.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, surface.width, surface.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        // Without the packed format the stencil needs storage of its own, the same size as the
        // other attachments.
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, surface.width, surface.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    // Read while the new frame buffer is still bound; the result is judged further down, after the
    // bindings are back.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The first frame must not show what the memory held before.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(savedRenderbuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFbo));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the app's off-screen surface is incomplete (status " + std::to_string(status) + ")";
        return false;
    }

    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    // The fragment shader is compiled only if the vertex shader was, so the error text keeps the
    // first failure.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion and lives as long as the program, so deleting
    // the program later frees both.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = "the presenter's program did not link";
        return false;
    }
    // Locations are fixed by linking, so they are asked for only now. A missing attribute gives
    // -1, which compose tests for.
    positionAttrib_ = glGetAttribLocation(program_, "a_position");
    texCoordAttrib_ = glGetAttribLocation(program_, "a_texCoord");
    return true;
}

// Forgets the names without a GL call. This is the way out when the context is gone: in a new
// context the old numbers could belong to other objects, and destroy would delete those.
void SurfacePresenter::abandon() {
    fbo_ = colour_ = depthStencil_ = stencil_ = program_ = 0;
}

// Ends by zeroing the names, so a second call, or one after abandon, deletes nothing.
void SurfacePresenter::destroy() {
    if (program_) glDeleteProgram(program_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    if (colour_) glDeleteTextures(1, &colour_);
    abandon();
}

// Sends the drawing that follows to the off-screen surface. The viewport is not touched, so the
// caller must have one that suits the surface's size.
void SurfacePresenter::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void SurfacePresenter::compose(int drawableWidth, int drawableHeight) const {
    // Before create or after abandon there is no program: the window is left alone, and nothing
    // has been saved that would need restoring.
    if (!program_ || positionAttrib_ < 0 || texCoordAttrib_ < 0) return;
    SavedState saved;
    // Must come before the first GL change below, or the app would get the presenter's values back
    // as its own.
    saved.save(positionAttrib_, texCoordAttrib_);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // The scissor and the colour mask also limit glClear, so both must be reset before the clear
    // or parts of the margins could keep old pixels. The other tests would affect the quad.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    glClear(GL_COLOR_BUFFER_BIT);

    // The fit rectangle in clip space (GL's y grows upwards).
    const FitRect r = fitInside(surface_, drawableWidth, drawableHeight);
    // Pixels 0 to the drawable's width map to -1 to 1. For a 540x720 picture at x 370 in a
    // 1280x720 drawable, left is 740/1280 - 1 = -0.42 and right is 0.42, while top and bottom are
    // 1 and -1.
    const float left = 2.f * r.x / drawableWidth - 1.f;
    const float right = 2.f * (r.x + r.width) / drawableWidth - 1.f;
    const float top = 1.f - 2.f * r.y / drawableHeight;
    const float bottom = 1.f - 2.f * (r.y + r.height) / drawableHeight;
    // The strip runs bottom left, bottom right, top left, top right. Texture row 0 is the bottom
    // of what GL drew, so v 0 goes with the bottom corners and the picture stays upright.
    const GLfloat positions[] = {left, bottom, right, bottom, left, top, right, top};
    const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};

    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // With no buffer bound, the pointers below are taken as addresses of the local arrays; with
    // one bound they would be read as offsets into it. The arrays only have to last until the draw
    // call returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttrib_));
    glEnableVertexAttribArray(static_cast<GLuint>(texCoordAttrib_));
    glVertexAttribPointer(static_cast<GLuint>(positionAttrib_), 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(static_cast<GLuint>(texCoordAttrib_), 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // The app can go on drawing as if nothing had happened: its frame buffer, program and
    // attribute arrays are current again.
    saved.restore();
}

}  // namespace host
