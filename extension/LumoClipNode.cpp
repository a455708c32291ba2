/*
 * Clips children by the pixels another child draws. visit() draws the children with negative z,
 * opens a stencil level, draws the mask into it and then draws the remaining children against it.
 * While the mask is drawn, AlphaTestShaders swaps shaders in its subtree, and its destructor puts
 * them back before any clipped child is visited.
 */
#include "LumoClipNode.h"

#include <utility>
#include <vector>

#include "LumoStencil.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Sprite.h"

using engine::Node;
using engine::RefPtr;

namespace {

// Switches every node of the subtree that draws with the default textured
// shader to the alpha-test one, and back when it goes.
class AlphaTestShaders {
public:
    AlphaTestShaders(Node* root, float threshold) {
        engine::ShaderCache* shaders = engine::ShaderCache::getInstance();
        textured_ = shaders->get(engine::ShaderCache::POSITION_TEXTURE_COLOR);
        alphaTest_ = shaders->get(engine::ShaderCache::POSITION_TEXTURE_COLOR_ALPHA_TEST);
        // Without the alpha-test program nothing is collected: the mask draws with the shaders it
        // has and the destructor has nothing to undo.
        if (!alphaTest_) return;
        alphaTest_->setUniformAlphaThreshold(threshold);
        collect(root);
        for (auto& entry : switched_) entry.first->setShaderProgram(alphaTest_);
    }
    ~AlphaTestShaders() {
        // The stored program is null for a sprite that had none of its own; handing null back
        // returns it to that state.
        for (auto& entry : switched_) entry.first->setShaderProgram(entry.second.get());
    }
    AlphaTestShaders(const AlphaTestShaders&) = delete;
    AlphaTestShaders& operator=(const AlphaTestShaders&) = delete;

private:
    void collect(Node* node) {
        engine::GLProgram* program = node->getShaderProgram();
        // A sprite without a shader of its own draws with the default one.
        const bool usesDefault = program ? program == textured_ : dynamic_cast<engine::Sprite*>(node) != nullptr;
        // Retained, so a node removed while the mask is visited can still be restored.
        if (usesDefault) switched_.emplace_back(RefPtr<Node>(node), RefPtr<engine::GLProgram>(program));
        for (const auto& child : node->getChildren()) collect(child.get());
    }

    engine::GLProgram* textured_ = nullptr;
    engine::GLProgram* alphaTest_ = nullptr;
    std::vector<std::pair<RefPtr<Node>, RefPtr<engine::GLProgram>>> switched_;
};

}  // namespace

RefPtr<LumoClipNode> LumoClipNode::create() {
    auto node = engine::makeRef<LumoClipNode>();
    return node->init() ? node : nullptr;
}

void LumoClipNode::visit() {
    if (!isVisible()) return;
    engine::ScopedMatrix keep(engine::MatrixMode::ModelView);
    transform();
    visitChildrenBelow();
    LumoStencil level;
    if (!level.begin()) return;
    // Copied: a child's visit may change the list.
    const std::vector<RefPtr<Node>> children = getChildren();
    size_t i = 0;
    while (i < children.size() && children[i]->getZOrder() < 0) ++i;
    // With z orders -2, 0, 0, 3 the loop stops at i = 1: that child is the mask, and those at 2
    // and 3 are clipped by it.
    if (i < children.size()) {
        Node* mask = children[i++].get();
        AlphaTestShaders shaders(mask, alphaThreshold_);
        mask->visit();
    }
    level.beforeChildren();
    for (; i < children.size(); ++i) children[i]->visit();
    level.end();
}
