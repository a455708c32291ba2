// Stencil levels: one bit each, marked with GL_NEVER + GL_REPLACE so shapes
// never reach the colour buffer, tested with GL_EQUAL on every open bit.
#include "engine/render/StencilLevel.h"

#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"

namespace engine {

namespace {

int g_layer = -1;

void drawQuad(float x0, float y0, float x1, float y1, const Mat4& mvp) {
    GLProgram* program = ShaderCache::getInstance()->get(ShaderCache::POSITION_UCOLOR);
    if (!program) return;
    Quad q;
    q.bl.x = x0; q.bl.y = y0;
    q.br.x = x1; q.br.y = y0;
    q.tl.x = x0; q.tl.y = y1;
    q.tr.x = x1; q.tr.y = y1;
    QuadBatch batch;
    batch.add(q);
    program->setUniformColor(Color4F(1, 1, 1, 1));
    batch.draw(nullptr, program, BlendFunc::DISABLE, mvp);
}

}  // namespace

int StencilLevel::currentLayer() { return g_layer; }

void StencilLevel::resetLayers() { g_layer = -1; }

void StencilLevel::drawRect(const Size& size) { drawQuad(0, 0, size.width, size.height, MatrixStack::mvp()); }

StencilLevel::~StencilLevel() {
    if (active_) end();
}

bool StencilLevel::begin() {
    if (active_ || g_layer >= kMaxLevels - 1) return false;
    layer_ = ++g_layer;
    bit_ = 1u << layer_;
    below_ = bit_ - 1;
    bitAndBelow_ = bit_ | below_;
    saved_ = StencilState::capture();
    if (!saved_.enabled) glEnable(GL_STENCIL_TEST);
    glStencilMask(bit_);
    glDepthMask(GL_FALSE);
    // Clear this level's bit over the whole viewport...
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit_), bit_);
    glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    drawQuad(-1, -1, 1, 1, Mat4::identity());
    // ...then whatever is drawn sets it and is itself discarded.
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    active_ = true;
    return true;
}

void StencilLevel::beforeChildren() {
    if (!active_) return;
    glDepthMask(saved_.depthWriteMask);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bitAndBelow_), bitAndBelow_);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilLevel::end() {
    if (!active_) return;
    saved_.restore();
    g_layer = layer_ - 1;
    active_ = false;
}

OffscreenStencilScope::OffscreenStencilScope() : saved_(StencilState::capture()), savedLayer_(g_layer) {
    glDisable(GL_STENCIL_TEST);
    g_layer = -1;
}

OffscreenStencilScope::~OffscreenStencilScope() {
    saved_.restore();
    g_layer = savedLayer_;
}

}  // namespace engine
