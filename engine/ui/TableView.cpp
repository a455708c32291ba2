// TableView: where each cell goes, which cells are visible, reuse, and the
// highlight/touched reports.
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace engine {

// Keeps a table of running cell edges, positions_, and uses it both to place cells and to find
// which ones the viewport overlaps. Offset changes arrive through onScrolled, which recycles the
// cells that left the view and asks the data source for those that came in. cellsUsed_ stays
// sorted by index, because lookups and trimming depend on that order. Edges must be rebuilt before
// the content size, which is the last edge, and both before a layout pass. The touch handlers add
// one tracked cell to ScrollView's dragging, for highlight and tap reports.
Size TableViewDataSource::tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto t = makeRef<TableView>();
    if (!t->initWithViewSize(viewSize, container)) return nullptr;
    t->setDataSource(dataSource);
    t->updateCellPositions();
    t->updateContentSize();
    return t;
}

TableView::TableView() = default;

TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(ScrollDirection::Vertical);
    return true;
}

// The delegate is held twice: here for cell reports, in the base for scroll and zoom reports.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

unsigned TableView::cellCount() const {
    return dataSource_ ? dataSource_->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0;
}

void TableView::setDirection(ScrollDirection direction) {
    if (direction == getDirection()) return;
    // The base must hold the new direction before the reload, which measures cells along
    // getDirection().
    ScrollView::setDirection(direction);
    // Sizes along the old direction say nothing about the new one.
    if (dataSource_) reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

// --- positions ----------------------------------------------------------------------

void TableView::updateCellPositions() {
    unsigned n = cellCount();
    // One edge more than there are cells: cell i runs from positions_[i] to positions_[i + 1].
    // Sizes 40, 60 and 50 give 0, 40, 100, 150. With no cells a single 0 remains, hence the size()
    // < 2 tests elsewhere.
    positions_.assign(n + 1, 0.f);
    bool horizontal = getDirection() == ScrollDirection::Horizontal;
    float pos = 0.f;
    for (unsigned i = 0; i < n; ++i) {
        positions_[i] = pos;
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        pos += horizontal ? s.width : s.height;
    }
    positions_[n] = pos;
}

void TableView::updateContentSize() {
    float total = positions_.size() > 1 ? positions_.back() : 0.f;
    Size size;
    if (total > 0.f) {
        if (getDirection() == ScrollDirection::Horizontal) size = Size(total, getViewSize().height);
        else size = Size(getViewSize().width, total);
    }
    setContentSize(size);
    // True after a reload, which resets oldDirection_, or a change of direction. Inserting and
    // removing cells leave it equal, so the list does not jump back to its start.
    if (getDirection() != oldDirection_) {
        // Show the start of the list: the left end, or the top.
        if (getDirection() == ScrollDirection::Horizontal) setContentOffset(Vec2(0, 0));
        else setContentOffset(Vec2(0, minContainerOffset().y));
        oldDirection_ = getDirection();
    }
}

// Turns a container point into a distance from the list's start. y grows upwards, so a top-down
// list measures from the top: in content 150 high, y 130 is at distance 20.
float TableView::listPosition(const Vec2& p) const {
    switch (getDirection()) {
        case ScrollDirection::Horizontal:
            return p.x;
        default:
            return fillOrder_ == VerticalFillOrder::TopDown ? getContentSize().height - p.y : p.y;
    }
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    if (idx + 1 >= positions_.size()) return Vec2();
    if (getDirection() == ScrollDirection::Horizontal) return Vec2(positions_[idx], 0.f);
    // The result is the cell's lower left corner, so a top-down list uses the cell's far edge.
    // With edges 0, 40, 100, 150, cell 1 sits at y 150 - 100 = 50 and reaches up to 110.
    if (fillOrder_ == VerticalFillOrder::TopDown) return Vec2(0.f, getContentSize().height - positions_[idx + 1]);
    return Vec2(0.f, positions_[idx]);
}

unsigned TableView::indexFromOffset(const Vec2& offset) const {
    if (positions_.size() < 2) return TableViewCell::INVALID_INDEX;
    float s = listPosition(offset);
    // Before the start counts as the first cell, past the end as no cell; callers that need a real
    // hit must test the range themselves.
    if (s < 0.f) return 0;
    if (s > positions_.back()) return TableViewCell::INVALID_INDEX;
    // The first edge beyond s ends the cell that holds s. With edges 0, 40, 100, 150, s = 40 finds
    // edge 2 and gives cell 1. s = 150 finds no edge and would give 3, so the result is capped at
    // the last cell, 2.
    auto it = std::upper_bound(positions_.begin(), positions_.end(), s);
    auto idx = static_cast<unsigned>(it - positions_.begin()) - 1;
    return std::min(idx, static_cast<unsigned>(positions_.size() - 2));
}

// --- visible cells -------------------------------------------------------------------------

void TableView::onScrolled() {
    // Cells are laid out before the delegate hears of the scroll, so it finds the ones for the new
    // offset.
    layoutVisibleCells();
    ScrollView::onScrolled();
}

void TableView::layoutVisibleCells() {
    if (inLayout_ || positions_.size() < 2 || !getContainer()) return;
    // A data source may scroll from inside tableCellAtIndex; one pass at a time.
    inLayout_ = true;
    Node* c = getContainer();
    Vec2 scale(c->getScaleX(), c->getScaleY());
    if (scale.x == 0.f || scale.y == 0.f) {
        inLayout_ = false;
        return;
    }
    // The view's corners in the container's space.
    Vec2 a(-getContentOffset().x / scale.x, -getContentOffset().y / scale.y);
    Vec2 b(a.x + getViewSize().width / scale.x, a.y + getViewSize().height / scale.y);
    float lo = listPosition(a), hi = listPosition(b);
    // In a top-down list the view's lower corner is the farther one along the list, so the two
    // ends come out swapped.
    if (lo > hi) std::swap(lo, hi);

    // Cells that overlap (lo, hi) with some length.
    auto n = static_cast<long>(positions_.size() - 1);
    // upper_bound here and lower_bound below leave out cells that merely touch the view's edge.
    // With edges 0, 40, 100, 150 and a view from 40 to 100, both first and last are 1.
    long first = static_cast<long>(std::upper_bound(positions_.begin(), positions_.end(), lo) - positions_.begin()) - 1;
    long last = static_cast<long>(std::lower_bound(positions_.begin(), positions_.end(), hi) - positions_.begin()) - 1;
    first = std::max(first, 0L);
    last = std::min(last, n - 1);
    // An empty range makes the loops below recycle everything. last may become -1 here, which is
    // why indices are compared as signed longs.
    if (hi <= 0.f || lo >= positions_.back()) last = first - 1;  // nothing in view

    // Since the list is sorted, cells out of view can be taken off its two ends. This comes before
    // new cells are requested, so that dequeueCell can hand the freed ones out again.
    while (!cellsUsed_.empty() && static_cast<long>(cellsUsed_.front()->getIdx()) < first)
        recycleCell(cellsUsed_.front().get());
    while (!cellsUsed_.empty() && static_cast<long>(cellsUsed_.back()->getIdx()) > last)
        recycleCell(cellsUsed_.back().get());
    for (long i = first; i <= last; ++i)
        if (!cellAtIndex(static_cast<unsigned>(i))) updateCellAtIndex(static_cast<unsigned>(i));
    inLayout_ = false;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& cell, unsigned i) { return cell->getIdx() < i; });
    return it != cellsUsed_.end() && (*it)->getIdx() == idx ? it->get() : nullptr;
}

