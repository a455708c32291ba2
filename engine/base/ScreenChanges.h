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
//
// A stage mark may say where it lies: a stroke that stamps into the page's
// paint changes only the window pixels over its stamps, and a kept picture
// then draws just those pixels again instead of the whole stage. Marks that
// say nothing count as the whole window.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {

class ScreenChanges {
public:
    // Something on the stage may show differently. GL thread only.
    static void mark();
    // Something inside a subtree drawn live changed, and nothing else.
    static void markLive();
    // The stage changed within these window pixels (origin bottom-left)
    // and nowhere else.
    static void markWithin(const Rect& windowPixels);
    // A frame is due (input arrived) while nothing on the stage changed yet.
    static void markFrame();

    // Holds back the stage marks made while it lives: on its end they count
    // as one mark within the rectangle given to `within`, or as a whole
    // mark if none was given. For code that knows where its drawing lands
    // but not every node setter it calls on the way.
    class Held {
    public:
        Held();
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        // Every held mark lies inside `windowPixels` (called again, the
        // rectangles add up).
        void within(const Rect& windowPixels);

    private:
        Held* outer_;
        bool marked_ = false;
        bool bounded_ = false;
        Rect within_;
        friend class ScreenChanges;
    };

    // True when every stage mark since the stage generation `since` lies
    // inside `within` (empty when there was none); false when one may lie
    // anywhere, or `since` is older than the last frame drawn.
    static bool stageChangedOnlyWithin(uint64_t since, Rect& within);
    // Moves with every mark that counts.
    static uint64_t generation();
    // Moves with every mark that counts except the live ones.
    static uint64_t stageGeneration();

    // Set by the director around its drawing; the end of a frame's drawing
    // starts a new account of where the stage changes.
    static void setDrawing(bool on);

};

}  // namespace engine
