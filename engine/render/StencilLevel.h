// One level of nested stencil clipping. Each open level owns one bit of the
// 8-bit stencil buffer, so at most kMaxLevels nest; a level asked for beyond
// that is refused and its caller draws nothing clipped. Use:
//
//   StencilLevel level;
//   if (level.begin()) {
//       ...draw the shape (StencilLevel::drawRect, or any drawing: it only
//          sets this level's bit, the colour buffer is left alone)...
//       level.beforeChildren();
//       ...draw the clipped content: it shows only where this level and
//          every enclosing one were drawn...
//       level.end();
//   }
//
// end() (or the destructor) puts back exactly the stencil state and depth
// write mask that begin() found. GL thread only; the level count is
// process-wide.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/GL.h"
#include "engine/render/StencilState.h"

namespace engine {

class StencilLevel {
public:
    static constexpr int kMaxLevels = 8;

    // The innermost open level, -1 when none is open.
    static int currentLayer();
    // Tests that abandon levels (and a new GL context) start again at -1.
    static void resetLayers();
    // A solid rectangle (0, 0)-size in the current model-view, in no colour:
    // the usual shape of a level.
    static void drawRect(const Size& size);

    StencilLevel() = default;
    ~StencilLevel();
    StencilLevel(const StencilLevel&) = delete;
    StencilLevel& operator=(const StencilLevel&) = delete;

    // Opens the next level: clears its bit everywhere, then lets what is
    // drawn next set it without touching colour or depth. False (nothing
    // changed) when kMaxLevels are open already.
    bool begin();
    // From now on drawing passes only where this level and those around it
    // are set; depth writes are back as they were.
    void beforeChildren();
    // Restores what begin() found and closes the level.
    void end();

    bool isActive() const { return active_; }
    int layer() const { return layer_; }
    GLuint bit() const { return bit_; }

private:
    int layer_ = -1;
    GLuint bit_ = 0;
    GLuint below_ = 0;
    GLuint bitAndBelow_ = 0;
    StencilState saved_;
    bool active_ = false;
};

// Drawing into an off-screen target from inside open levels: the target's
// stencil buffer holds none of their bits, so while this lives the stencil
// test is off and levels opened inside count from the first again. Puts the
// state and the level count back when it goes.
class OffscreenStencilScope {
public:
    OffscreenStencilScope();
    ~OffscreenStencilScope();
    OffscreenStencilScope(const OffscreenStencilScope&) = delete;
    OffscreenStencilScope& operator=(const OffscreenStencilScope&) = delete;

private:
    StencilState saved_;
    int savedLayer_ = -1;
};

}  // namespace engine