// Gives back the cell that was freed longest ago, or null when none is free and the data source
// has to make one.
RefPtr<TableViewCell> TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = cellsFreed_.front();
    cellsFreed_.erase(cellsFreed_.begin());
    return cell;
}

void TableView::updateCellAtIndex(unsigned idx) {
    // The data source's count and the measured edges can differ until the next update, so idx must
    // fit both.
    if (!dataSource_ || idx >= cellCount() || idx + 1 >= positions_.size()) return;
    // Recycled before the request, so the data source may reuse this very cell.
    if (TableViewCell* shown = cellAtIndex(idx)) recycleCell(shown);
    RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) {
        logDebug("TableView", "data source gave no cell for index %u", idx);
        // The index stays a gap, and the next layout pass that has it in view asks again.
        return;
    }
    placeCell(cell.get(), idx);
}

void TableView::placeCell(TableViewCell* cell, unsigned idx) {
    // Erasing the cell from cellsUsed_ or detaching it from its parent could otherwise drop the
    // last reference. The erase also comes before setIdx, so the list is not left out of order by
    // a changed index.
    RefPtr<TableViewCell> keep(cell);
    // A cell handed out twice leaves its old place.
    auto old = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
    if (old != cellsUsed_.end()) cellsUsed_.erase(old);
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    cellsUsed_.insert(at, keep);
}

// The unhighlight and recycle reports go out before reset(), while the cell is still in its place.
// The local reference keeps it alive as it moves between lists and leaves the container.
void TableView::recycleCell(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (touchedCell_ == cell) releaseTouchedCell();
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), keep), cellsUsed_.end());
    cellsFreed_.push_back(keep);
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void TableView::reloadData() {
    // Makes updateContentSize see a change of direction, so a reloaded list shows its start.
    oldDirection_ = ScrollDirection::None;
    releaseTouchedCell();
    while (!cellsUsed_.empty()) recycleCell(cellsUsed_.back().get());
    updateCellPositions();
    updateContentSize();
    layoutVisibleCells();
}

