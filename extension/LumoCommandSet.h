// The commands of one command string, in order, each retained while in the
// set.
#pragma once

#include <string>
#include <vector>

#include "LumoCommand.h"

class LumoCommandSet : public engine::Ref {
public:
    // A command string is: optional blanks, "@", then commands separated by
    // ";". Null when the trimmed text does not begin with "@" (it is not a
    // command string) or holds no command. Every piece that is no command is
    // appended, unchanged, to `errors` when given.
    static engine::RefPtr<LumoCommandSet> createFromLumoCommandText(const std::string& text,
                                                                   std::vector<std::string>* errors,
                                                                   engine::Node* node);
    static engine::RefPtr<LumoCommandSet> create() { return engine::makeRef<LumoCommandSet>(); }

    void add(LumoCommand* command);
    const std::vector<engine::RefPtr<LumoCommand>>& getCommands() const { return commands_; }
    size_t size() const { return commands_.size(); }

private:
    std::vector<engine::RefPtr<LumoCommand>> commands_;
};
