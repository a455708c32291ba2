// Loader for particle emitters: every emitter parameter by name.
#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

class ParticleSystemLoader : public NodeLoader {
public:
    ParticleSystemLoader();
    RefPtr<Node> createNode(LoadContext& context) override;
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override;
};

}  // namespace engine
