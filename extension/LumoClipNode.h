// A node whose first child with z >= 0 is a mask: the children after it are
// drawn only where the mask drew pixels whose alpha is above the threshold.
// Children with negative z are drawn unclipped, below everything.
#pragma once

#include "engine/scene/Node.h"

class LumoClipNode : public engine::Node {
public:
    static engine::RefPtr<LumoClipNode> create();

    // 0 (the default): every pixel the mask draws with any alpha counts.
    void setAlphaThreshold(float threshold) {
        alphaThreshold_ = threshold;
        markChanged();
    }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit() override;

private:
    float alphaThreshold_ = 0.f;
};