void TableView::insertCellAtIndex(unsigned idx) {
    // The data source must already include the new cell, as idx is checked against its new count.
    if (!dataSource_ || idx >= cellCount()) return;
    float oldHeight = getContentSize().height;
    updateCellPositions();
    updateContentSize();
    keepTopInPlace(oldHeight);
    // Shown cells from idx on move one place along; every shown cell is
    // placed again because a top-down list moved with its new height.
    for (auto& cell : cellsUsed_) {
        if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
        cell->setPosition(offsetFromIndex(cell->getIdx()));
    }
    // The shift above left idx free, so this fills the gap. If idx is out of view, the layout pass
    // below recycles the cell again.
    updateCellAtIndex(idx);
    layoutVisibleCells();
}

void TableView::removeCellAtIndex(unsigned idx) {
    // idx is checked against the edges from before the removal, which still include the cell.
    if (!dataSource_ || idx + 1 >= positions_.size()) return;
    TableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    recycleCell(cell);
    float oldHeight = getContentSize().height;
    updateCellPositions();
    updateContentSize();
    keepTopInPlace(oldHeight);
    for (auto& c : cellsUsed_) {
        // The cell at idx is already recycled, so moving down makes no duplicate: 3, 5, 6 becomes
        // 3, 4, 5 after removing 4.
        if (c->getIdx() > idx) c->setIdx(c->getIdx() - 1);
        c->setPosition(offsetFromIndex(c->getIdx()));
    }
    layoutVisibleCells();
}

void TableView::keepTopInPlace(float oldHeight) {
    // A top-down list grows and shrinks at its bottom: what is on screen
    // stays where it was.
    if (getDirection() != ScrollDirection::Vertical || fillOrder_ != VerticalFillOrder::TopDown) return;
    // Heights are in container space and the offset in view space, hence the scale. Growing from
    // 500 to 550 at scale 2 lowers the container by 100, so its top edge stays put.
    float grown = (getContentSize().height - oldHeight) * getContainer()->getScaleY();
    if (grown == 0.f) return;
    Vec2 o = getContentOffset();
    // Set directly, because going through setContentOffset would end in onScrolled and lay out
    // cells before the callers have renumbered them.
    getContainer()->setPosition(o.x, o.y - grown);
}

// --- touches ------------------------------------------------------------------------------

void TableView::releaseTouchedCell() {
    if (!touchedCell_) return;
    // touchedCell_ is emptied before the delegate is called, so a callback that reloads the table
    // does not cause a second report.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
}

void TableView::setTouchEnabled(bool enabled) {
    if (!enabled) releaseTouchedCell();
    ScrollView::setTouchEnabled(enabled);
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // The base has already counted this touch, so 1 means the first finger.
    if (getTouchCount() == 1) {
        Vec2 p = getContainer()->convertTouchToNodeSpace(touch);
        float s = listPosition(p);
        // Only a finger on a cell, not on the empty part of a short list.
        if (positions_.size() >= 2 && s >= 0.f && s <= positions_.back()) {
            unsigned idx = indexFromOffset(p);
            if (TableViewCell* cell = idx == TableViewCell::INVALID_INDEX ? nullptr : cellAtIndex(idx)) {
                touchedCell_ = cell;
                if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
            }
        }
    } else {
        // A second finger turns a tap into a pinch.
        releaseTouchedCell();
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // Past the drag threshold the touch is a scroll. With the cell let go, lifting the finger
    // reports no tap.
    if (touchedCell_ && isTouchMoved()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
    if (!holdsTouch(touch)) return;
    // The delegate may reload, switch touches off or remove the table.
    RefPtr<TableView> keep(this);
    if (touchedCell_) {
        RefPtr<TableViewCell> cell = std::move(touchedCell_);
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
        // The delegate is tested again because the unhighlight call may have cleared it. A tap
        // counts if the finger lifts inside the view.
        if (tableDelegate_ && getViewRect().containsPoint(touch->getLocation()))
            tableDelegate_->tableCellTouched(this, cell.get());
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch) {
    if (!holdsTouch(touch)) return;
    ScrollView::onTouchCancelled(touch);
    // A cancelled touch removes the highlight without a tableCellTouched report.
    releaseTouchedCell();
}

void TableView::onExit() {
    // No finger can end here once the table is off the stage, so the highlight is taken back now.
    releaseTouchedCell();
    ScrollView::onExit();
}

}  // namespace engine
