// The named timelines of one layout file, attached to the file's root node
// as its user object. Runs one timeline at a time: keyframe tracks change
// node properties, callback keyframes run what the owner resolved, sound
// keyframes go through a hook, a finished timeline tells its delegate and
// starts the chained one.
//
// Lifetime: the root node owns its manager; the manager does not retain the
// node that drives it (the root, or the node a motion was moved onto) and
// keeps the other animated nodes alive. Timelines advance in the scheduler
// through the driving node, so they only move while it is on the stage.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/layout/Easing.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Node;

// Told when a timeline has played to its end.
class TimelineDelegate {
public:
    virtual ~TimelineDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

// How sound keyframes make sound; the framework routes both through its own
// sound front end. Either may be empty.
struct TimelineSoundHook {
    std::function<void(const std::string& file)> preload;
    std::function<void(const std::string& file, float gain)> play;
};

struct TimelineValue {
    Vec2 vec;  // position, scale (x, y)
    float number = 0.f;  // rotation, opacity
    bool flag = false;   // visible
    Color3B color;
    RefPtr<Texture2D> picture;
};

struct TimelineKeyframe {
    float time = 0.f;
    TimelineValue value;
    Easing easing;
};

struct TimelineTrack {
    Node* node = nullptr;
    TrackProperty property = TrackProperty::Position;
    std::vector<TimelineKeyframe> keyframes;  // increasing time, at least one
};

struct TimelineCallback {
    float time = 0.f;
    std::string text;
    // What the owner resolved the text into; a copy runs on the driving
    // node at the keyframe (an instant one at once). Null: nothing happens.
    RefPtr<Action> action;
};

struct TimelineSound {
    float time = 0.f;
    std::string file;
    float gain = 1.f;
};

struct Timeline {
    int id = 0;
    std::string name;
    float length = 0.f;
    int next = -1;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineCallback> callbacks;  // by time
    std::vector<TimelineSound> sounds;        // by time
};

class TimelineManager : public Ref {
public:
    static constexpr int kNoTimeline = -1;
    // moveOnto's answers besides a timeline id.
    static constexpr int kMotionNoSuchTimeline = -1;
    static constexpr int kMotionNotOneNode = -2;

    explicit TimelineManager(Node* root);
    ~TimelineManager() override;

    // --- building (the reader) ---------------------------------------------
    // Nodes named by tracks are kept alive by the manager (except the root).
    void addTimeline(Timeline timeline);
    // Records the current value of every property some timeline animates:
    // a timeline that does not animate one of them puts it back to this.
    void captureBaseValues();
    void setAutoPlayTimeline(int id);

    // --- queries ---------------------------------------------------------------
    Node* getRootNode() const { return driver_; }
    const std::vector<Timeline>& getTimelines() const { return timelines_; }
    std::vector<std::string> getTimelineNames() const;
    const Timeline* findTimeline(const std::string& name) const;
    const Timeline* findTimeline(int id) const;
    int getAutoPlayTimelineId() const { return autoPlay_; }
    std::string getAutoPlayTimelineName() const;
    // kNoTimeline / "" while nothing runs (a tween counts as running).
    int getRunningTimelineId() const { return running_; }
    std::string getRunningTimelineName() const;
    // Seconds into the running timeline (0 during its tween).
    float getElapsed() const { return elapsed_; }

    // --- running ---------------------------------------------------------------
    // Stops the running timeline and starts this one: with tween > 0 the
    // animated properties first move to its first keyframes over that time.
    // False (logged) when there is no such timeline.
    bool runTimeline(const std::string& name, float tween = 0.f);
    bool runTimeline(int id, float tween = 0.f);
    bool runAutoPlayTimeline(float tween = 0.f);
    // Nothing runs afterwards; the delegate is not told.
    void stopAllTimelines();

    void setDelegate(TimelineDelegate* delegate) { delegate_ = delegate; }
    TimelineDelegate* getDelegate() const { return delegate_; }

    // Multiplies every keyframe time and timeline length (factor > 0).
    void stretch(float factor);

    // Moves the timelines of a file that animates exactly one node onto
    // `target`: its tracks animate the target from now on, the target's
    // current values become the base values, the manager becomes the
    // target's (user object "#motion") and leaves its old root, and the named
    // timeline (the auto-play one for an empty name) runs at once. Answers
    // the timeline's id, kMotionNoSuchTimeline or kMotionNotOneNode (logged).
    int moveOnto(Node* target, const std::string& timelineName);

    // Advances the running timeline; the scheduler calls it every frame.
    void update(float dt);

    // The process-wide sound hook (GL thread).
    static void setSoundHook(TimelineSoundHook hook);
    static const TimelineSoundHook& soundHook();

private:
    struct BaseValue {
        Node* node = nullptr;
        TrackProperty property = TrackProperty::Position;
        TimelineValue value;
    };
    struct TweenStart {
        const TimelineTrack* track = nullptr;
        TimelineValue from;
    };

    bool start(const Timeline& timeline, float tween);
    void finish();
    void applyAt(const Timeline& timeline, float time);
    void fireEvents(const Timeline& timeline, unsigned generation);
    void runCallback(const TimelineCallback& callback);
    void schedule();
    void unschedule();
    void keepAnimatedNodes();
    static TimelineValue currentValue(Node* node, TrackProperty property);
    static void apply(Node* node, TrackProperty property, const TimelineValue& value);

    Node* driver_ = nullptr;
    std::vector<RefPtr<Node>> kept_;
    std::vector<Timeline> timelines_;
    std::vector<BaseValue> base_;
    int autoPlay_ = kNoTimeline;
    TimelineDelegate* delegate_ = nullptr;

    int running_ = kNoTimeline;
    float elapsed_ = 0.f;
    float tween_ = 0.f;
    float tweenElapsed_ = 0.f;
    bool tweening_ = false;
    std::vector<TweenStart> tweenStarts_;
    size_t nextCallback_ = 0;
    size_t nextSound_ = 0;
    // Changes whenever a timeline starts or stops, so code called from a
    // keyframe that starts or stops timelines is noticed.
    unsigned generation_ = 0;
    std::string timerKey_;
};

}  // namespace engine
