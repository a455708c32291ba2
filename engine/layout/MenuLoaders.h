// Loaders for menus and their picture buttons. A button's selector name is
// resolved by the owner into its call-back while the file is read.
#pragma once

#include "engine/layout/EngineNodeLoaders.h"

namespace engine {

class MenuLoader : public LayerLoader {
public:
    RefPtr<Node> createNode(LoadContext& context) override;
};

class MenuItemImageLoader : public NodeLoader {
public:
    MenuItemImageLoader();
    RefPtr<Node> createNode(LoadContext& context) override;
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override;
};

}  // namespace engine
