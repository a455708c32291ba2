/*
 * Keeps cells in the scroll container only for the visible index range. updateCellPositions sums
 * the data source's cell sizes, updateContentSize sizes the container from those sums, and
 * offsetFromIndex and indexFromOffset convert between an index and a place. On a scroll,
 * scrollViewDidScroll recycles the cells that left the range and fetches the missing ones through
 * updateCellAtIndex. cellsUsed_ stays sorted by index and indices_ mirrors it, which the binary
 * searches rely on. Positions have to be measured before the content size, and both before cells
 * are placed.
 */
#include "LumoTableView.h"

#include <algorithm>

using engine::RefPtr;
using engine::Size;
using engine::TableViewCell;
using engine::Vec2;

RefPtr<LumoTableView> LumoTableView::create(LumoTableViewDataSource* dataSource, const Size& viewSize,
                                            engine::Node* container) {
    auto table = engine::makeRef<LumoTableView>();
    return table->initWithViewSize(dataSource, viewSize, container) ? table : nullptr;
}

bool LumoTableView::initWithViewSize(LumoTableViewDataSource* dataSource, const Size& viewSize,
                                     engine::Node* container) {
    if (!LumoScrollView::initWithViewSize(viewSize, container)) return false;
    fillOrder_ = kFillTopDown;
    setDirection(kDirectionVertical);
    setDelegate(this);
    dataSource_ = dataSource;
    // The direction and the data source must be set by now: sizes are summed along the one and
    // asked from the other.
    updateCellPositions();
    updateContentSize();
    return true;
}

unsigned LumoTableView::cellCount() const { return dataSource_ ? dataSource_->numberOfCellsInTableView(const_cast<LumoTableView*>(this)) : 0; }

