// TransitionScene: the lifecycle choreography shared by every transition.
#include "engine/director/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

// Runs two scenes side by side under a third one that the director treats as the running scene.
// onEnter() starts the incoming scene and calls onTransitionStart(), whose timer leads to
// finish(); that schedules setNewScene(), which asks the director to swap this scene for the
// incoming one. The swap brings onExit(), where the outgoing scene is stopped and the incoming one
// is told the transition is over.
RefPtr<TransitionScene> TransitionScene::create(float duration, Scene* scene) {
    auto t = makeRef<TransitionScene>();
    return t->initWithDuration(duration, scene) ? t : nullptr;
}

TransitionScene::TransitionScene() = default;
TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    Director* d = Director::getInstance();
    if (!scene || scene == d->getRunningScene()) {
        logDebug("Transition", "initWithDuration: %s", scene ? "the scene is already running" : "null scene");
        return false;
    }
    if (!Scene::init()) return false;
    // Negative and NaN durations both fail the comparison and become 0.
    duration_ = duration > 0.f ? duration : 0.f;
    inScene_ = scene;
    outScene_ = d->getRunningScene();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Kept now because onExit() and cleanup() come with a later scene change, when the director's
    // setting may differ.
    cleanupOutScene_ = Director::getInstance()->isSendCleanupToScene();
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    onTransitionStart();
}

void TransitionScene::onTransitionStart() {
    scheduleOnce([this](float) { finish(); }, "transition.finish", duration_);
}

void TransitionScene::finish() {
    // A second call would otherwise schedule the swap again.
    if (finished_) return;
    finished_ = true;
    inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
    // Not now: finish() usually runs inside the scheduler or a draw.
    scheduleOnce([this](float) { setNewScene(); }, "transition.newScene", 0.f);
}

void TransitionScene::setNewScene() {
    unschedule("transition.newScene");
    Director* d = Director::getInstance();
    // Another scene may have taken over during the frame of waiting; it is then left running.
    if (d->getRunningScene() == this) d->replaceScene(inScene_.get());
}

void TransitionScene::releaseOutScene() {
    if (!outScene_) return;
    // The local reference keeps the scene alive through its own callbacks, while the cleared
    // member makes a nested call return at once.
    RefPtr<Scene> out = outScene_;
    outScene_.reset();
    if (out->isRunning()) out->onExit();
    if (cleanupOutScene_) out->cleanup();
}

void TransitionScene::draw() {
    // The scene visited second is drawn over the first.
    Scene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    Scene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    if (first) first->visit();
    if (second) second->visit();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // A scene that has already exited must not get a second onExit().
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // The outgoing scene is off the stage; input may reach the new one now.
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_ && outScene_) outScene_->cleanup();
}

}  // namespace engine
