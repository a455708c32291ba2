// Loaders for the engine's basic node classes: Layer, LayerColor, Sprite and
// the sub-file node. Each derives from the loader of its base class. Menus,
// labels and particle systems have loaders of their own files.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

class LayerLoader : public NodeLoader {
public:
    RefPtr<Node> createNode(LoadContext& context) override;
};

class LayerColorLoader : public LayerLoader {
public:
    LayerColorLoader();
    RefPtr<Node> createNode(LoadContext& context) override;
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override;
};

class SpriteLoader : public NodeLoader {
public:
    SpriteLoader();
    RefPtr<Node> createNode(LoadContext& context) override;
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override;
    bool animatesPicture() const override { return true; }
};

// A SubFileNode whose embedded file the reader adds as its child; the
// properties below are read by the reader itself.
class SubFileLoader : public NodeLoader {
public:
    SubFileLoader();
    RefPtr<Node> createNode(LoadContext& context) override;
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override;
    bool embedsFile() const override { return true; }
};

}  // namespace engine
