// Observers by name: code that posts a notification does not need to know
// who listens. Observers may be added or removed while a notification is
// posted: a removed observer is not called any more, even later in the same
// post; an added one is called from the next post on. GL thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // A target may observe several names; adding the same (target, name)
    // again replaces its callback. `target` only identifies the observer.
    void addObserver(void* target, const std::string& name, Callback callback);
    void removeObserver(void* target, const std::string& name);
    void removeAllObservers(void* target);
    // Drops every observer (tests, shutdown).
    void clear();

    void postNotification(const std::string& name) { postNotification(name, nullptr); }
    void postNotification(const std::string& name, Ref* object);

    bool hasObserver(void* target, const std::string& name) const;

private:
    struct Observer {
        void* target = nullptr;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
