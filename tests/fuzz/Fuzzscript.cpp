// The desktop host's script files: whatever parses holds only commands
// within the documented bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/desktop/ScriptParser.h"

// Aborts when either outcome of the parse breaks its promise: a rejected script must name a line
// counted from 1 and carry a non-empty message, an accepted one only commands whose numbers the
// host can use.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<host::ScriptCommand> commands;
    host::ScriptError error;
    if (!host::parseScript(std::string(reinterpret_cast<const char*>(data), size), commands, error)) {
        if (error.line < 1 || error.message.empty()) std::abort();
        for (unsigned char c : error.message) {
            if (c < 0x20 || c >= 0x7F) std::abort();  // shown escaped
        }
        return 0;
    }
    for (const host::ScriptCommand& c : commands) {
        // Written as a negated range so that a NaN time, for which both comparisons are false,
        // aborts too.
        if (c.id < 0 || !(c.seconds >= 0 && c.seconds <= host::kMaxScriptSeconds)) std::abort();
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.x2) || !std::isfinite(c.y2)) std::abort();
        host::framesForSeconds(c.seconds);
    }
    return 0;
}
