// The tools of the colouring scene's tool bar; also the list types of the
// palette strip above it.
#pragma once

enum ToolType {
    TOOL_CRAYON = 1,
    TOOL_BRUSH = 2,
    TOOL_GLITTER = 3,
    TOOL_PATTERN = 4,
    TOOL_STICKER = 5,
};

namespace tooltype {

constexpr int kFirst = TOOL_CRAYON;
constexpr int kLast = TOOL_STICKER;

inline bool isValid(int tool) { return tool >= kFirst && tool <= kLast; }

// The name sent with the "selectTool" event; empty for no tool.
inline const char* name(int tool) {
    switch (tool) {
        case TOOL_CRAYON: return "crayon";
        case TOOL_BRUSH: return "brush";
        case TOOL_GLITTER: return "glitter";
        case TOOL_PATTERN: return "pattern";
        case TOOL_STICKER: return "sticker";
        default: return "";
    }
}

}  // namespace tooltype
