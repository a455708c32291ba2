// Loader for system-font labels. The text and its style are taken together
// when the label is made, so it is rendered once.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

class LabelLoader : public NodeLoader {
public:
    LabelLoader();
    RefPtr<Node> createNode(LoadContext& context) override;
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override;
};

}  // namespace engine
