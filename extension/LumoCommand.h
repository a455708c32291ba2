// One command of the layout command language: a verb, its parameters and the
// node it is bound to. Layout files carry command strings in a node's member
// name and in timeline callback keyframes, e.g. "@onClick(menu) ; tag(a, b)".
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class LumoCommand : public engine::Ref {
public:
    // "name(p1, p2)" bound to the node: the name is the text before the first
    // "(", the parameters the text up to the first ")" after it, split at ","
    // and trimmed; anything after that ")" is ignored. Null without "(" and
    // a later ")".
    static engine::RefPtr<LumoCommand> createFromCommandText(const std::string& text, engine::Node* node);
    static engine::RefPtr<LumoCommand> create(const std::string& name, const std::vector<std::string>& parameters,
                                              engine::Node* node);

    // A leading "@" of the name is dropped.
    bool init(const std::string& name, const std::vector<std::string>& parameters, engine::Node* node);

    const std::string& getName() const { return name_; }
    const std::vector<std::string>& getParameters() const { return parameters_; }
    size_t getParameterCount() const { return parameters_.size(); }
    // The parameter at the index, or "" past the end.
    std::string getParameter(size_t index) const;
    // Not retained: the node owns whatever refers to the command.
    engine::Node* getNode() const { return node_; }

private:
    std::string name_;
    std::vector<std::string> parameters_;
    engine::Node* node_ = nullptr;
};
