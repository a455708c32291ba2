// Runs parsed script commands against a session at the fixed 1/60 s step.
#pragma once

#include <string>
#include <vector>

#include "host/desktop/HostSession.h"
#include "host/desktop/ScriptParser.h"

namespace host {

constexpr float kScriptFrameSeconds = 1.0f / 60.0f;

struct ScriptResult {
    bool ok = true;
    int line = 0;          // the command that failed
    std::string message;
};

// Stops at `quit`, at the end of the commands, at the first command that
// fails (a screenshot that cannot be written, a context that cannot be made)
// or when the window is closed.
ScriptResult runScript(const std::vector<ScriptCommand>& commands, HostSession& session, GlSurface& surface);

}  // namespace host
