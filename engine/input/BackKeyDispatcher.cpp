// Back-key delivery over a copy of the handler list, so handlers may change
// the registrations while the key is delivered.
#include "engine/input/BackKeyDispatcher.h"

#include <algorithm>

#include "engine/base/ScreenChanges.h"

namespace engine {

// Keeps back-key handlers as shared entries, so the live list and the copy made by a running
// dispatch refer to the same objects. Removal therefore takes two steps: the mark stops a dispatch
// already under way, the erase stops later ones. Null and repeated handlers are ignored when
// added.
void BackKeyDispatcher::addHandler(BackKeyHandler* handler) {
    if (!handler || hasHandler(handler)) return;
    auto e = std::make_shared<Entry>();
    e->handler = handler;
    entries_.push_back(std::move(e));
}

void BackKeyDispatcher::removeHandler(BackKeyHandler* handler) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [handler](const auto& e) { return e->handler == handler; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    entries_.erase(it);
}

void BackKeyDispatcher::removeAllHandlers() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}

bool BackKeyDispatcher::hasHandler(BackKeyHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handler](const auto& e) { return e->handler == handler; });
}

bool BackKeyDispatcher::dispatchBack() {
    ScreenChanges::mark();
    auto snapshot = entries_;
    bool called = false;
    for (const auto& e : snapshot) {
        // If the first of two handlers removes the second, the copy still holds that entry, and
        // only this mark keeps it from being called.
        if (e->removed) continue;
        e->handler->keyBackClicked();
        called = true;
    }
    return called;
}

}  // namespace engine
