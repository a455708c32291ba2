// The cached GL state. "Unknown" values force the next call through to GL.
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

// Forwards a state change to GL only when it differs from what one shared State last recorded.
// Draw calls always go through and are merely counted. Code that changes the same GL state
// directly must call invalidate() afterwards, or a later setter may skip a call that is needed.
constexpr GLuint kUnknownName = 0xFFFFFFFFu;
constexpr GLenum kUnknownEnum = 0xFFFFFFFFu;

struct State {
    GLuint program = kUnknownName;
    GLuint texture = kUnknownName;
    GLenum blendSrc = kUnknownEnum;
    GLenum blendDst = kUnknownEnum;
    // -1 is unknown and equals neither 0 nor 1, so the next blendFunc call has to set GL_BLEND.
    int blendEnabled = -1;
    unsigned attribs = 0;
    bool attribsKnown = false;
    bool activeUnitKnown = false;
    unsigned drawCalls = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void GLStateCache::useProgram(GLuint program) {
    State& s = state();
    if (s.program == program) return;
    s.program = program;
    glUseProgram(program);
}

void GLStateCache::bindTexture2D(GLuint texture) {
    State& s = state();
    // glBindTexture acts on the active unit, so the unit is settled before any bind.
    if (!s.activeUnitKnown) {
        glActiveTexture(GL_TEXTURE0);
        s.activeUnitKnown = true;
    }
    if (s.texture == texture) return;
    s.texture = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLStateCache::deleteTexture(GLuint texture) {
    if (texture == 0) return;
    State& s = state();
    // GL may hand out a deleted name again; a stale match would then skip binding the new texture.
    if (s.texture == texture) s.texture = kUnknownName;
    glDeleteTextures(1, &texture);
}

void GLStateCache::deleteProgram(GLuint program) {
    if (program == 0) return;
    State& s = state();
    if (s.program == program) s.program = kUnknownName;
    glDeleteProgram(program);
}

void GLStateCache::blendFunc(GLenum src, GLenum dst) {
    State& s = state();
    const bool enable = !(src == GL_ONE && dst == GL_ZERO);
    if (s.blendEnabled != static_cast<int>(enable)) {
        s.blendEnabled = enable;
        if (enable) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    // The factors stay cached while blending is off, so returning to the same pair needs only
    // glEnable.
    if (enable && (s.blendSrc != src || s.blendDst != dst)) {
        s.blendSrc = src;
        s.blendDst = dst;
        glBlendFunc(src, dst);
    }
}

void GLStateCache::enableVertexAttribs(unsigned flags) {
    State& s = state();
    static const struct { unsigned flag; GLuint index; } kAttribs[] = {
        {VERTEX_ATTRIB_FLAG_POSITION, VERTEX_ATTRIB_POSITION},
        {VERTEX_ATTRIB_FLAG_COLOR, VERTEX_ATTRIB_COLOR},
        {VERTEX_ATTRIB_FLAG_TEXCOORD, VERTEX_ATTRIB_TEXCOORD},
    };
    for (const auto& a : kAttribs) {
        const bool want = (flags & a.flag) != 0;
        const bool have = (s.attribs & a.flag) != 0;
        // Until attribsKnown is set, all three arrays are set explicitly. Later, going from flags
        // 7 to 3 makes one call, disabling the texcoord array.
        if (s.attribsKnown && want == have) continue;
        if (want) glEnableVertexAttribArray(a.index);
        else glDisableVertexAttribArray(a.index);
    }
    s.attribs = flags;
    s.attribsKnown = true;
}

void GLStateCache::drawArrays(GLenum mode, GLint first, GLsizei count) {
    ++state().drawCalls;
    glDrawArrays(mode, first, count);
}

void GLStateCache::drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++state().drawCalls;
    glDrawElements(mode, count, type, indices);
}

unsigned GLStateCache::drawCalls() { return state().drawCalls; }

void GLStateCache::resetDrawCalls() { state().drawCalls = 0; }

void GLStateCache::invalidate() {
    const unsigned calls = state().drawCalls;
    // The draw-call counter is a statistic, not GL state, so it survives the reset.
    state() = State();
    state().drawCalls = calls;
}

}  // namespace engine
