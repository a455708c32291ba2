// Timers and per-frame updates, grouped by target so a node can pause, resume
// or drop everything it scheduled at once. The director runs update(dt) once
// a frame; everything is GL-thread only.
//
// Timer rules (deterministic for a fixed dt):
//  - interval 0 fires every frame with that frame's dt;
//  - otherwise a timer fires when the time accumulated since its previous
//    call reaches the interval (at most once per frame) and is handed that
//    accumulated time;
//  - a delay replaces the interval before the first call;
//  - repeat n means n + 1 calls in all (the first call plus n repeats);
//    REPEAT_FOREVER never stops.
// Scheduling or unscheduling from inside a callback is safe: a timer added
// during update() first runs in the next frame, a removed one never fires
// again, not even later in the same frame.
#pragma once

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Updates run in ascending priority, before timers. The action manager
    // runs at SYSTEM_PRIORITY so node updates see this frame's actions.
    static constexpr int SYSTEM_PRIORITY = INT_MIN;

    Scheduler();
    ~Scheduler() override;

    // Replaces a timer with the same key on the same target (keeping its
    // elapsed time at zero again). An empty key or a null callback is refused.
    void schedule(Callback callback, void* target, const std::string& key, float interval,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0.f, bool paused = false);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // One per-frame update per target; a second call changes the callback and
    // priority.
    void scheduleUpdate(Callback callback, void* target, int priority = 0, bool paused = false);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Scales every dt handed to callbacks (slow motion); 1 by default.
    void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

    // How long, in unscaled seconds, until update() next calls something:
    // 0 when a per-frame update of a running target other than `except`
    // (the director's action step, asked apart) or a timer with no interval
    // is due every frame; the time to the earliest timer otherwise; a
    // negative value when nothing is scheduled.
    float secondsToNextCall(const void* except) const;

private:
    struct Timer {
        Callback callback;
        float interval = 0.f;
        float delay = 0.f;
        unsigned repeat = REPEAT_FOREVER;
        bool useDelay = false;
        float elapsed = 0.f;
        unsigned timesExecuted = 0;
        unsigned long seq = 0;  // timers fire in the order they were scheduled
        bool dead = false;
    };
    struct UpdateEntry {
        Callback callback;
        int priority = 0;
        bool dead = false;
    };
    struct Target {
        std::map<std::string, std::shared_ptr<Timer>> timers;
        std::shared_ptr<UpdateEntry> update;
        bool paused = false;
        unsigned long order = 0;  // when the target was first seen
    };

    Target& targetFor(void* target, bool paused);
    void dropIfEmpty(void* target);
    // Returns true when the timer is finished and must be removed.
    bool tickTimer(Timer& t, float dt);

    std::map<void*, Target> targets_;
    unsigned long nextOrder_ = 0;
    float timeScale_ = 1.f;
};

}  // namespace engine
