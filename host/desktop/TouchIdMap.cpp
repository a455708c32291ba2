// Finger-to-touch-id mapping for the windowed host.
#include "host/desktop/TouchIdMap.h"

#include <algorithm>
#include <set>

namespace host {

// Keeps one map from finger to id: acquire adds an entry or returns the one already there, and
// release erases it, which makes its number free again.
int TouchIdMap::acquire(int64_t finger) {
    auto it = ids_.find(finger);
    if (it != ids_.end()) return it->second;
    std::set<int> used;
    for (const auto& entry : ids_) used.insert(entry.second);
    // With ids 1 and 3 taken the search stops at 2; starting above the mouse id keeps 0 out.
    int id = kMouseTouchId + 1;
    while (used.count(id)) ++id;
    ids_[finger] = id;
    return id;
}

int TouchIdMap::find(int64_t finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? -1 : it->second;
}

std::vector<int> TouchIdMap::ids() const {
    std::vector<int> out;
    for (const auto& entry : ids_) out.push_back(entry.second);
    std::sort(out.begin(), out.end());
    return out;
}

int TouchIdMap::release(int64_t finger) {
    auto it = ids_.find(finger);
    if (it == ids_.end()) return -1;
    int id = it->second;
    ids_.erase(it);
    return id;
}

}  // namespace host
