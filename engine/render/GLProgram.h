// A linked GLSL ES 1.00 program with the engine's fixed attribute locations
// (a_position 0, a_color 1, a_texCoord 2) and cached uniform locations.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class GLProgram : public Ref {
public:
    // Null (and a log line with the info log) when compiling or linking fails.
    static RefPtr<GLProgram> create(const std::string& vertexSource, const std::string& fragmentSource);

    GLProgram() = default;
    ~GLProgram() override;

    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Compiles again from the kept sources; the old GL name is abandoned (it
    // died with the lost context).
    bool reload();

    void use() const;
    GLuint program() const { return program_; }

    // -1 when the program has no such uniform. Cached per name.
    GLint uniformLocation(const std::string& name);

    // These call use() first.
    void setUniformMVP(const Mat4& mvp);
    void setUniformAlphaThreshold(float threshold);
    void setUniformColor(const Color4F& color);

private:
    bool build();

    GLuint program_ = 0;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
