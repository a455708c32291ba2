// The engine's built-in programs by key, built on first use. GL thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

class ShaderCache {
public:
    // Texture times vertex colour: the default for sprites.
    static const char* const POSITION_TEXTURE_COLOR;
    // As above, but discards fragments whose alpha is not above u_alpha_value.
    static const char* const POSITION_TEXTURE_COLOR_ALPHA_TEST;
    // Vertex colour only.
    static const char* const POSITION_COLOR;
    // One uniform colour (u_color): solid rectangles and stencil quads.
    static const char* const POSITION_UCOLOR;

    static ShaderCache* getInstance();

    // Null for an unknown key (logged).
    GLProgram* get(const std::string& key);
    // Rebuilds every program after a lost context.
    void reloadAll();
    // Drops every program (tests, shutdown).
    void purge();

private:
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace engine
