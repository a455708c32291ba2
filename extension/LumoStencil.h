// The framework's nested stencil level: what LumoClipLayer, LumoClipNode
// and LumoMaskSprite clip with. Eight levels nest (one stencil bit each);
// begin() refuses a ninth and its caller draws nothing clipped. The GL work
// and the exact save and restore of the stencil state are the engine's
// (engine/render/StencilLevel).
#pragma once

#include "engine/render/StencilLevel.h"

class LumoStencil : public engine::StencilLevel {
public:
    static constexpr int kMaxLevels = engine::StencilLevel::kMaxLevels;
    // The innermost level in use, -1 when none.
    static int getCurrentLayer() { return engine::StencilLevel::currentLayer(); }
};
