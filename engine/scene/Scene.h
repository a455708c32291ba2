// The root of what the director shows: a node the size of the window whose
// origin is its bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();

    Scene();
    bool init() override;
};

}  // namespace engine
