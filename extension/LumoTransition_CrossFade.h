// The framework's cross-fade: the outgoing scene is drawn once into a
// snapshot and released before the incoming one is drawn, so only the
// snapshot of the old scene stays in memory while the two fade.
#pragma once

#include "engine/director/TransitionScene.h"

class LumoTransition_CrossFade : public engine::TransitionScene {
public:
    static constexpr int kLayerTag = static_cast<int>(0xFADEFADE);

    // Null when the transition cannot be made (no scene, or the running one).
    static engine::RefPtr<LumoTransition_CrossFade> create(float duration, engine::Scene* scene);

    // Only the snapshots draw.
    void draw() override {}
    void onExit() override;

protected:
    void onTransitionStart() override;
};
