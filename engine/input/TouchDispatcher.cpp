// Targeted touch routing. Each event works on a copy of the handler list so
// that callbacks may change the registrations; the shared entries carry the
// "removed" mark that keeps a removed handler from being called again.
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ScreenChanges.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

namespace engine {

// Decides which handlers see a touch when it begins, then sends its later events by the claims
// recorded at that moment. The four public entries all go through dispatch(), which copies the
// list and hands each touch to beganOne() or followOne(). Entries are shared between the list and
// the copies, so claims and removal marks set during a callback are seen by both. The list is
// sorted again after each insertion or priority change, because beganOne() relies on its order.
void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallowsTouches) {
    if (!handler) return;
    if (hasHandler(handler)) {
        logDebug("TouchDispatcher", "handler %p is already registered", static_cast<void*>(handler));
        return;
    }
    auto e = std::make_shared<Entry>();
    e->handler = handler;
    e->priority = priority;
    e->swallows = swallowsTouches;
    e->order = nextOrder_++;
    entries_.push_back(std::move(e));
    sortEntries();
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [handler](const auto& e) { return e->handler == handler; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    // The claims go with the entry: a handler removed and added again in mid-touch gets a fresh
    // one and hears no more of that touch.
    entries_.erase(it);
}

void TouchDispatcher::removeAllHandlers() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    for (auto& e : entries_) {
        if (e->handler == handler) {
            e->priority = priority;
            // A fresh order number places the handler last among equals, even when the priority
            // stays the same.
            e->order = nextOrder_++;
            sortEntries();
            return;
        }
    }
}

bool TouchDispatcher::hasHandler(TouchHandler* handler) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [handler](const auto& e) { return e->handler == handler; });
}

void TouchDispatcher::sortEntries() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

// Asks the handlers in turn until a claimer swallows the touch or the remaining ones lie beyond a
// keeping claimer's priority.
void TouchDispatcher::beganOne(const EntryList& snapshot, Touch* touch) {
    int id = touch->getId();
    // A began for an id still followed means the host lost an end event.
    for (const auto& e : snapshot) e->claimed.erase(id);
    bool kept = false;  // a claimer kept the touch from later priorities
    int keptAt = 0;
    for (const auto& e : snapshot) {
        if (e->removed) continue;
        // If a claimer at priority 0 keeps the touch, others at 0 are still asked, and the first
        // entry at 1 ends the loop.
        if (kept && e->priority > keptAt) break;
        askFor(*e);
        bool claimed = e->handler->onTouchBegan(touch);
        if (!claimed) continue;
        // A handler that removed itself while claiming gets no claim recorded, yet its answer
        // still counts for swallowing below.
        if (!e->removed) e->claimed.insert(id);
        if (e->swallows) break;
        if (!kept && e->handler->keepsFromLaterPriorities(touch)) {
            kept = true;
            keptAt = e->priority;
        }
    }
}

// Goes by claims alone: priorities set the order, but swallowing plays no part here, so each
// remaining claimer gets the event.
void TouchDispatcher::followOne(const EntryList& snapshot, Touch* touch, Phase phase) {
    int id = touch->getId();
    for (const auto& e : snapshot) {
        if (e->removed || e->claimed.count(id) == 0) continue;
        askFor(*e);
        switch (phase) {
        case Phase::Moved:
            e->handler->onTouchMoved(touch);
            break;
        case Phase::Ended:
            // The claim is dropped before the callback, so the id is already free if the handler
            // starts another dispatch.
            e->claimed.erase(id);
            e->handler->onTouchEnded(touch);
            break;
        case Phase::Cancelled:
            e->claimed.erase(id);
            e->handler->onTouchCancelled(touch);
            break;
        }
    }
}

void TouchDispatcher::askFor(const Entry& e) {
    // A handler may change what shows in ways no setter reports.
    if (!e.handler->marksItsOwnChanges()) ScreenChanges::mark();
}

// `phase` null means began.
void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase* phase) {
    // Comes before the early return, so events that are dropped or find no handler are marked as
    // well.
    ScreenChanges::markFrame();
    if (!dispatchEvents_ || entries_.empty()) return;
    // One copy serves all touches of the event: a handler added during the first touch is not
    // asked about the second.
    EntryList snapshot = entries_;
    // A counter rather than a flag, so a dispatch nested in a callback does not end the outer
    // one's dispatching state.
    ++dispatchDepth_;
    for (Touch* t : touches) {
        if (!t) continue;
        if (phase) followOne(snapshot, t, *phase);
        else beganOne(snapshot, t);
    }
    --dispatchDepth_;
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(touches, nullptr); }

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    Phase p = Phase::Moved;
    dispatch(touches, &p);
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    Phase p = Phase::Ended;
    dispatch(touches, &p);
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    Phase p = Phase::Cancelled;
    dispatch(touches, &p);
}

}  // namespace engine