void LumoTableView::setVerticalFillOrder(int order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

// --- layout ------------------------------------------------------------------------

void LumoTableView::updateCellPositions() {
    const unsigned n = cellCount();
    // One entry more than there are cells: the last holds the total length, so cell i spans
    // positions_[i] to positions_[i + 1]. Heights 40, 60 and 50 give 0, 40, 100, 150; an empty
    // table gives a single 0.
    positions_.assign(static_cast<size_t>(n) + 1, 0.f);
    float at = 0;
    for (unsigned i = 0; i < n; ++i) {
        positions_[i] = at;
        const Size s = dataSource_->tableCellSizeForIndex(this, i);
        at += getDirection() == kDirectionHorizontal ? s.width : s.height;
    }
    positions_[n] = at;
}

void LumoTableView::updateContentSize() {
    // Relies on updateCellPositions having run, which leaves at least one entry; on an empty
    // vector the subtraction would wrap.
    const size_t n = positions_.size() - 1;
    Size size;
    if (n > 0) {
        const float total = positions_[n];
        size = getDirection() == kDirectionHorizontal ? Size(total, getViewSize().height)
                                                       : Size(getViewSize().width, total);
    }
    setContentSize(size);
    // The offset is reset only when the direction differs from the one last laid out, so inserting
    // or removing a cell does not send the list back to its start. reloadData forces the reset by
    // setting oldDirection_ to -1.
    if (getDirection() != oldDirection_) {
        if (getDirection() == kDirectionHorizontal) setContentOffset(Vec2(0, 0));
        else setContentOffset(Vec2(0, minContainerOffset().y));
        oldDirection_ = getDirection();
    }
}

Vec2 LumoTableView::offsetFromIndex(unsigned idx) const {
    if (idx >= positions_.size()) return Vec2();
    Vec2 p;
    if (getDirection() == kDirectionHorizontal) p.x = positions_[idx];
    else p.y = positions_[idx];
    if (fillOrder_ == kFillTopDown) {
        const Size cell = dataSource_->tableCellSizeForIndex(const_cast<LumoTableView*>(this), idx);
        // positions_ counts down from the top while y grows upward, so the start is mirrored and
        // the cell's height taken off to reach its lower edge. In a container 150 high, a cell
        // starting at 40 with height 60 gets y = 150 - 40 - 60 = 50.
        p.y = getContainer()->getContentSize().height - p.y - cell.height;
    }
    return p;
}

long LumoTableView::indexFromOffset(Vec2 offset) const {
    if (positions_.size() < 2) return -1;
    // Mirrors the point the same way as offsetFromIndex. With starts 0, 40, 100 and total 150, y =
    // 70 becomes 80; the first start above it is 100, and one back is cell 1.
    if (fillOrder_ == kFillTopDown) offset.y = getContainer()->getContentSize().height - offset.y;
    const float value = getDirection() == kDirectionHorizontal ? offset.x : offset.y;
    // positions_ ascends: the first start after the value, one back.
    const long n = static_cast<long>(positions_.size()) - 1;
    if (value < positions_[0]) return 0;
    if (value > positions_[n]) return -1;
    auto after = std::upper_bound(positions_.begin(), positions_.end(), value);
    long idx = static_cast<long>(after - positions_.begin()) - 1;
    // A value exactly at the total length has no later entry and would give index n, so it is
    // pulled back to the last cell.
    return std::min(idx, n - 1);
}

TableViewCell* LumoTableView::cellAtIndex(unsigned idx) const {
    if (!indices_.count(idx)) return nullptr;
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    return it != cellsUsed_.end() && (*it)->getIdx() == idx ? it->get() : nullptr;
}

RefPtr<TableViewCell> LumoTableView::dequeueCell() {
    if (cellsFree_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = cellsFree_.front();
    cellsFree_.pop_front();
    return cell;
}

void LumoTableView::releaseTouchedCell() {
    if (!touchedCell_) return;
    TableViewCell* cell = touchedCell_;
    // Cleared before the delegate hears of it, so a callback that reloads the table does not
    // unhighlight the cell a second time.
    touchedCell_ = nullptr;
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

void LumoTableView::recycle(TableViewCell* cell) {
    // Callers pass a raw pointer taken from cellsUsed_; this reference holds the cell whatever the
    // delegate callbacks do to the lists.
    RefPtr<TableViewCell> keep(cell);
    // A highlighted cell going away is unhighlighted first, so the pair is
    // complete and no pointer to a reused cell remains.
    if (cell == touchedCell_) releaseTouchedCell();
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    cellsFree_.push_back(keep);
    // Done before reset(), while the cell still carries the index it is filed under.
    indices_.erase(cell->getIdx());
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), keep), cellsUsed_.end());
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void LumoTableView::place(unsigned idx, TableViewCell* cell) {
    // Anchored at the lower left corner, because that is the corner offsetFromIndex computes.
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void LumoTableView::addIfNecessary(TableViewCell* cell) {
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    RefPtr<TableViewCell> keep(cell);
    // The cell needs its index from place() first: the search uses it to find the slot that keeps
    // cellsUsed_ sorted. A cell already in that slot is not inserted twice.
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), cell->getIdx(),
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    if (it == cellsUsed_.end() || it->get() != cell) cellsUsed_.insert(it, keep);
    indices_.insert(cell->getIdx());
}

void LumoTableView::replaceUsedCells() {
    // Rebuilt from nothing, since the callers have just shifted the indices. A shift keeps the
    // cells' relative order, so cellsUsed_ needs no sorting.
    indices_.clear();
    for (const RefPtr<TableViewCell>& c : cellsUsed_) {
        place(c->getIdx(), c.get());
        indices_.insert(c->getIdx());
    }
}

void LumoTableView::reloadData() {
    // Matches no direction, so updateContentSize below sets the offset anew.
    oldDirection_ = -1;
    releaseTouchedCell();
    // Walks a copy, so a delegate callback that changes cellsUsed_ cannot invalidate the loop.
    for (const RefPtr<TableViewCell>& c : std::vector<RefPtr<TableViewCell>>(cellsUsed_)) {
        if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, c.get());
        cellsFree_.push_back(c);
        c->reset();
        if (c->getParent() == getContainer()) getContainer()->removeChild(c.get(), true);
    }
    cellsUsed_.clear();
    indices_.clear();
    updateCellPositions();
    updateContentSize();
    if (cellCount() > 0) scrollViewDidScroll(this);
}

void LumoTableView::updateCellAtIndex(unsigned idx) {
    if (!dataSource_ || idx >= cellCount()) return;
    // Recycled before the data source is asked, so the old cell is already in the queue when the
    // source calls dequeueCell.
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    // A null cell leaves the index out of indices_, so the next scroll over it asks again.
    if (!cell) return;
    place(idx, cell.get());
    addIfNecessary(cell.get());
}

void LumoTableView::insertCellAtIndex(unsigned idx) {
    if (!dataSource_ || idx >= cellCount()) return;
    // Measured again first, so the shifted cells land where their new index
    // is (cell sizes may differ, and top-down the container grew).
    updateCellPositions();
    updateContentSize();
    // Frees the index for the new cell: with 3, 4, 5 on screen and idx 4, they become 3, 5, 6.
    for (const RefPtr<TableViewCell>& c : cellsUsed_)
        if (c->getIdx() >= idx) c->setIdx(c->getIdx() + 1);
    replaceUsedCells();
    RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) return;
    place(idx, cell.get());
    addIfNecessary(cell.get());
}

void LumoTableView::removeCellAtIndex(unsigned idx) {
    // The index of the layout in force (the data source has dropped it).
    if (!dataSource_ || idx + 1 >= positions_.size()) return;
    // Taken out while it still has its old index. After that, removing 4 from 3, 4, 5 leaves 3 and
    // 5, and the 5 becomes 4.
    if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
    // Off screen or not, the cells after it move up by one.
    updateCellPositions();
    updateContentSize();
    for (const RefPtr<TableViewCell>& c : cellsUsed_)
        if (c->getIdx() > idx) c->setIdx(c->getIdx() - 1);
    replaceUsedCells();
}

