// What a layout file asks of the code that reads it. The owner handed to the
// reader answers when it implements these interfaces; a reader may also be
// given an extra assigner and resolver, asked when the owner does not
// answer. Targets are the owner or the file's root node, as the file says.
#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/layout/NodeLoader.h"

namespace engine {

class Node;

class LayoutMemberAssigner {
public:
    virtual ~LayoutMemberAssigner() = default;
    // A node's member-variable name (the file's "member" text), once the
    // node is read. True when the name was taken care of.
    virtual bool assignMemberVariable(Ref* target, const std::string& name, Node* node) = 0;
};

// Every question has an answer of "none" by default.
class LayoutSelectorResolver {
public:
    virtual ~LayoutSelectorResolver() = default;
    // A menu item's selector name; an empty answer leaves the item without
    // a call-back.
    virtual SelectorCallback resolveMenuItemSelector(Ref* target, Node* node, const std::string& name);
    virtual SelectorCallback resolveControlSelector(Ref* target, Node* node, const std::string& name);
    // A callback keyframe's text, asked once when the file is read. The
    // action answered is run (a fresh copy each time) when the keyframe is
    // reached; null makes the keyframe do nothing.
    virtual RefPtr<Action> resolveCallbackSelector(Ref* target, const std::string& name);
};

// Told about every node once its properties are set (before its children
// are read).
class LayoutNodeListener {
public:
    virtual ~LayoutNodeListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
