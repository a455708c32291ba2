// Gives touchscreen fingers small, stable touch ids while they are down.
// The mouse is always touch 0, so fingers get the lowest free id from 1.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace host {

constexpr int kMouseTouchId = 0;

class TouchIdMap {
public:
    // The id of a finger that just went down (a finger already down keeps
    // its id).
    int acquire(int64_t finger);
    // The id of a finger that is down, or -1.
    int find(int64_t finger) const;
    // Frees the finger's id; returns it, or -1 when the finger was not down.
    int release(int64_t finger);
    bool empty() const { return ids_.empty(); }
    // Ids of the fingers that are down, ascending.
    std::vector<int> ids() const;
    void clear() { ids_.clear(); }

private:
    std::map<int64_t, int> ids_;
};

}  // namespace host
