// One cell of a TableView: a plain node that remembers which index it shows.
// The table resets the index when the cell goes to its reuse queue.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr unsigned INVALID_INDEX = ~0u;

    static RefPtr<TableViewCell> create() { return makeRef<TableViewCell>(); }

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Back to no index (the cell is free for reuse).
    void reset() { idx_ = INVALID_INDEX; }

private:
    unsigned idx_ = INVALID_INDEX;
};

}  // namespace engine
