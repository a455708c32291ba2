// Drawing a batch of quads from client memory with a shared index pattern.
#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>

#include "engine/render/GLProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// bl, br, tl / br, tr, tl for every quad; built once for the largest draw.
const std::vector<uint16_t>& quadIndices() {
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> v(QuadBatch::MAX_QUADS_PER_DRAW * 6);
        for (size_t q = 0; q < QuadBatch::MAX_QUADS_PER_DRAW; ++q) {
            // The last quad's highest index is 16382 * 4 + 3 = 65531, which still fits 16 bits; a
            // limit above 16384 quads would wrap.
            const auto base = static_cast<uint16_t>(q * 4);
            uint16_t* i = &v[q * 6];
            // The offsets follow the member order of Quad (bl, br, tl, tr = 0 to 3), so quad 1
            // gives 4, 5, 6 and 5, 7, 6. Reordering those members would break the triangles.
            i[0] = base; i[1] = base + 1; i[2] = base + 2;
            i[3] = base + 1; i[4] = base + 3; i[5] = base + 2;
        }
        return v;
    }();
    return indices;
}

}  // namespace

void QuadBatch::draw(const Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Mat4& mvp) const {
    if (quads_.empty() || !program) return;
    program->setUniformMVP(mvp);
    GLStateCache::bindTexture2D(texture ? texture->name() : 0);
    GLStateCache::blendFunc(blend.src, blend.dst);
    GLStateCache::enableVertexAttribs(texture ? VERTEX_ATTRIB_FLAG_POS_COLOR_TEX
                                              : (VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_COLOR));
    // Client-side arrays survive a lost context with nothing to rebuild.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound, GL takes the pointers below as client memory addresses; with one bound
    // it would read them as offsets into that buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const auto* base = reinterpret_cast<const uint8_t*>(quads_.data());
    const GLsizei stride = sizeof(QuadVertex);
    const uint16_t* indices = quadIndices().data();
    // Each draw reuses the same indices from 0, so the vertex pointers move on instead: 20000
    // quads go out as 16383 and then 3617.
    for (size_t first = 0; first < quads_.size(); first += MAX_QUADS_PER_DRAW) {
        const size_t count = std::min(MAX_QUADS_PER_DRAW, quads_.size() - first);
        const uint8_t* chunk = base + first * sizeof(Quad);
        glVertexAttribPointer(VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              chunk + offsetof(QuadVertex, x));
        // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
        glVertexAttribPointer(VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              chunk + offsetof(QuadVertex, color));
        if (texture) {
            glVertexAttribPointer(VERTEX_ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                                  chunk + offsetof(QuadVertex, u));
        }
        GLStateCache::drawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, indices);
    }
    ENGINE_CHECK_GL();
}

}  // namespace engine
