// The host entries: window-pixel events become engine calls on the GL thread.
#include "engine/director/HostEntries.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/ScreenChanges.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/SceneReport.h"
#include "engine/platform/DeviceDisplay.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/GLContextRecovery.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

enum class Phase { Began, Moved, Ended, Cancelled };

// Works in two steps: the registry turns each finger id into a Touch, then the dispatcher gets the
// whole batch in one call of the matching phase.
void dispatchTouches(Phase phase, int count, const int* ids, const float* xs, const float* ys) {
    // A cancel carries no position that matters, so null xs and ys pass for that phase alone; any
    // other phase without them drops the whole batch.
    if (count <= 0 || !ids || (phase != Phase::Cancelled && (!xs || !ys))) return;
    Director* d = Director::getInstance();
    TouchRegistry* registry = d->getTouchRegistry();
    // Holds a reference to each touch until the dispatcher returns, since the vector passed on
    // contains bare pointers.
    std::vector<RefPtr<Touch>> owned;
    for (int i = 0; i < count; ++i) {
        // Scaled per axis and flipped vertically: with an 800x600 frame and a 400x300 design,
        // pixel (200, 150) becomes point (100, 225).
        Vec2 p = xs && ys ? d->convertToGL(Vec2(xs[i], ys[i])) : Vec2();
        RefPtr<Touch> t;
        switch (phase) {
            case Phase::Began: t = registry->began(ids[i], p); break;
            case Phase::Moved: t = registry->moved(ids[i], p); break;
            case Phase::Ended: t = registry->ended(ids[i], p); break;
            case Phase::Cancelled: t = registry->cancelled(ids[i]); break;
        }
        // A finger for which the registry gives no touch is left out, and the others in the batch
        // still go through.
        if (t) owned.push_back(std::move(t));
    }
    if (owned.empty()) return;
    std::vector<Touch*> touches = TouchRegistry::raw(owned);
    TouchDispatcher* dispatcher = d->getTouchDispatcher();
    switch (phase) {
        case Phase::Began: dispatcher->touchesBegan(touches); break;
        case Phase::Moved: dispatcher->touchesMoved(touches); break;
        case Phase::Ended: dispatcher->touchesEnded(touches); break;
        case Phase::Cancelled: dispatcher->touchesCancelled(touches); break;
    }
}

}  // namespace

void hostSetFrameSize(int width, int height) {
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void hostSetDPI(int dpi) { DeviceDisplay::setDPI(dpi); }

// The report comes after mainLoop, so it looks at the scene left running once this frame's pending
// switch is done.
void hostFrame(float dt) {
    Director::getInstance()->mainLoop(dt);
    SceneReport::shared().afterFrame(dt);
}

bool hostFrameDrew() { return Director::getInstance()->drewLastFrame(); }

float hostSecondsToNextFrame() { return Director::getInstance()->secondsToNextFrame(); }

// Moves the change mark that mainLoop compares with its last drawing, so the next frame is not
// skipped as unchanged.
void hostRedraw() { ScreenChanges::mark(); }

void hostTouchesBegan(int count, const int* ids, const float* xs, const float* ys) {
    dispatchTouches(Phase::Began, count, ids, xs, ys);
}

void hostTouchesMoved(int count, const int* ids, const float* xs, const float* ys) {
    dispatchTouches(Phase::Moved, count, ids, xs, ys);
}

void hostTouchesEnded(int count, const int* ids, const float* xs, const float* ys) {
    dispatchTouches(Phase::Ended, count, ids, xs, ys);
}

void hostTouchesCancelled(int count, const int* ids, const float* xs, const float* ys) {
    dispatchTouches(Phase::Cancelled, count, ids, xs, ys);
}

void hostBackKey() { Director::getInstance()->getBackKeyDispatcher()->dispatchBack(); }

void hostSetFixedStep(bool on) { Director::getInstance()->setWaitsForBackgroundWork(on); }

// Alternates between waiting for the queues and running their completions, because a completion
// can post further work. At least one such pass is made, even with a zero or negative timeout.
bool hostFinishBackgroundWork(int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        // Goes negative when completions ran past the end, hence the clamp to zero on the next
        // line, which turns the wait into a mere check.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        const bool idle = WorkQueue::waitAllIdle(std::max(left, std::chrono::milliseconds(0)));
        // A completion may post the next step of its work (a page's second file).
        const size_t delivered = WorkQueue::drainAll();
        // The idle answer dates from before the drain. If one completion was delivered, it may
        // have posted a second load that this answer doesn't cover, so only an idle pass that
        // delivered nothing proves the work is finished.
        if (idle && delivered == 0) return true;
        // The time is checked between passes only; a completion that is already running is not cut
        // short.
        if (Clock::now() >= end) return false;
    }
}

// Peeks, so that asking never creates a director; without one the app has not ended.
bool hostAppEnded() {
    Director* d = Director::peekInstance();
    return d && d->hasEnded();
}

void hostPause() {
    // The app goes first, so the audio engine then holds whatever the app's own handler left
    // playing.
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
    // An audio engine that was never created is not created just to be paused.
    if (AudioEngine* audio = AudioEngine::peekInstance()) audio->pauseForBackground();
    // Render textures keep their pixels in memory in case the context dies.
    GLContextRecovery::backupBeforeBackground();
    NotificationCenter::getInstance()->postNotification("event_come_to_background");
    // What the GL side holds, once per pause: a long run's leak shows here.
    logDebug("HostEntries", "paused holding %zu cached textures, %zu render textures, %ld live objects",
             TextureCache::getInstance()->size(), FrameBufferTexture::liveTargets(), Ref::liveCount());
}

void hostResume() {
    // Marked before anything else, so the first frame after the pause is drawn even if no node
    // changed.
    ScreenChanges::mark();
    // The reverse of the pause order: held audio is released before the app's handler runs.
    if (AudioEngine* audio = AudioEngine::peekInstance()) audio->resumeFromBackground();
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void hostGLContextRecreated() {
    // Must precede the notification, so its observers find rebuilt GL objects instead of names
    // from the lost context.
    GLContextRecovery::recreateAfterContextLoss();
    NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
    // A new context starts with GL's own state, so the director's clear colour, blending, depth
    // test and projection have to be set again.
    Director::getInstance()->setGLDefaultValues();
}

}  // namespace engine