void LumoTableView::scrollToIndex(unsigned idx) {
    if (idx + 1 >= positions_.size()) return;
    const Vec2 offset = getContentOffset();
    const float start = positions_[idx], end = positions_[idx + 1];
    // The offset is the negated left edge of the view. With cells 100 wide, a view of 150 and
    // offset 0, index 1 ends at 200, past 150, so the offset becomes -50. A cell already in full
    // view moves nothing.
    const float visibleStart = -offset.x, visibleEnd = visibleStart + getViewSize().width;
    if (start < visibleStart) setContentOffset(Vec2(-start, offset.y));
    else if (end > visibleEnd) setContentOffset(Vec2(-(end - getViewSize().width), offset.y));
}

void LumoTableView::scrollViewDidScroll(LumoScrollView*) {
    const unsigned n = cellCount();
    // The data source may have changed its count before the table was told. Until the layout is
    // measured again, positions_ would not fit the indices, so nothing is touched.
    if (n == 0 || positions_.size() != static_cast<size_t>(n) + 1) return;
    if (tableDelegate_) tableDelegate_->scrollViewDidScroll(this);
    const engine::Node* container = getContainer();
    const float sx = container->getScaleX(), sy = container->getScaleY();
    const Size& view = getViewSize();
    Vec2 offset = getContentOffset() * -1.f;
    // Top-down, index 0 lies at the upper edge, so the first cell is looked up there and the last
    // at the lower edge. With starts 0, 40, 100, total 150, a view 60 high and offset y -90, the
    // edges 150 and 90 give cells 0 and 1.
    if (fillOrder_ == kFillTopDown) offset.y += view.height / sy;
    long first = indexFromOffset(offset);
    // -1 means the edge lies past the last cell, so the range is clamped to that cell.
    if (first < 0) first = n - 1;
    if (fillOrder_ == kFillTopDown) offset.y -= view.height / sy;
    else offset.y += view.height / sy;
    offset.x += view.width / sx;
    long last = indexFromOffset(offset);
    if (last < 0) last = n - 1;

    // Sorted order means only the two ends can lie outside the range. recycle() removes the cell
    // from cellsUsed_, which moves both loops forward.
    while (!cellsUsed_.empty() && static_cast<long>(cellsUsed_.front()->getIdx()) < first)
        recycle(cellsUsed_.front().get());
    while (!cellsUsed_.empty() && cellsUsed_.back()->getIdx() != TableViewCell::INVALID_INDEX &&
           static_cast<long>(cellsUsed_.back()->getIdx()) > last)
        recycle(cellsUsed_.back().get());
    for (long i = first; i <= last; ++i)
        if (!indices_.count(static_cast<unsigned>(i))) updateCellAtIndex(static_cast<unsigned>(i));
}

void LumoTableView::scrollViewDidZoom(LumoScrollView*) {
    if (tableDelegate_) tableDelegate_->scrollViewDidZoom(this);
}

// --- touches ---------------------------------------------------------------------------

bool LumoTableView::onTouchBegan(engine::Touch* touch) {
    if (!isVisible()) return false;
    const bool claimed = LumoScrollView::onTouchBegan(touch);
    // Only a lone claimed touch picks a cell; a second finger falls to the other branch and ends
    // the highlight.
    if (getTouchCount() == 1 && claimed) {
        const long idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        TableViewCell* cell = idx < 0 ? nullptr : cellAtIndex(static_cast<unsigned>(idx));
        if (cell) {
            touchedCell_ = cell;
            if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
        }
    } else if (touchedCell_) {
        releaseTouchedCell();
    }
    return claimed;
}

void LumoTableView::onTouchMoved(engine::Touch* touch) {
    LumoScrollView::onTouchMoved(touch);
    if (touchedCell_ && isTouchMoved()) releaseTouchedCell();
}

void LumoTableView::onTouchEnded(engine::Touch* touch) {
    // The tap is settled before the base class handles the end, so holdsTouch() is asked about the
    // touch as it stood during the gesture.
    if (touchedCell_ && holdsTouch(touch)) {
        TableViewCell* cell = touchedCell_;
        touchedCell_ = nullptr;
        // The bounding box is in the parent's coordinates, so the touch is converted there;
        // without a parent it counts as inside.
        const bool inside = !getParent() || getBoundingBox().containsPoint(getParent()->convertTouchToNodeSpace(touch));
        // Unhighlighted either way: a finger lifted just outside the table
        // must not leave the cell lit.
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell);
            if (inside) tableDelegate_->tableCellTouched(this, cell);
        }
    }
    LumoScrollView::onTouchEnded(touch);
}

void LumoTableView::onTouchCancelled(engine::Touch* touch) {
    LumoScrollView::onTouchCancelled(touch);
    releaseTouchedCell();
}
