// Keeps the live Touch object of each host finger id, so the host entries can
// turn raw events into Touch objects: created on began, updated on moved,
// dropped after ended or cancelled. Unknown ids in later events are ignored
// (null). Locations are in points; converting from window pixels is the
// caller's job.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchRegistry {
public:
    // A new touch; a began for an id that is still live replaces it.
    RefPtr<Touch> began(int id, const Vec2& location);
    // The updated touch, or null for an unknown id.
    RefPtr<Touch> moved(int id, const Vec2& location);
    // Updates and drops the touch; the returned reference keeps it alive
    // while the event is dispatched. Null for an unknown id.
    RefPtr<Touch> ended(int id, const Vec2& location);
    // Drops the touch at its last location; null for an unknown id.
    RefPtr<Touch> cancelled(int id);
    // Drops every live touch (pause, lost window) and returns them, ordered
    // by id, for a cancel event.
    std::vector<RefPtr<Touch>> cancelAll();

    RefPtr<Touch> find(int id) const;
    size_t size() const { return touches_.size(); }

    // Raw pointers for the dispatcher's entries; `owned` must outlive them.
    static std::vector<Touch*> raw(const std::vector<RefPtr<Touch>>& owned);

private:
    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace engine
