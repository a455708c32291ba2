// The node a layout file has where it embeds another file: the embedded
// file's root is its child. Code that removes an embedded file's root can
// tell from this class that it should remove the sub-file node instead.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SubFileNode : public Node {
public:
    static RefPtr<SubFileNode> create() { return makeRef<SubFileNode>(); }

    // The file as named in the layout ("" until it is read).
    const std::string& getFile() const { return file_; }
    // The embedded root while it is still this node's child, else null.
    Node* getEmbeddedRoot() const;

    // The reader records what it embedded.
    void setEmbedded(const std::string& file, Node* root);

private:
    std::string file_;
    Node* embedded_ = nullptr;
};

}  // namespace engine
