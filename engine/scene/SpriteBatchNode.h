// Draws all its sprites (children of one texture, and their sprite children)
// with a single draw call. The children do not draw themselves: the batch
// collects their quads, transformed into its own space, in drawing order.
#pragma once

#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
public:
    static constexpr size_t DEFAULT_CAPACITY = 29;

    // Null when the file does not load.
    static RefPtr<SpriteBatchNode> create(const std::string& file, size_t capacity = DEFAULT_CAPACITY);
    static RefPtr<SpriteBatchNode> createWithTexture(Texture2D* texture, size_t capacity = DEFAULT_CAPACITY);

    SpriteBatchNode();
    ~SpriteBatchNode() override;
    // capacity is a first reservation; the batch grows past it.
    bool initWithTexture(Texture2D* texture, size_t capacity);

    // Only sprites of the batch's texture are taken (others are logged and
    // refused).
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        markChanged();
    }
    const BlendFunc& getBlendFunc() const { return blend_; }
    size_t getCapacity() const { return capacity_; }

    void visit() override;
    void draw() override;

private:
    void collect(Node* node, const AffineTransform& toBatch);

    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    size_t capacity_ = DEFAULT_CAPACITY;
    QuadBatch quads_;
};

}  // namespace engine
