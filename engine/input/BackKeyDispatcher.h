// Delivers the back key to every registered handler, in order of
// registration (a popup that leaves the keypad of the scene beneath on lets
// both react). Handlers may be added or removed from inside keyBackClicked:
// a removed handler is not called any more, even later in the same press;
// an added one is called from the next press on. Handlers are not owned.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/BackKeyHandler.h"

namespace engine {

class BackKeyDispatcher {
public:
    // Adding a handler twice keeps one registration.
    void addHandler(BackKeyHandler* handler);
    void removeHandler(BackKeyHandler* handler);
    void removeAllHandlers();
    bool hasHandler(BackKeyHandler* handler) const;
    size_t handlerCount() const { return entries_.size(); }

    // Whether any handler was called.
    bool dispatchBack();

private:
    struct Entry {
        BackKeyHandler* handler = nullptr;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
