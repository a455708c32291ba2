// Compiling, linking and uniform handling of one GLSL ES program.
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

// Compiles a vertex and a fragment shader, links them with fixed attribute slots and keeps both
// sources so the program can be built again in a new context. The first build and a reload share
// build(), which on success leaves the program current with its sampler set. The uniform setters
// make the program current first, because glUniform calls act on whichever program is in use.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating NUL in this length, so 1 is an empty log and 0 is none.
    if (length <= 1) return "(no info log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        logDebug("GLProgram", "glCreateShader failed");
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logDebug("GLProgram", "%s shader does not compile: %s",
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

RefPtr<GLProgram> GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto program = makeRef<GLProgram>();
    if (!program->initWithSources(vertexSource, fragmentSource)) return nullptr;
    return program;
}

GLProgram::~GLProgram() { GLStateCache::deleteProgram(program_); }

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    return build();
}

bool GLProgram::reload() {
    program_ = 0;  // the old name belonged to the lost context
    return build();
}

bool GLProgram::build() {
    // Locations belong to one link result, so those of an earlier build cannot be kept.
    uniforms_.clear();
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_);
    // The fragment shader is not tried after a vertex failure, so on the error path only vs can
    // need deleting.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect at link time, so they must come before glLinkProgram.
    glBindAttribLocation(program, VERTEX_ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program, VERTEX_ATTRIB_COLOR, "a_color");
    glBindAttribLocation(program, VERTEX_ATTRIB_TEXCOORD, "a_texCoord");
    glLinkProgram(program);
    // Still attached, the shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logDebug("GLProgram", "program does not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // The forced re-bind matters after a reload: the new name may equal the
    // cached one from the lost context.
    GLStateCache::invalidate();
    GLStateCache::useProgram(program_);
    GLint sampler = uniformLocation("u_texture");
    // The value is a texture unit, not a texture name: 0 matches the GL_TEXTURE0 that
    // GLStateCache::bindTexture2D selects.
    if (sampler >= 0) glUniform1i(sampler, 0);
    ENGINE_CHECK_GL();
    return true;
}

void GLProgram::use() const { GLStateCache::useProgram(program_); }

GLint GLProgram::uniformLocation(const std::string& name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = program_ ? glGetUniformLocation(program_, name.c_str()) : -1;
    // A miss is stored as -1 too, so an absent uniform costs one GL query per build.
    uniforms_.emplace(name, location);
    return location;
}

void GLProgram::setUniformMVP(const Mat4& mvp) {
    use();
    GLint location = uniformLocation("u_MVPMatrix");
    // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so mvp.m must already be in column-major
    // order.
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, mvp.m);
}

void GLProgram::setUniformAlphaThreshold(float threshold) {
    use();
    GLint location = uniformLocation("u_alpha_value");
    if (location >= 0) glUniform1f(location, threshold);
}

void GLProgram::setUniformColor(const Color4F& color) {
    use();
    GLint location = uniformLocation("u_color");
    if (location >= 0) glUniform4f(location, color.r, color.g, color.b, color.a);
}

}  // namespace engine
