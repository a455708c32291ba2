// A scrolling list of cells over a ScrollView. The data source says how many
// cells there are, how large each is and builds the cell for an index; the
// table keeps only the cells that intersect the view in its container and
// hands the others back through dequeueCell(), so a data source builds a
// cell like this:
//
//     RefPtr<TableViewCell> cell = table->dequeueCell();
//     if (!cell) cell = TableViewCell::create();   // and its children
//     ... fill it for idx ...
//     return cell;
//
// The list runs along the direction: horizontal (cell 0 at the left) or
// vertical, where the fill order puts cell 0 at the bottom (BottomUp, the
// default) or at the top (TopDown). Creating the table, and reloadData(),
// show the start of the list (the top for TopDown).
//
// Touches: a finger that goes down on a cell highlights it; if the finger
// then drags past the threshold (or a second finger arrives, or touches are
// switched off) the cell is unhighlighted; if it lifts without dragging the
// delegate hears unhighlight, then touched (touched only when it lifts
// inside the view). Data source and delegate are not owned; their owners
// clear them.
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of cell idx; by default every cell has cellSizeForTable's.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx);
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell leaves the view for the reuse queue.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

enum class VerticalFillOrder { BottomUp = 0, TopDown = 1 };

class TableView : public ScrollView {
public:
    // Vertical, bottom-up; the visible cells are built at once.
    static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize,
                                    Node* container = nullptr);

    TableView();
    ~TableView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate (did-scroll, did-zoom).
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Lays the list out again along the new direction, from its start.
    void setDirection(ScrollDirection direction) override;
    // Changing it while cells are shown rebuilds them.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Recycles every shown cell, asks the data source again (count and
    // sizes), goes back to the start of the list and builds the visible
    // cells.
    void reloadData();
    // The shown cell for idx, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // A cell from the reuse queue (the caller takes it over), or null.
    RefPtr<TableViewCell> dequeueCell();
    // Builds cell idx again (recycling the shown one) if it is in range.
    void updateCellAtIndex(unsigned idx);
    // Adds cell idx, shifting the shown cells from idx on by one.
    void insertCellAtIndex(unsigned idx);
    // Removes cell idx, shifting the shown cells after it back by one.
    void removeCellAtIndex(unsigned idx);

    // Where cell idx starts inside the container (its bottom-left corner).
    Vec2 offsetFromIndex(unsigned idx) const;
    // The cell whose span holds a container point along the direction:
    // points before the first cell give 0, past the last INVALID_INDEX.
    unsigned indexFromOffset(const Vec2& offset) const;
    // Cells shown right now, by index.
    const std::vector<RefPtr<TableViewCell>>& getCellsUsed() const { return cellsUsed_; }
    size_t getFreeCellCount() const { return cellsFreed_.size(); }

    void setTouchEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    void onScrolled() override;

private:
    unsigned cellCount() const;
    void updateCellPositions();
    void updateContentSize();
    // Distance from the start of the list to a container point.
    float listPosition(const Vec2& containerPoint) const;
    void layoutVisibleCells();
    void placeCell(TableViewCell* cell, unsigned idx);
    void recycleCell(TableViewCell* cell);
    void releaseTouchedCell();
    void keepTopInPlace(float oldHeight);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    ScrollDirection oldDirection_ = ScrollDirection::None;
    // positions_[i]: start of cell i along the direction; back(): the total.
    std::vector<float> positions_;
    std::vector<RefPtr<TableViewCell>> cellsUsed_;  // sorted by index
    std::vector<RefPtr<TableViewCell>> cellsFreed_;
    RefPtr<TableViewCell> touchedCell_;
    bool inLayout_ = false;
};

}  // namespace engine
