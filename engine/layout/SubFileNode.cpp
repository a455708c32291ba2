// Sub-file node.
#include "engine/layout/SubFileNode.h"

#include <algorithm>

namespace engine {

// Remembers which child came from the embedded file as a bare pointer and looks for it among the
// current children on each request, so a root removed since reads as null.
Node* SubFileNode::getEmbeddedRoot() const {
    if (!embedded_) return nullptr;
    const auto& children = getChildren();
    bool present = std::any_of(children.begin(), children.end(), [&](const RefPtr<Node>& c) { return c == embedded_; });
    return present ? embedded_ : nullptr;
}

void SubFileNode::setEmbedded(const std::string& file, Node* root) {
    file_ = file;
    embedded_ = root;
}

}  // namespace engine
