// Process-wide cache of the GL state the renderer changes most (program,
// texture on unit 0, blend function, enabled vertex attributes), so redundant
// GL calls are skipped, plus the draw-call counter. GL thread only.
#pragma once

#include "engine/render/GL.h"

namespace engine {

enum VertexAttribFlags : unsigned {
    VERTEX_ATTRIB_FLAG_NONE = 0,
    VERTEX_ATTRIB_FLAG_POSITION = 1u << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1u << 1,
    VERTEX_ATTRIB_FLAG_TEXCOORD = 1u << 2,
    VERTEX_ATTRIB_FLAG_POS_COLOR_TEX =
        VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR | VERTEX_ATTRIB_FLAG_TEXCOORD,
};

// Fixed attribute locations shared by every program.
enum VertexAttrib : GLuint {
    VERTEX_ATTRIB_POSITION = 0,
    VERTEX_ATTRIB_COLOR = 1,
    VERTEX_ATTRIB_TEXCOORD = 2,
};

class GLStateCache {
public:
    static void useProgram(GLuint program);
    // Binds on texture unit 0 (the only unit the engine uses).
    static void bindTexture2D(GLuint texture);
    // Deletes the texture and forgets it if it was bound.
    static void deleteTexture(GLuint texture);
    static void deleteProgram(GLuint program);
    // (GL_ONE, GL_ZERO) disables GL_BLEND; any other pair enables it.
    static void blendFunc(GLenum src, GLenum dst);
    static void enableVertexAttribs(unsigned flags);

    static void drawArrays(GLenum mode, GLint first, GLsizei count);
    static void drawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
    static unsigned drawCalls();
    static void resetDrawCalls();

    // Forgets everything cached (after a lost context, or when code outside
    // the cache changed GL state); the next call of each kind goes to GL.
    static void invalidate();
};

}  // namespace engine
