// A growable array of quads drawn with one glDrawElements (split only past
// the 16-bit index range). Sprites draw their single quad through it too.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Quad.h"

namespace engine {

class GLProgram;
class Texture2D;

class QuadBatch {
public:
    // Largest quad count one 16-bit indexed draw can address.
    static constexpr size_t MAX_QUADS_PER_DRAW = 16383;

    void reserve(size_t quads) { quads_.reserve(quads); }
    void clear() { quads_.clear(); }
    void add(const Quad& quad) { quads_.push_back(quad); }
    size_t size() const { return quads_.size(); }
    bool empty() const { return quads_.empty(); }
    std::vector<Quad>& quads() { return quads_; }
    const std::vector<Quad>& quads() const { return quads_; }

    // texture may be null for untextured programs. Sets the program's MVP,
    // binds the texture on unit 0, applies the blend function.
    void draw(const Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Mat4& mvp) const;

private:
    std::vector<Quad> quads_;
};

}  // namespace engine
