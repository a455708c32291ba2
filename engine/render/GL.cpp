// The debug-build GL error check behind ENGINE_CHECK_GL().
#include "engine/render/GL.h"

#include "engine/base/Log.h"

namespace engine {

int checkGLError(const char* file, int line) {
    int count = 0;
    // Bounded: a lost context can report errors forever.
    for (GLenum err = glGetError(); err != GL_NO_ERROR && count < 16; err = glGetError()) {
        logDebug("GL", "error 0x%04x at %s:%d", static_cast<unsigned>(err), file, line);
        ++count;
    }
    return count;
}

}  // namespace engine
