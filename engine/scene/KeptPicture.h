// The picture a node keeps of what it draws below its live children (see
// Node::setKeepsPictureBelowLive). A frame in which only live subtrees
// changed shows the kept picture with one opaque copy and draws the live
// children over it; the picture is made again in the first frame after the
// part below stopped changing, and while that part changes frame after
// frame it is drawn as it always is. A change that says where it lies
// (ScreenChanges::markWithin: a stroke's stamps) keeps the picture: only
// those pixels of it are drawn again, scissored, from the same clear colour
// and in the same order, then the frame shows the picture as when still.
//
// The picture holds the window's own pixels: it is drawn into a target of
// the window's size with the window's projection and the node's transform,
// starting from the director's clear colour, and copied back pixel for
// pixel with blending off, so a frame shows exactly what drawing the
// children would have given. It is used only while the director draws its
// frame (a picture of the scene drawn elsewhere, into a smaller target or
// for a test, draws the children), and only for a window of opaque pixels
// (the director's clear colour has full alpha).
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Node;

class KeptPicture {
public:
    // Draws `owner`'s children and own drawing, its transform applied
    // already; false when the owner should draw as usual (no live child, not
    // the director's frame).
    bool visit(Node& owner);

    // Frames shown from the picture, pictures made, and pictures brought up
    // to date by drawing only where the stage changed (tests, benchmarks).
    unsigned long shownFromPicture() const { return shown_; }
    unsigned long picturesMade() const { return made_; }
    unsigned long partRedraws() const { return redrawn_; }

    // The window pixels (origin bottom-left, whole pixels, a pixel of
    // filtering around) that a rectangle of `node`'s space covers: what a
    // change confined to that rectangle tells ScreenChanges::markWithin.
    static Rect windowPixelsOf(const Node& node, const Rect& local);

private:
    // Everything drawn before the child at `split`.
    static void drawBelow(Node& owner, size_t split);
    // Draws the part below again within those window pixels only.
    void redrawWithin(Node& owner, size_t split, const Rect& pixels);
    bool ensureTarget(int width, int height);
    void show();

    RefPtr<RenderTexture> target_;
    RefPtr<Sprite> copy_;
    bool kept_ = false;
    uint64_t keptStage_ = 0;  // the stage generation the picture shows
    bool drewBefore_ = false;
    uint64_t lastStage_ = 0;  // the stage generation at the last frame drawn
    unsigned long shown_ = 0;
    unsigned long made_ = 0;
    unsigned long redrawn_ = 0;
};

}  // namespace engine
