// Routes touches to targeted handlers. Handlers are asked in priority order
// (lower first, equal priorities in order of registration); a handler that
// claims a touch gets its moved/ended/cancelled events, and a swallowing
// claimer hides the touch from the handlers after it (a claimer may instead
// keep one touch from the later priorities only, see TouchHandler). Handlers may be added
// or removed from inside a callback: a removed handler gets nothing more,
// an added one starts with the next event. Handlers are not owned.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace engine {

class Touch;
class TouchHandler;

class TouchDispatcher {
public:
    // A handler that is already registered keeps its first registration.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    // Moves the handler after the others of its new priority.
    void setPriority(TouchHandler* handler, int priority);
    bool hasHandler(TouchHandler* handler) const;
    size_t handlerCount() const { return entries_.size(); }

    // True while a touch event is being delivered.
    bool isDispatching() const { return dispatchDepth_ > 0; }
    // Switches all delivery off (events are dropped) or on again.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    struct Entry {
        TouchHandler* handler = nullptr;
        int priority = 0;
        bool swallows = false;
        uint64_t order = 0;
        bool removed = false;
        std::set<int> claimed;  // ids of the touches this handler follows
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    enum class Phase { Moved, Ended, Cancelled };

    void sortEntries();
    static void askFor(const Entry& e);
    void beganOne(const EntryList& snapshot, Touch* touch);
    void followOne(const EntryList& snapshot, Touch* touch, Phase phase);
    void dispatch(const std::vector<Touch*>& touches, Phase* phase);

    EntryList entries_;
    uint64_t nextOrder_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
