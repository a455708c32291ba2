// The plain node's loader: the properties every node has.
#include "engine/layout/NodeLoader.h"

#include "engine/render/GL.h"

namespace engine {

// Declares the properties common to all nodes and applies them to a node. The declarations give a
// name its type and order, and setProperty then reads the field of the value that fits that type.
// Both lists must agree: a name declared here without a branch in setProperty would be accepted
// but have no effect. Derived loaders add to the same table and end their own setProperty here.
NodeLoader::NodeLoader() {
    declare("position", PropertyType::Point);
    declare("contentSize", PropertyType::Size, PropertyOrder::Size);
    declare("anchorPoint", PropertyType::Fraction2);
    declare("ignoreAnchorPointForPosition", PropertyType::Bool);
    declare("scale", PropertyType::Scale);
    declare("rotation", PropertyType::Float);
    declare("opacity", PropertyType::Byte);
    declare("color", PropertyType::Color3);
    declare("cascadeOpacity", PropertyType::Bool);
    declare("cascadeColor", PropertyType::Bool);
    declare("visible", PropertyType::Bool);
    declare("tag", PropertyType::Int);
    declare("zOrder", PropertyType::Int);
}

NodeLoader::~NodeLoader() = default;

RefPtr<Node> NodeLoader::createNode(LoadContext&) { return Node::create(); }

void NodeLoader::declare(const std::string& name, PropertyType type, PropertyOrder order,
                         std::vector<std::string> choices) {
    PropertyDef def;
    def.name = name;
    def.type = type;
    def.order = order;
    def.choices = std::move(choices);
    // A second declaration of a name replaces the first. Base constructors run first, so a derived
    // loader can change an inherited property by declaring it again.
    defs_[name] = std::move(def);
}

// Entries are never erased, so the pointer stays good for as long as the loader lives.
const PropertyDef* NodeLoader::findProperty(const std::string& name) const {
    auto it = defs_.find(name);
    return it == defs_.end() ? nullptr : &it->second;
}

// The last stop for names that derived loaders pass on: one that matches no branch is ignored
// without a report.
void NodeLoader::setProperty(Node* node, const std::string& name, const PropertyValue& v, LoadContext& context) {
    if (name == "position") {
        node->setPosition(v.point(context.parentSize()));
    } else if (name == "contentSize") {
        node->setContentSize(v.size(context.parentSize()));
    } else if (name == "anchorPoint") {
        node->setAnchorPoint(Vec2(v.x, v.y));
    } else if (name == "ignoreAnchorPointForPosition") {
        node->ignoreAnchorPointForPosition(v.boolValue);
    } else if (name == "scale") {
        node->setScaleX(v.x);
        node->setScaleY(v.y);
    } else if (name == "rotation") {
        node->setRotation(v.floatValue);
    } else if (name == "opacity") {
        // The cast keeps only the low eight bits, so the value must already lie within 0..255: 256
        // would turn into 0.
        node->setOpacity(static_cast<uint8_t>(v.intValue));
    } else if (name == "color") {
        node->setColor(v.color3);
    } else if (name == "cascadeOpacity") {
        node->setCascadeOpacityEnabled(v.boolValue);
    } else if (name == "cascadeColor") {
        node->setCascadeColorEnabled(v.boolValue);
    } else if (name == "visible") {
        node->setVisible(v.boolValue);
    } else if (name == "tag") {
        node->setTag(v.intValue);
    } else if (name == "zOrder") {
        node->setZOrder(v.intValue);
    }
}

// Writes factor only on a match, so the caller's value survives an unknown name. The comparison is
// exact: "one" does not match "ONE".
bool blendFactorFromName(const std::string& name, unsigned& factor) {
    struct Factor {
        const char* name;
        unsigned value;
    };
    static const Factor kFactors[] = {
        {"ZERO", GL_ZERO},
        {"ONE", GL_ONE},
        {"SRC_COLOR", GL_SRC_COLOR},
        {"ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR},
        {"SRC_ALPHA", GL_SRC_ALPHA},
        {"ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
        {"DST_ALPHA", GL_DST_ALPHA},
        {"ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA},
        {"DST_COLOR", GL_DST_COLOR},
        {"ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
    };
    for (const Factor& f : kFactors) {
        if (name == f.name) {
            factor = f.value;
            return true;
        }
    }
    return false;
}

}  // namespace engine
