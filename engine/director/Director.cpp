// Director: scene stack, sizes, projection and the frame.
#include "engine/director/Director.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ScreenChanges.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/PermissionService.h"
#include "engine/render/GL.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::resetForTesting() {
    if (!g_director) return;
    // Scenes leave the stage while the director still answers, so their
    // nodes unregister from dispatchers and the scheduler.
    g_director->endRunningScene();
    g_director->nextScene_.reset();
    g_director->sceneStack_.clear();
    AutoreleasePool::current().drain();
    Director* old = g_director;
    g_director = nullptr;
    delete old;
}

Director::Director() : scheduler_(makeRef<Scheduler>()), actionManager_(makeRef<ActionManager>()) {
    RefPtr<ActionManager> actions = actionManager_;
    scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions.get(),
                               Scheduler::SYSTEM_PRIORITY);
}

Director::~Director() = default;

// --- scenes -----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logDebug("Director", "runWithScene: null scene");
        return;
    }
    if (!sceneStack_.empty() || runningScene_) {
        replaceScene(scene);
        return;
    }
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
    endPending_ = false;
    ended_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logDebug("Director", "replaceScene: null scene");
        return;
    }
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    sceneStack_.back() = scene;
    nextScene_ = scene;
    endPending_ = false;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logDebug("Director", "pushScene: null scene");
        return;
    }
    sendCleanupToScene_ = false;
    sceneStack_.emplace_back(scene);
    nextScene_ = scene;
    endPending_ = false;
}

void Director::popScene() {
    if (sceneStack_.empty()) {
        logDebug("Director", "popScene: no scene to pop");
        return;
    }
    sceneStack_.pop_back();
    sendCleanupToScene_ = true;
    if (sceneStack_.empty()) {
        nextScene_.reset();
        endPending_ = true;
    } else {
        nextScene_ = sceneStack_.back();
    }
}

void Director::setNextScene() {
    RefPtr<Scene> old = runningScene_;
    bool oldIsTransition = dynamic_cast<TransitionScene*>(old.get()) != nullptr;
    bool newIsTransition = dynamic_cast<TransitionScene*>(nextScene_.get()) != nullptr;
    // A transition takes the old scene off the stage itself.
    if (old && !newIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    runningScene_ = nextScene_;
    nextScene_.reset();
    ScreenChanges::mark();
    // Let go of the old scene before the new one enters: a transition that
    // releases its outgoing scene on entering must really free it then.
    old.reset();
    // A finished transition has already entered its incoming scene.
    if (runningScene_ && !oldIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::endRunningScene() {
    endPending_ = false;
    RefPtr<Scene> old = runningScene_;
    runningScene_.reset();
    if (!old) return;
    ScreenChanges::mark();
    if (old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    old->cleanup();
}

// --- sizes --------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        logDebug("Director", "setFrameSize: bad size %gx%g", width, height);
        return;
    }
    frameSize_ = Size(width, height);
    if (!designSet_) winSize_ = frameSize_;
    scaleX_ = frameSize_.width / winSize_.width;
    scaleY_ = frameSize_.height / winSize_.height;
    setProjection2D();
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        logDebug("Director", "setDesignResolutionSize: bad size %gx%g", width, height);
        return;
    }
    designSet_ = true;
    winSize_ = Size(width, height);
    if (frameSize_.width <= 0.f) frameSize_ = winSize_;
    scaleX_ = frameSize_.width / winSize_.width;
    scaleY_ = frameSize_.height / winSize_.height;
    setProjection2D();
}

Vec2 Director::convertToGL(const Vec2& p) const {
    return Vec2(p.x / scaleX_, winSize_.height - p.y / scaleY_);
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return Vec2(p.x * scaleX_, (winSize_.height - p.y) * scaleY_);
}

// --- the frame --------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        logDebug("Director", "setAnimationInterval: bad interval %g", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::startAnimation() {
    animating_ = true;
    ScreenChanges::mark();
}

void Director::setProjection2D() {
    if (winSize_.width <= 0.f || winSize_.height <= 0.f) return;
    ScreenChanges::mark();
    glViewport(0, 0, static_cast<GLsizei>(frameSize_.width), static_cast<GLsizei>(frameSize_.height));
    MatrixStack::load(MatrixMode::Projection,
                      Mat4::orthographic(0.f, winSize_.width, 0.f, winSize_.height, -1024.f, 1024.f));
    MatrixStack::loadIdentity(MatrixMode::ModelView);
}

void Director::setDepthTest(bool on) {
    depthTest_ = on;
    if (on) {
        glClearDepthf(1.f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

void Director::setClearColor(float r, float g, float b, float a) {
    clearColor_[0] = r;
    clearColor_[1] = g;
    clearColor_[2] = b;
    clearColor_[3] = a;
    ScreenChanges::mark();
}

void Director::setGLDefaultValues() {
    setDepthTest(depthTest_);
    setProjection2D();
}

void Director::drawScene() {
    ScreenChanges::setDrawing(true);
    drawingFrame_ = true;
    drawSceneNow();
    drawingFrame_ = false;
    ScreenChanges::setDrawing(false);
    drawnGeneration_ = ScreenChanges::generation();
}

void Director::drawSceneNow() {
    glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!runningScene_) return;
    ScopedMatrix keep(MatrixMode::ModelView);
    MatrixStack::loadIdentity(MatrixMode::ModelView);
    runningScene_->visit();
    // A host that presents without swapping (an off-screen surface, a test)
    // never ends a frame for the software driver: its threaded rasteriser
    // drops a frame's work when the next one clears, but keeps the memory
    // of every frame since the last flush, gigabytes in a long run. A flush
    // every few frames bounds that and rasterises only one frame in so many;
    // a host that swaps has flushed already.
    if (++framesSinceFlush_ >= kFlushEvery) {
        framesSinceFlush_ = 0;
        glFlush();
    }
}

void Director::mainLoop(float dt) {
    if (animating_) {
        deltaTime_ = dt > 0.f ? dt : 0.f;
        ++totalFrames_;
        // Finished background work first (texture loads, sound preloads,
        // the app's file writes), then the audio back end's step.
        if (waitsForBackgroundWork_ && !WorkQueue::waitAllIdle(std::chrono::seconds(5))) {
            logDebug("Director", "background work still running after 5 s; the frame goes on");
        }
        // A completion may change anything (a texture arrives, a callback
        // runs): when in doubt, draw.
        if (WorkQueue::drainAll() > 0) ScreenChanges::mark();
        AudioEngine::frameStep(deltaTime_);
        PermissionService::getInstance()->deliverAnswers();
        scheduler_->update(deltaTime_);
        if (endPending_) {
            endRunningScene();
            ended_ = true;
        }
        if (nextScene_) setNextScene();
        drewLastFrame_ = drawsEveryFrame_ || ScreenChanges::generation() != drawnGeneration_;
        if (drewLastFrame_) {
            drawScene();
            ++framesDrawn_;
        } else {
            ++framesSkipped_;
        }
    }
    AutoreleasePool::current().drain();
}

float Director::secondsToNextFrame() const {
    if (!animating_) return -1.f;
    if (drawsEveryFrame_ || nextScene_ || endPending_ || ScreenChanges::generation() != drawnGeneration_) return 0.f;
    if (actionManager_->hasActionsToStep() || !WorkQueue::nothingInFlight()) return 0.f;
    return scheduler_->secondsToNextCall(actionManager_.get());
}

void Director::purgeCachedData() { TextureCache::getInstance()->removeUnusedTextures(); }

}  // namespace engine
