// Reads the scripted-run format of the desktop host: one command a line,
// `#` starts a comment. Pure text handling, so it is tested without GL.
#pragma once

#include <string>
#include <vector>

namespace host {

enum class ScriptOp {
    Wait,
    Down,
    Move,
    Up,
    Cancel,
    Drag,
    Back,
    Pause,
    Resume,
    LostContext,
    Screenshot,
    Answer,
    Resize,
    Fullscreen,
    Windowed,
    WindowShot,
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;          // 1-based line in the file, for messages
    int id = 0;            // finger id of touch commands; answer: the button
    float x = 0, y = 0;    // app surface pixels, top-left origin (drag: start; resize: window size)
    float x2 = 0, y2 = 0;  // drag: end
    double seconds = 0;    // wait, drag
    std::string path;      // screenshot, windowshot; answertext: the text typed
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Longest wait or drag a script may ask for; beyond it the number is taken
// for a typo rather than a run that never ends.
constexpr double kMaxScriptSeconds = 3600.0;

// Parses the whole text. Stops at the first bad line: `error` names the line
// and what is wrong, and the result is false.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, ScriptError& error);

// Reads and parses a file; an unreadable file is reported as line 0.
bool loadScript(const std::string& path, std::vector<ScriptCommand>& commands, ScriptError& error);

// Frames of the fixed 1/60 s step that cover `seconds` (rounded to nearest).
int framesForSeconds(double seconds);

}  // namespace host
