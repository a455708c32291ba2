// Playing the timelines of a layout file.
#include "engine/layout/TimelineManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Plays keyframe timelines on scene nodes from a timer on the driving node. start() puts back base
// values, resets the event cursors and schedules update(), which either blends toward the first
// keyframes or advances elapsed_, applies the tracks and fires due sounds and callbacks. At the
// end finish() tells the delegate and starts the chained timeline. Sounds, callbacks and the
// delegate may start or stop timelines themselves, so generation_ is compared after calling them
// and a stale step is abandoned. Timelines must be added before captureBaseValues(), which reads
// the nodes as they are at that moment.
const char* kTag = "Layout";
const char* kMotionKey = "#motion";
// Keyframe times are reached despite float sums of dt (0.1 * 5 < 0.5).
constexpr float kTimeSlack = 1e-5f;

// Built on first use, so setting the hook does not depend on the order in which static objects are
// initialized.
TimelineSoundHook& hookSlot() {
    static TimelineSoundHook hook;
    return hook;
}

// The other properties cannot be mixed: they hold the earlier keyframe's value until the next
// keyframe is reached.
bool isContinuous(TrackProperty p) { return p != TrackProperty::Visible && p != TrackProperty::Picture; }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The clamp keeps a t outside 0..1 from wrapping the byte: 200 to 250 at t = 1.2 gives 260, stored
// as 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(lerp(a, b, t));
    return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f));
}

TimelineValue interpolate(TrackProperty p, const TimelineValue& a, const TimelineValue& b, float t) {
    if (!isContinuous(p)) return a;
    TimelineValue v = a;
    v.vec = Vec2(lerp(a.vec.x, b.vec.x, t), lerp(a.vec.y, b.vec.y, t));
    v.number = lerp(a.number, b.number, t);
    v.color = Color3B(lerpByte(a.color.r, b.color.r, t), lerpByte(a.color.g, b.color.g, t),
                      lerpByte(a.color.b, b.color.b, t));
    return v;
}

// The track's value at a time: the first value before the first keyframe,
// the last after the last, otherwise the eased mix of the two around it.
TimelineValue valueAt(const TimelineTrack& track, float time) {
    const auto& k = track.keyframes;
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // The returns above leave time strictly between the first and last keyframes, so the search
    // finds neither begin() nor end() and after - 1 is valid. With keyframes at 0, 1 and 2, time
    // 1.5 gives a = 1, b = 2 and f = 0.5.
    auto after = std::upper_bound(k.begin(), k.end(), time,
                                  [](float t, const TimelineKeyframe& kf) { return t < kf.time; });
    const TimelineKeyframe& b = *after;
    const TimelineKeyframe& a = *(after - 1);
    float span = b.time - a.time;
    float f = span > 0.f ? (time - a.time) / span : 1.f;
    // The earlier keyframe's easing shapes the whole stretch up to the next one.
    return interpolate(track.property, a.value, b.value, a.easing.apply(f));
}

}  // namespace

// Its own timer key: a motion moved onto the root of another file runs
// beside that file's timelines on the same node.
TimelineManager::TimelineManager(Node* root)
    : driver_(root), timerKey_("layout.timelines." + std::to_string(reinterpret_cast<uintptr_t>(this))) {}

TimelineManager::~TimelineManager() = default;

void TimelineManager::setSoundHook(TimelineSoundHook hook) { hookSlot() = std::move(hook); }

const TimelineSoundHook& TimelineManager::soundHook() { return hookSlot(); }

void TimelineManager::addTimeline(Timeline timeline) {
    timelines_.push_back(std::move(timeline));
    keepAnimatedNodes();
}

// Rebuilds the list from nothing, so after moveOnto() has retargeted the tracks the nodes they no
// longer name are released.
void TimelineManager::keepAnimatedNodes() {
    kept_.clear();
    for (const Timeline& t : timelines_) {
        for (const TimelineTrack& track : t.tracks) {
            // The driver owns this manager; retaining it here would make a cycle that keeps both
            // alive.
            if (track.node == driver_) continue;
            bool known = std::any_of(kept_.begin(), kept_.end(), [&](const RefPtr<Node>& n) { return n == track.node; });
            if (!known) kept_.emplace_back(track.node);
        }
    }
}

// Stores one value per pair of node and property, however many timelines animate it. Call it while
// the nodes still show the pose to return to, as whatever they show now becomes the base.
void TimelineManager::captureBaseValues() {
    base_.clear();
    for (const Timeline& t : timelines_) {
        for (const TimelineTrack& track : t.tracks) {
            bool known = std::any_of(base_.begin(), base_.end(), [&](const BaseValue& b) {
                return b.node == track.node && b.property == track.property;
            });
            if (!known) base_.push_back({track.node, track.property, currentValue(track.node, track.property)});
        }
    }
}

