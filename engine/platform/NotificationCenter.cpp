// Posting walks a copy of the observer list; the shared "removed" mark keeps
// an observer removed mid-post from being called.
#include "engine/platform/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(void* target, const std::string& name, Callback callback) {
    // Calling an empty std::function would throw in a later post. Returning this early also leaves
    // an existing registration for the pair in place.
    if (!callback) return;
    // Replacing puts the observer at the end of the calling order. During a post, the old callback
    // is marked removed and the new one waits for the next post.
    removeObserver(target, name);
    auto o = std::make_shared<Observer>();
    o->target = target;
    o->name = name;
    o->callback = std::move(callback);
    observers_.push_back(std::move(o));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    auto gone = [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target || o->name != name) return false;
        // A running post holds the same Observer object through its own pointer, so the mark
        // reaches it although the entry leaves this list.
        o->removed = true;
        return true;
    };
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), gone), observers_.end());
}

void NotificationCenter::removeAllObservers(void* target) {
    auto gone = [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) return false;
        o->removed = true;
        return true;
    };
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), gone), observers_.end());
}

void NotificationCenter::clear() {
    for (auto& o : observers_) o->removed = true;
    observers_.clear();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The copied pointers keep each callback alive while it runs, even if it removes itself, and
    // changes to observers_ cannot upset this loop.
    auto snapshot = observers_;
    for (const auto& o : snapshot) {
        if (!o->removed && o->name == name) o->callback(object);
    }
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const auto& o) {
        return o->target == target && o->name == name;
    });
}

}  // namespace engine
