// Cross-fade between two scenes: when it starts, both scenes are drawn once
// into window-sized render textures; the incoming snapshot lies below, the
// outgoing one on top fades from opaque to transparent over the duration
// (driven by the scheduler), then the transition finishes.
#pragma once

#include "engine/director/TransitionScene.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

class TransitionCrossFade : public TransitionScene {
public:
    static constexpr int LAYER_TAG = static_cast<int>(0xFADEFADE);

    static RefPtr<TransitionCrossFade> create(float duration, Scene* scene);

    void draw() override {}
    void onExit() override;

    // The fading snapshot (null before the start or when no target could be
    // made); for tests.
    Sprite* getOutSnapshot() const { return outSnapshot_.get(); }

protected:
    void onTransitionStart() override;

private:
    void step(float dt);

    RefPtr<Sprite> outSnapshot_;
    float elapsed_ = 0.f;
};

}  // namespace engine