// An id not among the timelines added so far clears the choice, so add the timelines first.
void TimelineManager::setAutoPlayTimeline(int id) { autoPlay_ = findTimeline(id) ? id : kNoTimeline; }

std::vector<std::string> TimelineManager::getTimelineNames() const {
    std::vector<std::string> names;
    for (const Timeline& t : timelines_) names.push_back(t.name);
    return names;
}

// Of timelines with the same name the first added wins. The result points into timelines_, so keep
// it no longer than until the next addTimeline().
const Timeline* TimelineManager::findTimeline(const std::string& name) const {
    for (const Timeline& t : timelines_) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const Timeline* TimelineManager::findTimeline(int id) const {
    for (const Timeline& t : timelines_) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

std::string TimelineManager::getAutoPlayTimelineName() const {
    const Timeline* t = findTimeline(autoPlay_);
    return t ? t->name : std::string();
}

std::string TimelineManager::getRunningTimelineName() const {
    const Timeline* t = running_ == kNoTimeline ? nullptr : findTimeline(running_);
    return t ? t->name : std::string();
}

bool TimelineManager::runTimeline(const std::string& name, float tween) {
    const Timeline* t = findTimeline(name);
    if (!t) {
        logDebug(kTag, "runTimeline: no timeline named '%s'", name.c_str());
        return false;
    }
    return start(*t, tween);
}

bool TimelineManager::runTimeline(int id, float tween) {
    const Timeline* t = findTimeline(id);
    if (!t) {
        logDebug(kTag, "runTimeline: no timeline with id %d", id);
        return false;
    }
    return start(*t, tween);
}

bool TimelineManager::runAutoPlayTimeline(float tween) {
    const Timeline* t = findTimeline(autoPlay_);
    return t ? start(*t, tween) : false;
}

void TimelineManager::stopAllTimelines() {
    ++generation_;
    running_ = kNoTimeline;
    tweening_ = false;
    tweenStarts_.clear();
    unschedule();
}

// The timeline must be an element of timelines_: later steps look it up again by id, and
// tweenStarts_ points at its tracks.
bool TimelineManager::start(const Timeline& timeline, float tween) {
    ++generation_;
    running_ = timeline.id;
    elapsed_ = 0.f;
    nextCallback_ = 0;
    nextSound_ = 0;
    tweenStarts_.clear();
    // Every timeline starts from the pose the file was read with.
    for (const BaseValue& b : base_) {
        bool animated = std::any_of(timeline.tracks.begin(), timeline.tracks.end(), [&](const TimelineTrack& t) {
            return t.node == b.node && t.property == b.property;
        });
        // Animated properties are left alone here, because the tween has to begin at what is on
        // screen now, not at the base value.
        if (!animated) apply(b.node, b.property, b.value);
    }
    // A NaN, infinite, zero or negative tween means none.
    tweening_ = std::isfinite(tween) && tween > 0.f;
    if (tweening_) {
        tween_ = tween;
        tweenElapsed_ = 0.f;
        for (const TimelineTrack& track : timeline.tracks) {
            if (isContinuous(track.property)) {
                tweenStarts_.push_back({&track, currentValue(track.node, track.property)});
            } else {
                // A stepped property has nothing to blend, so it takes its first value as soon as
                // the tween begins.
                apply(track.node, track.property, track.keyframes.front().value);
            }
        }
    } else {
        // Shows time 0 without waiting for a frame. Sounds and callbacks at time 0 still wait for
        // the first update().
        applyAt(timeline, 0.f);
    }
    schedule();
    return true;
}

void TimelineManager::applyAt(const Timeline& timeline, float time) {
    for (const TimelineTrack& track : timeline.tracks) apply(track.node, track.property, valueAt(track, time));
}

void TimelineManager::update(float dt) {
    if (running_ == kNoTimeline) return;
    // Code run from here may remove the driving node (and with it this
    // manager) from the scene; both stay alive until this step is over.
    RefPtr<Node> keepDriver(driver_);
    RefPtr<TimelineManager> keepSelf(this);
    const Timeline* timeline = findTimeline(running_);
    if (!timeline) {
        stopAllTimelines();
        return;
    }
    // A bad dt counts as no time passed, so it can neither run the timeline backwards nor turn
    // elapsed_ into NaN.
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    if (tweening_) {
        tweenElapsed_ += dt;
        // tween_ is above zero whenever tweening_ is set. With a tween of 0.4, 0.1 seconds in
        // gives f = 0.25.
        float f = std::min(1.f, tweenElapsed_ / tween_);
        for (const TweenStart& s : tweenStarts_) {
            const TimelineTrack& track = *s.track;
            apply(track.node, track.property,
                  interpolate(track.property, s.from, track.keyframes.front().value, f));
        }
        if (tweenElapsed_ < tween_) return;
        tweening_ = false;
        tweenStarts_.clear();
        // Time beyond the tween's end is dropped: a 0.5 tween that reaches 0.58 still starts the
        // timeline at 0, and this same step goes on to fire the events due there.
        elapsed_ = 0.f;
    } else {
        // Stops exactly at the end, so the last pose is shown even after a long frame: 0.95 + 0.1
        // with length 1 gives 1.
        elapsed_ = std::min(elapsed_ + dt, timeline->length);
    }
    // The pose is applied before the events fire, so callbacks see the nodes as they are at this
    // time.
    applyAt(*timeline, elapsed_);
    unsigned generation = generation_;
    fireEvents(*timeline, generation);
    // An event started or stopped a timeline, so elapsed_ may now belong to another one and must
    // not be used to finish this one.
    if (generation != generation_) return;
    // The same slack as in fireEvents(), so an event placed exactly at the end fires before the
    // timeline finishes.
    if (elapsed_ + kTimeSlack >= timeline->length) finish();
}

// Merges two lists sorted by time, with one cursor in each, and catches up on everything a long
// frame skipped. With callbacks at 0.2 and 0.5 and a sound at 0.5, a step reaching 0.5 runs the
// first callback, the sound, then the second callback.
void TimelineManager::fireEvents(const Timeline& timeline, unsigned generation) {
    const float now = elapsed_ + kTimeSlack;
    while (generation == generation_) {
        bool soundDue = nextSound_ < timeline.sounds.size() && timeline.sounds[nextSound_].time <= now;
        bool callDue = nextCallback_ < timeline.callbacks.size() && timeline.callbacks[nextCallback_].time <= now;
        if (!soundDue && !callDue) return;
        // Of two keyframes due in one step, the earlier goes first; a sound
        // goes before a callback of the same time.
        if (soundDue && (!callDue || timeline.sounds[nextSound_].time <= timeline.callbacks[nextCallback_].time)) {
            const TimelineSound& s = timeline.sounds[nextSound_++];
            // A copy, so that replacing the hook from inside the call does not destroy the
            // function being run.
            auto play = soundHook().play;
            if (play) play(s.file, s.gain);
        } else {
            // The cursor advances before the call. If the callback starts a timeline, start() sets
            // the cursor to 0 and no later increment skips that timeline's first callback.
            runCallback(timeline.callbacks[nextCallback_++]);
        }
    }
}

void TimelineManager::runCallback(const TimelineCallback& callback) {
    if (!callback.action || !driver_) return;
    // The stored action serves as a template: each pass over the keyframe runs its own clone, so a
    // looping timeline can run it again.
    RefPtr<Action> action = callback.action->clone();
    if (!action) return;
    if (dynamic_cast<ActionInstant*>(action.get())) {
        // At the keyframe itself, not in the next frame's action step.
        action->startWithTarget(driver_);
        action->step(0.f);
        if (action->isRunning()) action->stop();
    } else {
        driver_->runAction(action.get());
    }
}

void TimelineManager::finish() {
    const Timeline* timeline = findTimeline(running_);
    // Name and next id are copied before the delegate is called, since it may change the timelines
    // and leave the pointer stale.
    std::string name = timeline ? timeline->name : std::string();
    int next = timeline ? timeline->next : kNoTimeline;
    // Cleared first, so a delegate that asks sees nothing running.
    running_ = kNoTimeline;
    unsigned generation = ++generation_;
    if (delegate_) delegate_->completedAnimationSequenceNamed(name.c_str());
    // The delegate started or stopped a timeline itself: that wins.
    if (generation != generation_) return;
    const Timeline* chained = next == kNoTimeline ? nullptr : findTimeline(next);
    if (chained) {
        // start() fires no events and does not call finish(), so a timeline chained to itself
        // loops without recursion, even at length 0.
        start(*chained, 0.f);
    } else {
        unschedule();
    }
}

void TimelineManager::stretch(float factor) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(factor > 0.f) || !std::isfinite(factor)) {
        logDebug(kTag, "stretch: factor %g refused", static_cast<double>(factor));
        return;
    }
    for (Timeline& t : timelines_) {
        t.length *= factor;
        for (TimelineTrack& track : t.tracks) {
            for (TimelineKeyframe& k : track.keyframes) k.time *= factor;
        }
        for (TimelineCallback& c : t.callbacks) c.time *= factor;
        for (TimelineSound& s : t.sounds) s.time *= factor;
    }
    // Keeps the relative position: 1 second into a length of 4 becomes 2 into 8 at factor 2. The
    // event cursors stay valid because scaling by a positive factor keeps the order.
    elapsed_ *= factor;
}

