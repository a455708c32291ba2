// Scheduler: see the header for the timer rules.
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <tuple>

#include "engine/base/Log.h"

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument counts only for a target not yet known; an existing entry keeps its own
// pause state and its place in the order.
Scheduler::Target& Scheduler::targetFor(void* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    Target& t = targets_[target];
    t.paused = paused;
    t.order = nextOrder_++;
    return t;
}

// May erase the target's entry, so callers must not use an iterator or reference to it afterwards.
void Scheduler::dropIfEmpty(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    const Target& t = it->second;
    // A paused target keeps its entry so the pause survives re-scheduling.
    if (t.timers.empty() && !t.update && !t.paused) targets_.erase(it);
}

// Scheduling a key again for the same target replaces the old timer, and its elapsed time and run
// count start over.
void Scheduler::schedule(Callback callback, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback || key.empty()) {
        logDebug("Scheduler", "schedule refused: %s", key.empty() ? "empty key" : "no callback");
        return;
    }
    Target& t = targetFor(target, paused);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->interval = interval < 0.f ? 0.f : interval;
    timer->delay = delay < 0.f ? 0.f : delay;
    // Without a positive delay, the first call waits one interval like the later ones.
    timer->useDelay = delay > 0.f;
    timer->repeat = repeat;
    timer->seq = nextOrder_++;
    auto old = t.timers.find(key);
    // A running update may still hold the old timer in its snapshot; the flag stops it from being
    // called there.
    if (old != t.timers.end()) old->second->dead = true;
    t.timers[key] = std::move(timer);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto timer = it->second.timers.find(key);
    if (timer == it->second.timers.end()) return;
    timer->second->dead = true;
    it->second.timers.erase(timer);
    dropIfEmpty(target);
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.timers.count(key) != 0;
}

// One per-frame update per target. A new entry replaces the old one instead of changing it, so a
// running update skips the old one and first calls the new one in the next pass.
void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    if (!callback) return;
    Target& t = targetFor(target, paused);
    if (t.update) t.update->dead = true;
    t.update = std::make_shared<UpdateEntry>();
    t.update->callback = std::move(callback);
    t.update->priority = priority;
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.update) return;
    it->second.update->dead = true;
    it->second.update.reset();
    dropIfEmpty(target);
}

// Forgets the pause as well: the next schedule for this target goes by its own paused argument.
void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& kv : it->second.timers) kv.second->dead = true;
    if (it->second.update) it->second.update->dead = true;
    targets_.erase(it);
}

void Scheduler::unscheduleAll() {
    for (auto& kv : targets_) {
        for (auto& timer : kv.second.timers) timer.second->dead = true;
        if (kv.second.update) kv.second.update->dead = true;
    }
    targets_.clear();
}

// Creates an entry for an unknown target, so whatever is scheduled for it later starts out paused.
void Scheduler::pauseTarget(void* target) { targetFor(target, true).paused = true; }

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    // Removes an entry that was kept only to remember the pause.
    dropIfEmpty(target);
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

// Fires at most once per call and carries no surplus over: with interval 0.5 and dt 1.2 the
// callback runs once with 1.2, and counting restarts at 0. Returns true after the last run;
// removing the timer is left to the caller.
bool Scheduler::tickTimer(Timer& t, float dt) {
    t.elapsed += dt;
    float due = t.useDelay ? t.delay : t.interval;
    if (t.elapsed < due) return false;
    float passed = t.interval == 0.f && !t.useDelay ? dt : t.elapsed;
    t.elapsed = 0.f;
    t.useDelay = false;
    ++t.timesExecuted;
    // repeat counts the runs after the first: with repeat 2 the third run gives 3 > 2 and finishes
    // the timer, and repeat 0 means one run.
    bool finished = t.repeat != REPEAT_FOREVER && t.timesExecuted > t.repeat;
    // Keep the callable alive even if the callback unschedules this timer.
    Callback cb = t.callback;
    cb(passed);
    return finished;
}

// Per-frame updates run before timers, and both get the scaled dt. What a callback schedules is
// not in the snapshots and waits for the next update.
void Scheduler::update(float dt) {
    if (dt < 0.f) dt = 0.f;
    dt *= timeScale_;

    // Work on snapshots: callbacks may add or remove entries freely.
    std::vector<std::tuple<int, unsigned long, void*, std::shared_ptr<UpdateEntry>>> updates;
    // The key is copied because unscheduling erases the map entry that owns it.
    std::vector<std::tuple<void*, std::string, std::shared_ptr<Timer>>> timers;
    for (auto& kv : targets_) {
        // Paused targets' timers gain no elapsed time, so they go on later from where they
        // stopped.
        if (kv.second.paused) continue;
        if (kv.second.update)
            updates.emplace_back(kv.second.update->priority, kv.second.order, kv.first, kv.second.update);
        for (auto& timer : kv.second.timers) timers.emplace_back(kv.first, timer.first, timer.second);
    }
    // Timers run in the order they were scheduled, whatever order the map gives; a rescheduled key
    // moves to the end.
    std::sort(timers.begin(), timers.end(),
              [](const auto& a, const auto& b) { return std::get<2>(a)->seq < std::get<2>(b)->seq; });
    // Lower priority values run first, and equal ones follow the order in which their targets
    // became known.
    std::sort(updates.begin(), updates.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });

    for (auto& u : updates) {
        auto& entry = std::get<3>(u);
        // Checked again at the moment of the call, since an earlier callback in this pass may have
        // unscheduled or paused this target.
        if (entry->dead || isTargetPaused(std::get<2>(u))) continue;
        Callback cb = entry->callback;
        cb(dt);
    }
    for (auto& item : timers) {
        auto& timer = std::get<2>(item);
        if (timer->dead || isTargetPaused(std::get<0>(item))) continue;
        // If the callback scheduled the same key again, this timer is dead and the key belongs to
        // its replacement, which unscheduling by key would remove.
        if (tickTimer(*timer, dt) && !timer->dead) unschedule(std::get<1>(item), std::get<0>(item));
    }
}

// Returns 0 when something is due at once and a negative value when nothing will come due. Only
// the per-frame update of except is ignored; its timers still count.
float Scheduler::secondsToNextCall(const void* except) const {
    float next = -1.f;
    for (const auto& kv : targets_) {
        if (kv.second.paused) continue;
        if (kv.second.update && !kv.second.update->dead && kv.first != except) return 0.f;
        for (const auto& timer : kv.second.timers) {
            const Timer& t = *timer.second;
            if (t.dead) continue;
            const float due = (t.useDelay ? t.delay : t.interval) - t.elapsed;
            if (due <= 0.f) return 0.f;
            if (next < 0.f || due < next) next = due;
        }
    }
    // Converts scheduler time to real time: 1.5 seconds left at a time scale of 0.5 makes a wait
    // of 3.
    if (next > 0.f && timeScale_ > 0.f) return next / timeScale_;
    // Time stands still: nothing comes due until it moves again.
    return next > 0.f ? -1.f : next;
}

}  // namespace engine
