// Sources of the built-in programs and their cache.
#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"

namespace engine {

// Holds the GLSL text of the built-in programs and hands them out by key. A lookup tries the map
// first, then searches the source table, builds the program, gives its uniforms their starting
// values and stores it. After a context loss the stored programs are rebuilt in place, while
// purging empties the map so that the next lookup builds afresh.
const char* const ShaderCache::POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const ShaderCache::POSITION_TEXTURE_COLOR_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest";
const char* const ShaderCache::POSITION_COLOR = "ShaderPositionColor";
const char* const ShaderCache::POSITION_UCOLOR = "ShaderPositionUColor";

namespace {

const char* const kTextureColorVS = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTextureColorFS = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Tests the texture's own alpha before the vertex colour is applied, so fading a sprite through
// its vertices does not change which fragments are discarded.
const char* const kAlphaTestFS = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alpha_value) discard;
    gl_FragColor = texColor * v_color;
}
)";

const char* const kColorVS = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
}
)";

const char* const kColorFS = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Reads no a_color, so colours stored in the vertices have no effect on what this program draws.
const char* const kUColorVS = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
void main() {
    gl_Position = u_MVPMatrix * a_position;
}
)";

const char* const kUColorFS = R"(
precision mediump float;
uniform vec4 u_color;
void main() {
    gl_FragColor = u_color;
}
)";

struct Source {
    const char* key;
    const char* vs;
    const char* fs;
};

const Source kSources[] = {
    {ShaderCache::POSITION_TEXTURE_COLOR, kTextureColorVS, kTextureColorFS},
    {ShaderCache::POSITION_TEXTURE_COLOR_ALPHA_TEST, kTextureColorVS, kAlphaTestFS},
    {ShaderCache::POSITION_COLOR, kColorVS, kColorFS},
    {ShaderCache::POSITION_UCOLOR, kUColorVS, kUColorFS},
};

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache instance;
    return &instance;
}

GLProgram* ShaderCache::get(const std::string& key) {
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second.get();
    for (const Source& s : kSources) {
        if (key != s.key) continue;
        RefPtr<GLProgram> program = GLProgram::create(s.vs, s.fs);
        // A failed build is not stored, so the next request for the key tries again.
        if (!program) {
            logDebug("ShaderCache", "built-in program %s failed to build", s.key);
            return nullptr;
        }
        if (key == POSITION_TEXTURE_COLOR_ALPHA_TEST) program->setUniformAlphaThreshold(0.f);
        // GL starts uniforms at zero, which would draw transparent black until a caller set a
        // colour.
        if (key == POSITION_UCOLOR) program->setUniformColor(Color4F(1, 1, 1, 1));
        // The map keeps the owning reference; callers get a plain pointer and must not count on it
        // after purge().
        GLProgram* raw = program.get();
        programs_[key] = program;
        return raw;
    }
    logDebug("ShaderCache", "unknown program key %s", key.c_str());
    return nullptr;
}

void ShaderCache::reloadAll() {
    for (auto& entry : programs_) {
        if (!entry.second->reload()) logDebug("ShaderCache", "reloading %s failed", entry.first.c_str());
        // Linking a program resets its uniforms, so the threshold is written again; at 0 only
        // fully transparent texels are discarded.
        if (entry.first == POSITION_TEXTURE_COLOR_ALPHA_TEST) entry.second->setUniformAlphaThreshold(0.f);
    }
}

void ShaderCache::purge() { programs_.clear(); }

}  // namespace engine