// The checks come before any change, so a refused call leaves the running timeline and the old
// root as they were.
int TimelineManager::moveOnto(Node* target, const std::string& timelineName) {
    // Taking the manager off its old root below may drop a reference the call still depends on.
    RefPtr<TimelineManager> keepSelf(this);
    Node* animated = nullptr;
    bool one = true;
    for (const Timeline& t : timelines_) {
        for (const TimelineTrack& track : t.tracks) {
            if (!animated) animated = track.node;
            if (track.node != animated) one = false;
        }
    }
    if (!target || !animated || !one) {
        logDebug(kTag, "moveOnto: error: the motion must animate exactly one node (and a target is needed)");
        return kMotionNotOneNode;
    }
    const Timeline* timeline = timelineName.empty() ? findTimeline(autoPlay_) : findTimeline(timelineName);
    if (!timeline) return kMotionNoSuchTimeline;
    int id = timeline->id;

    // Must come before driver_ changes: unschedule() works on the current driver, and the timer
    // would otherwise stay on the old root.
    stopAllTimelines();
    // A motion moved onto the node before gives way to this one.
    if (auto* previous = dynamic_cast<TimelineManager*>(target->getUserObject(kMotionKey))) {
        if (previous != this) previous->stopAllTimelines();
    }
    for (Timeline& t : timelines_) {
        for (TimelineTrack& track : t.tracks) track.node = target;
    }
    Node* oldRoot = driver_;
    driver_ = target;
    keepAnimatedNodes();
    // Reads the target, as the tracks already point at it. Done before the timeline runs, or its
    // first pose would be recorded as the base.
    captureBaseValues();
    target->setUserObject(kMotionKey, RefPtr<Ref>(this));
    // The old root is cleared only if its user object is still this manager; one set there since
    // is left in place.
    if (oldRoot && oldRoot != target && oldRoot->getUserObject() == this) oldRoot->setUserObject(nullptr);
    runTimeline(id, 0.f);
    return id;
}

