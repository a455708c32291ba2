// The engine's node loaders.
#include "engine/layout/EngineNodeLoaders.h"

#include "engine/layout/SubFileNode.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Makes the basic scene nodes and routes their layout properties to the matching setters. A
// loader's constructor declares the property names and types its class accepts, createNode makes
// the bare node, and setProperty then applies one value at a time. Names that a loader does not
// handle go on to its base loader, down to NodeLoader. The sub-file loader differs: it declares
// its properties but applies none of them.
RefPtr<Node> LayerLoader::createNode(LoadContext& context) {
    RefPtr<Layer> layer = Layer::create();
    // The parent's size is the starting size; a failed create is passed on as null.
    if (layer) layer->setContentSize(context.parentSize());
    return layer;
}

LayerColorLoader::LayerColorLoader() { declare("blendFunc", PropertyType::Blend); }

RefPtr<Node> LayerColorLoader::createNode(LoadContext& context) {
    // Files describe an opaque black fill unless they say otherwise.
    Size s = context.parentSize();
    return LayerColor::create(Color4B(0, 0, 0, 255), s.width, s.height);
}

void LayerColorLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                   LoadContext& context) {
    auto* layer = dynamic_cast<LayerColor*>(node);
    // The cast gives null for a node of another class, and the property then goes to the base
    // loader.
    if (name == "blendFunc" && layer) {
        layer->setBlendFunc(value.blend);
        return;
    }
    LayerLoader::setProperty(node, name, value, context);
}

SpriteLoader::SpriteLoader() {
    declare("picture", PropertyType::Picture, PropertyOrder::First);
    declare("flipX", PropertyType::Bool);
    declare("flipY", PropertyType::Bool);
    declare("blendFunc", PropertyType::Blend);
}

RefPtr<Node> SpriteLoader::createNode(LoadContext&) { return Sprite::create(); }

void SpriteLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                               LoadContext& context) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) {
        NodeLoader::setProperty(node, name, value, context);
        return;
    }
    if (name == "picture") {
        RefPtr<Texture2D> texture = context.loadPicture(value.text, name);
        // The rect starts at the zero point and spans the whole texture, so the sprite shows all
        // of it. When the load gives null, the sprite keeps what it had.
        if (texture) sprite->setTexture(texture.get(), Rect(Vec2(), texture->getContentSize()));
    } else if (name == "flipX") {
        sprite->setFlipX(value.boolValue);
    } else if (name == "flipY") {
        sprite->setFlipY(value.boolValue);
    } else if (name == "blendFunc") {
        sprite->setBlendFunc(value.blend);
    } else {
        NodeLoader::setProperty(node, name, value, context);
    }
}

SubFileLoader::SubFileLoader() {
    declare("file", PropertyType::LayoutFile);
    declare("startFromVisible", PropertyType::Bool);
    declare("timelineName", PropertyType::String);
    declare("stretchFactor", PropertyType::Float);
}

RefPtr<Node> SubFileLoader::createNode(LoadContext&) { return SubFileNode::create(); }

void SubFileLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                LoadContext& context) {
    // Names declared in the constructor must be listed here too, or they would be handed to
    // NodeLoader::setProperty.
    if (name == "file" || name == "startFromVisible" || name == "timelineName" || name == "stretchFactor") return;
    NodeLoader::setProperty(node, name, value, context);
}

}  // namespace engine
