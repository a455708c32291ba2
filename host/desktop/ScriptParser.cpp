// Script parsing: tokenise each line, check the argument count and numbers.
#include "host/desktop/ScriptParser.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <fstream>
#include <sstream>

namespace host {
namespace {

// Coordinates beyond this are certainly typos (no window is that large).
constexpr double kMaxCoordinate = 1.0e6;

struct Syntax {
    const char* name;
    ScriptOp op;
    const char* arguments;  // one letter per argument: i id, c coordinate, s seconds, p path
};

const Syntax kSyntax[] = {
    {"wait", ScriptOp::Wait, "s"},
    {"down", ScriptOp::Down, "icc"},
    {"move", ScriptOp::Move, "icc"},
    {"up", ScriptOp::Up, "icc"},
    {"cancel", ScriptOp::Cancel, "i"},
    {"drag", ScriptOp::Drag, "iccccs"},
    {"back", ScriptOp::Back, ""},
    {"pause", ScriptOp::Pause, ""},
    {"resume", ScriptOp::Resume, ""},
    {"lostcontext", ScriptOp::LostContext, ""},
    {"screenshot", ScriptOp::Screenshot, "p"},
    {"answer", ScriptOp::Answer, "i"},
    {"answertext", ScriptOp::Answer, "ip"},
    // A window's own: its size in window units, full screen and back, and
    // a picture of the whole window, margins included.
    {"resize", ScriptOp::Resize, "cc"},
    {"fullscreen", ScriptOp::Fullscreen, ""},
    {"windowed", ScriptOp::Windowed, ""},
    {"windowshot", ScriptOp::WindowShot, "p"},
    {"quit", ScriptOp::Quit, ""},
};

// Splits on blanks; a word that starts with '#' begins a comment.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        if (word[0] == '#') break;
        words.push_back(word);
    }
    return words;
}

bool parseDouble(const std::string& text, double& value) {
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool parseId(const std::string& text, int& value) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno != 0 || v < 0 || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// A word of the file as a message shows it: control bytes and bytes past
// ASCII as \xNN, so a garbage line cannot reach the terminal raw.
std::string shown(const std::string& word) {
    std::string out;
    for (unsigned char c : word) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string badNumber(const char* what, const std::string& word) {
    return std::string("bad ") + what + " '" + shown(word) + "'";
}

// Fills one argument of `command`; `coordinate` counts the coordinates
// filled so far (drag has four).
bool parseArgument(char kind, const std::string& word, int& coordinate, ScriptCommand& command,
                   std::string& message) {
    double v = 0;
    switch (kind) {
    case 'i':
        if (!parseId(word, command.id)) {
            message = badNumber(command.op == ScriptOp::Answer ? "button" : "finger id", word);
            return false;
        }
        return true;
    case 'c': {
        if (!parseDouble(word, v) || std::fabs(v) > kMaxCoordinate) {
            message = badNumber("coordinate", word);
            return false;
        }
        float* slots[] = {&command.x, &command.y, &command.x2, &command.y2};
        *slots[coordinate++] = static_cast<float>(v);
        return true;
    }
    case 's':
        if (!parseDouble(word, v) || v < 0 || v > kMaxScriptSeconds) {
            message = badNumber("number of seconds", word);
            return false;
        }
        command.seconds = v;
        return true;
    default:
        command.path = word;
        return true;
    }
}

bool parseLine(const std::vector<std::string>& words, ScriptCommand& command, std::string& message) {
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax) {
        if (words[0] == s.name) syntax = &s;
    }
    if (!syntax) {
        message = "unknown command '" + shown(words[0]) + "'";
        return false;
    }
    const std::string arguments = syntax->arguments;
    if (words.size() - 1 != arguments.size()) {
        message = std::string("'") + syntax->name + "' takes " + std::to_string(arguments.size()) +
                  " argument" + (arguments.size() == 1 ? "" : "s") + ", got " +
                  std::to_string(words.size() - 1);
        return false;
    }
    command.op = syntax->op;
    int coordinate = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!parseArgument(arguments[i], words[i + 1], coordinate, command, message)) return false;
    }
    return true;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, ScriptError& error) {
    commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words = tokenize(line);
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = number;
        std::string message;
        if (!parseLine(words, command, message)) {
            error.line = number;
            error.message = message;
            commands.clear();
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptCommand>& commands, ScriptError& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A directory opens as a stream that reads nothing: an empty run.
        error.line = 0;
        error.message = "not a script file (a directory or a device)";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error.line = 0;
        error.message = "cannot read the script file";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseScript(text.str(), commands, error);
}

int framesForSeconds(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

}  // namespace host
