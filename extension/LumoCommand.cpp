/*
 * Parses one command text into a verb and its parameters and binds it to a node.
 */
#include "LumoCommand.h"

#include "common/strutil.h"

engine::RefPtr<LumoCommand> LumoCommand::createFromCommandText(const std::string& text, engine::Node* node) {
    const size_t open = text.find('(');
    if (open == std::string::npos) return nullptr;
    const size_t close = text.find(')', open + 1);
    if (close == std::string::npos) return nullptr;
    // For "tag(a, b) x", open is 3 and close is 8, so the four characters "a, b" are split and
    // trimmed to "a" and "b", and " x" is dropped.
    std::vector<std::string> parameters = strutil::split(text.substr(open + 1, close - open - 1), ",");
    for (std::string& parameter : parameters) parameter = strutil::trim(parameter);
    return create(strutil::trim(text.substr(0, open)), parameters, node);
}

engine::RefPtr<LumoCommand> LumoCommand::create(const std::string& name, const std::vector<std::string>& parameters,
                                                engine::Node* node) {
    auto command = engine::makeRef<LumoCommand>();
    return command->init(name, parameters, node) ? command : nullptr;
}

bool LumoCommand::init(const std::string& name, const std::vector<std::string>& parameters, engine::Node* node) {
    // createFromCommandText trims the name first, so blanks ahead of the "@" do not hide it.
    name_ = !name.empty() && name[0] == '@' ? name.substr(1) : name;
    parameters_ = parameters;
    node_ = node;
    return true;
}

std::string LumoCommand::getParameter(size_t index) const {
    return index < parameters_.size() ? parameters_[index] : std::string();
}
