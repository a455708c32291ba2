// Host finger id → live Touch.
#include "engine/input/TouchRegistry.h"

namespace engine {

// Maps each host finger id to one reference-counted Touch, so that its start and previous
// locations carry over from event to event. began() creates the object, moved() updates it in
// place, and the ending calls take it out of the map but return a reference for the last event.
RefPtr<Touch> TouchRegistry::began(int id, const Vec2& location) {
    RefPtr<Touch> t = makeRef<Touch>();
    t->setTouchInfo(id, location.x, location.y);
    touches_[id] = t;
    return t;
}

RefPtr<Touch> TouchRegistry::moved(int id, const Vec2& location) {
    RefPtr<Touch> t = find(id);
    if (t) t->setTouchInfo(id, location.x, location.y);
    return t;
}

RefPtr<Touch> TouchRegistry::ended(int id, const Vec2& location) {
    // The final location is applied first: a touch last at (10, 10) that ends at (12, 10) reports
    // a delta of (2, 0).
    RefPtr<Touch> t = moved(id, location);
    if (t) touches_.erase(id);
    return t;
}

RefPtr<Touch> TouchRegistry::cancelled(int id) {
    RefPtr<Touch> t = find(id);
    if (t) touches_.erase(id);
    return t;
}

std::vector<RefPtr<Touch>> TouchRegistry::cancelAll() {
    std::vector<RefPtr<Touch>> all;
    for (auto& kv : touches_) all.push_back(kv.second);
    touches_.clear();
    return all;
}

RefPtr<Touch> TouchRegistry::find(int id) const {
    auto it = touches_.find(id);
    return it == touches_.end() ? RefPtr<Touch>() : it->second;
}

// Null references, as returned for unknown ids, are skipped, so the result can be shorter than the
// input.
std::vector<Touch*> TouchRegistry::raw(const std::vector<RefPtr<Touch>>& owned) {
    std::vector<Touch*> out;
    out.reserve(owned.size());
    for (const auto& t : owned) {
        if (t) out.push_back(t.get());
    }
    return out;
}

}  // namespace engine