void TimelineManager::schedule() {
    if (!driver_) return;
    // The timer's closure holds a reference to the manager, which lasts until the timer is
    // removed.
    RefPtr<TimelineManager> self(this);
    driver_->schedule([self](float dt) { self->update(dt); }, timerKey_, 0.f);
}

void TimelineManager::unschedule() {
    if (driver_) driver_->unschedule(timerKey_);
}

// Fills only the member that belongs to the property; the rest keep their defaults. The picture
// stays null for a node that is not a sprite, and apply() then skips it.
TimelineValue TimelineManager::currentValue(Node* node, TrackProperty property) {
    TimelineValue v;
    switch (property) {
        case TrackProperty::Position: v.vec = node->getPosition(); break;
        case TrackProperty::Scale: v.vec = Vec2(node->getScaleX(), node->getScaleY()); break;
        case TrackProperty::Rotation: v.number = node->getRotation(); break;
        case TrackProperty::Opacity: v.number = node->getOpacity(); break;
        case TrackProperty::Visible: v.flag = node->isVisible(); break;
        case TrackProperty::Color: v.color = node->getColor(); break;
        case TrackProperty::Picture:
            if (auto* sprite = dynamic_cast<Sprite*>(node)) v.picture = sprite->getTexture();
            break;
    }
    return v;
}

void TimelineManager::apply(Node* node, TrackProperty property, const TimelineValue& v) {
    switch (property) {
        case TrackProperty::Position: node->setPosition(v.vec); break;
        case TrackProperty::Scale:
            node->setScaleX(v.vec.x);
            node->setScaleY(v.vec.y);
            break;
        case TrackProperty::Rotation: node->setRotation(v.number); break;
        case TrackProperty::Opacity:
            // Clamped before the cast, because converting an out-of-range float to uint8_t is
            // undefined.
            node->setOpacity(static_cast<uint8_t>(std::clamp(std::round(v.number), 0.f, 255.f)));
            break;
        case TrackProperty::Visible: node->setVisible(v.flag); break;
        case TrackProperty::Color: node->setColor(v.color); break;
        case TrackProperty::Picture: {
            auto* sprite = dynamic_cast<Sprite*>(node);
            // A null picture leaves the sprite as it is. When the texture is already set, the call
            // is skipped, which also leaves the sprite's current texture rectangle alone.
            if (sprite && v.picture && sprite->getTexture() != v.picture.get()) {
                sprite->setTexture(v.picture.get(), Rect(Vec2(), v.picture->getContentSize()));
            }
            break;
        }
    }
}

}  // namespace engine
