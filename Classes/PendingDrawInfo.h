// One queued drawing operation of the colouring canvas: what kind of stroke,
// which segment (canvas coordinates) and how many stamps along it. Touch
// handlers only build these; the per-frame drain turns them into pixels.
#pragma once

#include "engine/base/Geometry.h"

// The kind of a stroke and of a queued operation.
enum PaintMode {
    PAINT_NONE = 0,
    PAINT_CRAYON = 1,
    PAINT_BRUSH = 2,
    PAINT_GLITTER = 3,
    PAINT_PATTERN = 4,
    PAINT_STICKER = 5,
    PAINT_ERASER = 6,
    PAINT_MAGIC = 7,
    PAINT_WIPE = 8,
};

struct PendingDrawInfo {
    PendingDrawInfo(int type, const engine::Vec2& from, const engine::Vec2& to, int count)
        : type(type), from(from), to(to), count(count) {}

    int type;
    engine::Vec2 from;
    engine::Vec2 to;
    int count;  // stamps along the segment, at least 1
};
