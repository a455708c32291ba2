// The one include for OpenGL ES 2.0 and the debug-only error check.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine {
// Logs every pending glGetError with the call site (tag "GL"). Returns the
// number of errors found so tests can assert a clean GL state.
int checkGLError(const char* file, int line);
}  // namespace engine

#ifndef NDEBUG
#define ENGINE_CHECK_GL() ::engine::checkGLError(__FILE__, __LINE__)
#else
#define ENGINE_CHECK_GL() ((void)0)
#endif
