// TransitionCrossFade: snapshots and the fade.
#include "engine/director/TransitionCrossFade.h"

#include "engine/director/Director.h"

namespace engine {

// Crossfades by drawing each scene once into a texture, stacking the two sprites in a tagged layer
// and letting a per-frame timer drive the upper one's opacity. The timer callback reads the sprite
// kept in outSnapshot_, so that is set before the timer is scheduled. When the fade is complete
// control passes to the inherited finish(), and onExit() takes the layer down before the base
// class ends the scenes' lifecycle.
RefPtr<TransitionCrossFade> TransitionCrossFade::create(float duration, Scene* scene) {
    auto t = makeRef<TransitionCrossFade>();
    return t->initWithDuration(duration, scene) ? t : nullptr;
}

namespace {

RefPtr<RenderTexture> snapshot(Scene* scene, const Size& win) {
    auto rt = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!rt) return nullptr;
    rt->setPosition(win.width * 0.5f, win.height * 0.5f);
    rt->beginWithClear(0, 0, 0, 0);
    // With no scene the texture keeps its transparent clear, so the fade starts from nothing.
    if (scene) scene->visit();
    rt->end();
    return rt;
}

}  // namespace

void TransitionCrossFade::onTransitionStart() {
    Size win = Director::getInstance()->getWinSize();
    RefPtr<RenderTexture> out = snapshot(outScene_.get(), win);
    RefPtr<RenderTexture> in = snapshot(inScene_.get(), win);
    if (!out || !in) {
        // No off-screen target: show the scenes as they are for the duration.
        TransitionScene::onTransitionStart();
        return;
    }
    auto layer = Node::create();
    in->getSprite()->setPosition(win.width * 0.5f, win.height * 0.5f);
    out->getSprite()->setPosition(win.width * 0.5f, win.height * 0.5f);
    // The sprites keep their textures; the render-texture nodes can go.
    layer->addChild(in->getSprite());
    layer->addChild(out->getSprite());
    outSnapshot_ = out->getSprite();
    addChild(layer, 2, LAYER_TAG);
    elapsed_ = 0.f;
    schedule([this](float dt) { step(dt); }, "crossfade.step", 0.f);
}

void TransitionCrossFade::step(float dt) {
    elapsed_ += dt;
    // A zero duration counts as complete on the first step, which also avoids dividing by zero.
    float t = duration_ > 0.f ? elapsed_ / duration_ : 1.f;
    if (t > 1.f) t = 1.f;
    // Adding 0.5 rounds to the nearest step: 0.5 s into a 2 s fade, t is 0.25 and 191.75 becomes
    // 191.
    outSnapshot_->setOpacity(static_cast<uint8_t>(255.f * (1.f - t) + 0.5f));
    if (t >= 1.f) {
        unschedule("crossfade.step");
        finish();
    }
}

void TransitionCrossFade::onExit() {
    removeChildByTag(LAYER_TAG);
    outSnapshot_.reset();
    TransitionScene::onExit();
}

}  // namespace engine
