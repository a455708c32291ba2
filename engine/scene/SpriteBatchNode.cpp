// SpriteBatchNode: quad collection and the single draw.
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Draws a tree of sprites that share one texture with a single draw call. visit does not visit the
// children; it applies the batch's transform and calls draw, which empties the quad list, lets
// collect walk the tree and submits the result. The children's own draw, program and blend
// function take no part.
RefPtr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, size_t capacity) {
    RefPtr<Texture2D> tex = TextureCache::getInstance()->addImage(file);
    return tex ? createWithTexture(tex.get(), capacity) : nullptr;
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto b = makeRef<SpriteBatchNode>();
    return b->initWithTexture(texture, capacity) ? b : nullptr;
}

SpriteBatchNode::SpriteBatchNode() = default;
SpriteBatchNode::~SpriteBatchNode() = default;

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture) {
        logDebug("SpriteBatchNode", "initWithTexture: null texture");
        return false;
    }
    texture_ = texture;
    capacity_ = capacity > 0 ? capacity : DEFAULT_CAPACITY;
    quads_.reserve(capacity_);
    // Sprites choose premultiplied or straight vertex colours by the same texture flag, so the
    // blend function matches the quads collected later.
    blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setShaderProgram(ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR));
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->getTexture() != texture_.get()) {
        logDebug("SpriteBatchNode", "addChild: only sprites of the batch's texture");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::visit() {
    if (!isVisible()) return;
    ScopedMatrix keep(MatrixMode::ModelView);
    transform();
    draw();
}

void SpriteBatchNode::collect(Node* node, const AffineTransform& toBatch) {
    // The same order as a visit: children below zero, the node, the rest.
    auto visitChildren = [&](bool below) {
        for (const auto& child : node->getChildren()) {
            // The first pass takes z order -1 and the second takes 0. Skipping a hidden child also
            // skips everything under it.
            if ((child->getZOrder() < 0) != below || !child->isVisible()) continue;
            // The child's own transform applies first, then its parent's: a child at (10, 0) under
            // a sprite at (100, 50), both unrotated and unscaled with zero anchors, starts at
            // (110, 50).
            collect(child.get(), child->nodeToParentTransform().concat(toBatch));
        }
    };
    visitChildren(true);
    auto* sprite = dynamic_cast<Sprite*>(node);
    // addChild checks direct children only, so deeper nodes are checked here. One that does not
    // match adds no quad, but its children are still walked.
    if (sprite && sprite->getTexture() == texture_.get()) {
        Quad q = sprite->getQuad();
        for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            Vec2 p = toBatch.apply(Vec2(v->x, v->y));
            v->x = p.x;
            v->y = p.y;
        }
        quads_.add(q);
    }
    visitChildren(false);
}

void SpriteBatchNode::draw() {
    quads_.clear();
    // Starts from identity because visit has already put the batch's own transform in the
    // model-view matrix; including it here would apply it twice.
    collect(this, AffineTransform::identity());
    GLProgram* program = getShaderProgram();
    if (!program) program = ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR);
    quads_.draw(texture_.get(), program, blend_, MatrixStack::mvp());
}

}  // namespace engine
