/*
 * Builds a command set from one string by cutting it at each ";" and parsing the pieces.
 */
#include "LumoCommandSet.h"

#include "common/strutil.h"

engine::RefPtr<LumoCommandSet> LumoCommandSet::createFromLumoCommandText(const std::string& text,
                                                                        std::vector<std::string>* errors,
                                                                        engine::Node* node) {
    const std::string trimmed = strutil::trim(text);
    if (trimmed.empty() || trimmed[0] != '@') return nullptr;
    auto set = create();
    for (const std::string& piece : strutil::split(trimmed.substr(1), ";")) {
        if (auto command = LumoCommand::createFromCommandText(piece, node)) set->add(command.get());
        else if (errors) errors->push_back(piece);
    }
    // For "@tag(a);stop" the set holds tag and errors gets "stop"; for "@stop" the result is null,
    // but errors is filled already.
    return set->size() ? set : nullptr;
}

void LumoCommandSet::add(LumoCommand* command) {
    if (command) commands_.emplace_back(command);
}
