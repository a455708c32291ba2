/*
 * Replaces two live scenes with two still pictures and animates those. onTransitionStart draws
 * each scene into its own window-sized target, puts both snapshot sprites into one tagged layer
 * and fades the outgoing one to nothing. When that fade ends, finish() completes the transition,
 * and onExit takes the layer away by its tag.
 */
#include "LumoTransition_CrossFade.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"

using engine::RefPtr;

namespace {

// Null when the target cannot be made. The caller creates both targets before it draws or releases
// a scene, so its fallback still has both scenes whole.
RefPtr<engine::RenderTexture> windowTarget(const engine::Size& win) {
    auto target = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) return nullptr;
    target->getSprite()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    target->getSprite()->setPosition(win.width / 2, win.height / 2);
    return target;
}

void drawInto(engine::RenderTexture* target, engine::Scene* scene) {
    // Cleared to full transparency, so areas the scene leaves undrawn stay see-through in the
    // snapshot; a null scene gives an empty one.
    target->beginWithClear(0, 0, 0, 0);
    if (scene) scene->visit();
    target->end();
}

}  // namespace

RefPtr<LumoTransition_CrossFade> LumoTransition_CrossFade::create(float duration, engine::Scene* scene) {
    auto transition = engine::makeRef<LumoTransition_CrossFade>();
    return transition->initWithDuration(duration, scene) ? transition : nullptr;
}

void LumoTransition_CrossFade::onTransitionStart() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    RefPtr<engine::RenderTexture> outTarget = windowTarget(win);
    RefPtr<engine::RenderTexture> inTarget = windowTarget(win);
    if (!outTarget || !inTarget) {
        // No off-screen target: the scenes are shown as they are.
        TransitionScene::onTransitionStart();
        return;
    }

    drawInto(outTarget.get(), outScene_.get());
    // The old scene leaves now, and what only it used goes with it, before
    // the new scene's textures are counted.
    releaseOutScene();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    drawInto(inTarget.get(), inScene_.get());

    // The sprites keep the snapshots' textures; the targets themselves go.
    RefPtr<engine::Sprite> inSnapshot(inTarget->getSprite());
    RefPtr<engine::Sprite> outSnapshot(outTarget->getSprite());
    inSnapshot->setBlendFunc(engine::BlendFunc::SUM);
    outSnapshot->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    inSnapshot->setOpacity(255);
    outSnapshot->setOpacity(255);

    auto layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    layer->addChild(inSnapshot);
    layer->addChild(outSnapshot);
    addChild(layer, 2, kLayerTag);

    // Only the outgoing snapshot changes opacity. The sequence holds finish() back until the fade
    // has taken the full duration_.
    outSnapshot->runAction(engine::Sequence::create({
        engine::FadeTo::create(duration_, 0),
        engine::CallFunc::create([this] { finish(); }),
    }));
}

void LumoTransition_CrossFade::onExit() {
    removeChildByTag(kLayerTag);
    TransitionScene::onExit();
}
