// Whether anything that shows may have changed since the director last drew
// a frame. Everything that changes what a frame would show marks it: node
// setters (geometry, visibility, colour, opacity, children, pictures, blend
// functions), new pixels in a texture (an upload, a draw into a render
// target), input, finished background work, a scene switch, a new window
// size or GL context, the host drawing over the app's frame. The director
// draws a frame only when the mark moved since the last frame it drew, and
// otherwise leaves its target holding that frame. Whatever is unsure
// whether it changed the picture marks: a frame too many costs time, a
// frame too few shows a stale screen.
//
// Marks made while the director draws do not count: what changes during a
// frame's drawing (a label rendering its text late, a mask drawn through a
// render target) is on that frame already.
//
// A mark confined to a subtree drawn afresh in every frame (Node's "drawn
// live" flag) moves only the frame's generation; every other mark also
// moves the stage generation, which decides whether a picture kept of what
// is drawn below such subtrees still holds.
#pragma once

#include <cstdint>

namespace engine {

class ScreenChanges {
public:
    // Something on the stage may show differently. GL thread only.
    static void mark();
    // Something inside a subtree drawn live changed, and nothing else.
    static void markLive();
    // Moves with every mark that counts.
    static uint64_t generation();
    // Moves with every mark that counts except the live ones.
    static uint64_t stageGeneration();

    // Set by the director around its drawing.
    static void setDrawing(bool on);

};

}  // namespace engine
