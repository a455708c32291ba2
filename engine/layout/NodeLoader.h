// A node loader makes the node of one class named in layout files and sets
// its properties. The base loader makes a plain Node and knows the
// properties every node has; loaders of other classes derive from the loader
// of their base class, declare their own properties and handle them first.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/PropertyValue.h"
#include "engine/scene/Node.h"

namespace engine {

class LayoutDiagnostics;
class LayoutReader;
class Texture2D;

// Call-backs a menu item or control gets from the owner by selector name.
using SelectorCallback = std::function<void(Ref* sender)>;

// What a loader may use while it sets the properties of one node.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The size relative positions and sizes of this node are measured in.
    virtual Size parentSize() const = 0;
    // The node's properties as read (for properties that depend on others).
    virtual const NodeDescription& description() const = 0;
    // A picture through the file utilities and the texture cache; null
    // (reported) when it cannot be loaded.
    virtual RefPtr<Texture2D> loadPicture(const std::string& path, const std::string& property) = 0;
    // Asks the owner to resolve a selector named in the file; empty when
    // nobody answers.
    virtual SelectorCallback resolveMenuItemSelector(LayoutTarget target, Node* node, const std::string& name) = 0;
    virtual SelectorCallback resolveControlSelector(LayoutTarget target, Node* node, const std::string& name) = 0;
    // Reports a property the node could not take.
    virtual void reportProperty(const std::string& property, const std::string& message) = 0;
    // Reads a layout file named by a property as an embedded file (same
    // owner, the same guard against files that embed themselves), its
    // auto-play timeline running. Null (reported) when it cannot be read.
    virtual RefPtr<Node> readLayoutFile(const std::string& path, const std::string& property,
                                        const Size& parentSize) = 0;
};

class NodeLoader : public Ref {
public:
    NodeLoader();
    ~NodeLoader() override;

    // A new node of this loader's class; null when it cannot be made (the
    // reader then uses a plain node).
    virtual RefPtr<Node> createNode(LoadContext& context);
    // Sets one declared property. Derived loaders handle theirs and hand the
    // rest to their base.
    virtual void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context);
    // Called once all properties are set.
    virtual void onPropertiesSet(Node*, LoadContext&) {}

    // The declared property of that name, or null.
    const PropertyDef* findProperty(const std::string& name) const;
    const std::map<std::string, PropertyDef>& properties() const { return defs_; }

    // Whether timelines may change the displayed picture of these nodes.
    virtual bool animatesPicture() const { return false; }
    // Whether the node embeds another layout file ("file" property).
    virtual bool embedsFile() const { return false; }

protected:
    void declare(const std::string& name, PropertyType type, PropertyOrder order = PropertyOrder::Normal,
                 std::vector<std::string> choices = {});

private:
    std::map<std::string, PropertyDef> defs_;
};

// Blend factors by the names files use ("ONE_MINUS_SRC_ALPHA").
bool blendFactorFromName(const std::string& name, unsigned& factor);

}  // namespace engine
