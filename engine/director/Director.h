// The director: the running scene and the scene stack, the window and design
// sizes, the frame (mainLoop) and the services every scene shares (scheduler,
// touch and back-key dispatchers). One per process; tests start from a clean
// one with resetForTesting().
//
// Scene switching: runWithScene, replaceScene, pushScene and popScene only
// record the next scene; the switch happens in the next mainLoop, after the
// scheduler and before drawing. On a switch the old scene (unless the new
// one is a transition, which handles it) gets onExitTransitionDidStart and
// onExit, then cleanup when "send cleanup" is set (replace and pop set it,
// push clears it); the new scene (unless the old one was a transition that
// already entered it) gets onEnter and onEnterTransitionDidFinish.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/Scheduler.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchRegistry.h"

namespace engine {

class Scene;

class Director {
public:
    static Director* getInstance();
    // The instance if one exists, without creating it.
    static Director* peekInstance();
    // Drops the director with its scenes, timers and handlers; the next
    // getInstance() starts afresh.
    static void resetForTesting();

    // --- scenes -------------------------------------------------------------
    // First scene; later calls behave as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Back to the scene below; popping the only scene leaves none running
    // and ends the run (hasEnded), as a device's app finishes.
    void popScene();
    // The last scene was popped and has left the stage: the host should end
    // the app. Running a scene again clears it.
    bool hasEnded() const { return ended_; }
    // Runs at a fixed step (scripted and headless): each frame first waits,
    // a bounded time, for the background work already posted, so what a
    // frame delivers never depends on how fast the machine is.
    void setWaitsForBackgroundWork(bool on) { waitsForBackgroundWork_ = on; }
    Scene* getRunningScene() const { return runningScene_.get(); }
    Scene* getNextScene() const { return nextScene_.get(); }
    size_t getSceneStackDepth() const { return sceneStack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    void setSendCleanupToScene(bool on) { sendCleanupToScene_ = on; }

    // --- sizes --------------------------------------------------------------
    // Window size in pixels. Until a design size is set, it is the frame size.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Exact fit: the design size fills the frame, scaled per axis.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return winSize_; }
    // In points (the design size).
    Size getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return frameSize_; }
    // Exact fit shows the whole design: the visible area is all of it.
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Window pixels, origin top-left -> points, origin bottom-left.
    Vec2 convertToGL(const Vec2& windowPixels) const;
    // The reverse.
    Vec2 convertToUI(const Vec2& glPoint) const;

    // --- the frame ---------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    // Draws the next frame, whatever changed while it was stopped.
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Orthographic 0..w, 0..h in points, viewport over the frame in pixels.
    void setProjection2D();
    void setDepthTest(bool on);
    bool isDepthTest() const { return depthTest_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Red, green, blue, alpha, each 0..1.
    const float* getClearColor() const { return clearColor_; }
    void setClearColor(float r, float g, float b, float a);
    // Clear colour, blending, depth test and projection again (after a lost
    // context).
    void setGLDefaultValues();

    // Async texture completions, scheduler, pending scene switch, drawing,
    // autorelease pool. While the animation is stopped only the pool drains.
    // The frame is drawn only when something on the stage changed since the
    // last one drawn (ScreenChanges); otherwise the target keeps that one.
    void mainLoop(float dt);
    // Whether the last mainLoop drew, and how many frames drew or were
    // left as they were.
    bool drewLastFrame() const { return drewLastFrame_; }
    unsigned long getFramesDrawn() const { return framesDrawn_; }
    unsigned long getFramesSkipped() const { return framesSkipped_; }
    // Draw every frame, changed or not (a host that draws over the app's
    // frame itself, a measurement); off by default.
    void setDrawsEveryFrame(bool on) { drawsEveryFrame_ = on; }
    // How long the host may wait before the next frame has anything to do,
    // in seconds: 0 when the next frame must run (a change waits to be
    // drawn, an action or a per-frame update runs, background work is in
    // flight, a scene switch is due), the time to the next timer, or a
    // negative value when only input can change anything.
    float secondsToNextFrame() const;
    // True while mainLoop draws the frame into the host's target.
    bool isDrawingFrame() const { return drawingFrame_; }
    // Drops cached data nobody uses (textures).
    void purgeCachedData();

    float getDeltaTime() const { return deltaTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    BackKeyDispatcher* getBackKeyDispatcher() { return &backKeyDispatcher_; }
    // Host finger ids -> live touches (used by the host entries).
    TouchRegistry* getTouchRegistry() { return &touchRegistry_; }

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    void setNextScene();
    void endRunningScene();
    void drawScene();
    void drawSceneNow();

    // Declared first so it is destroyed last: nodes unschedule while dying.
    RefPtr<Scheduler> scheduler_;
    TouchDispatcher touchDispatcher_;
    BackKeyDispatcher backKeyDispatcher_;
    TouchRegistry touchRegistry_;
    // Stepped by the scheduler at Scheduler::SYSTEM_PRIORITY, so node updates
    // see this frame's actions.
    RefPtr<ActionManager> actionManager_;

    std::vector<RefPtr<Scene>> sceneStack_;
    RefPtr<Scene> runningScene_;
    static constexpr int kFlushEvery = 4;
    int framesSinceFlush_ = 0;
    RefPtr<Scene> nextScene_;
    bool sendCleanupToScene_ = false;
    bool endPending_ = false;  // the last scene was popped
    bool ended_ = false;       // ... and has left the stage
    bool waitsForBackgroundWork_ = false;

    Size frameSize_;
    Size winSize_;
    bool designSet_ = false;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool depthTest_ = false;
    bool displayStats_ = false;
    float clearColor_[4] = {0.f, 0.f, 0.f, 1.f};
    float deltaTime_ = 0.f;
    unsigned long totalFrames_ = 0;
    bool drawsEveryFrame_ = false;
    bool drawingFrame_ = false;
    bool drewLastFrame_ = false;
    uint64_t drawnGeneration_ = 0;  // ScreenChanges at the end of the last drawing
    unsigned long framesDrawn_ = 0;
    unsigned long framesSkipped_ = 0;
};

}  // namespace engine
