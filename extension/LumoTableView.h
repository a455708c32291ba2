// A list of cells over LumoScrollView: the data source gives the number of
// cells, their sizes and the cell for an index; only the cells inside the
// visible range stay in the container, those that leave it go to a reuse
// queue (dequeueCell), and a touch on a cell is reported as highlight, then
// unhighlight and touched (a tap) or unhighlight alone (the finger dragged
// past the scroll view's threshold, a second finger, a cancel).
//
// Cells are the engine's TableViewCell. The table is its own scroll
// delegate; its table delegate hears the scrolls too.
#pragma once

#include <deque>
#include <set>
#include <vector>

#include "LumoScrollView.h"
#include "engine/ui/TableViewCell.h"

class LumoTableView;

class LumoTableViewDataSource {
public:
    virtual ~LumoTableViewDataSource() = default;
    // By default every cell has cellSizeForTable's size.
    virtual engine::Size tableCellSizeForIndex(LumoTableView* table, unsigned) { return cellSizeForTable(table); }
    virtual engine::Size cellSizeForTable(LumoTableView*) { return engine::Size(); }
    virtual engine::RefPtr<engine::TableViewCell> tableCellAtIndex(LumoTableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(LumoTableView* table) = 0;
};

class LumoTableViewDelegate : public LumoScrollViewDelegate {
public:
    void scrollViewDidScroll(LumoScrollView*) override {}
    virtual void tableCellTouched(LumoTableView*, engine::TableViewCell*) {}
    virtual void tableCellHighlight(LumoTableView*, engine::TableViewCell*) {}
    virtual void tableCellUnhighlight(LumoTableView*, engine::TableViewCell*) {}
    virtual void tableCellWillRecycle(LumoTableView*, engine::TableViewCell*) {}
};

class LumoTableView : public LumoScrollView, public LumoScrollViewDelegate {
public:
    enum FillOrder { kFillBottomUp = 0, kFillTopDown = 1 };

    // A null container gets a new layer.
    static engine::RefPtr<LumoTableView> create(LumoTableViewDataSource* dataSource, const engine::Size& viewSize,
                                                engine::Node* container = nullptr);

    virtual bool initWithViewSize(LumoTableViewDataSource* dataSource, const engine::Size& viewSize,
                                  engine::Node* container);

    void setDataSource(LumoTableViewDataSource* dataSource) { dataSource_ = dataSource; }
    LumoTableViewDataSource* getDataSource() const { return dataSource_; }
    void setTableDelegate(LumoTableViewDelegate* delegate) { tableDelegate_ = delegate; }
    LumoTableViewDelegate* getTableDelegate() const { return tableDelegate_; }

    // Reloads when the order changes while cells are shown.
    void setVerticalFillOrder(int order);
    int getVerticalFillOrder() const { return fillOrder_; }

    // Every cell back to the queue, the layout measured again from the data
    // source and the visible cells asked for anew (the offset goes back to
    // the start).
    void reloadData();
    // The cell on screen for the index, or null.
    engine::TableViewCell* cellAtIndex(unsigned idx) const;
    // A cell from the reuse queue (taken out of it), or null.
    engine::RefPtr<engine::TableViewCell> dequeueCell();
    // The data source is asked again for that cell.
    void updateCellAtIndex(unsigned idx);
    // The data source already counts the new (or no longer counts the
    // removed) cell; the cells after it move up or down by one.
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);
    // Horizontal tables: scrolls the least that shows the whole cell.
    void scrollToIndex(unsigned idx);

    // Lays out the visible cells.
    void scrollViewDidScroll(LumoScrollView* view) override;
    void scrollViewDidZoom(LumoScrollView* view) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Where cell idx is placed in the container, and the index at a point
    // of the container (-1 past the last cell).
    engine::Vec2 offsetFromIndex(unsigned idx) const;
    long indexFromOffset(engine::Vec2 offset) const;
    // The cells on screen, by index.
    const std::vector<engine::RefPtr<engine::TableViewCell>>& getCellsUsed() const { return cellsUsed_; }
    size_t getFreeCellCount() const { return cellsFree_.size(); }

private:
    unsigned cellCount() const;
    void updateCellPositions();
    void updateContentSize();
    void recycle(engine::TableViewCell* cell);
    void place(unsigned idx, engine::TableViewCell* cell);
    void addIfNecessary(engine::TableViewCell* cell);
    // Every cell on screen to the place of its (possibly shifted) index.
    void replaceUsedCells();
    void releaseTouchedCell();

    engine::TableViewCell* touchedCell_ = nullptr;
    std::set<unsigned> indices_;
    std::vector<float> positions_;
    std::vector<engine::RefPtr<engine::TableViewCell>> cellsUsed_;
    std::deque<engine::RefPtr<engine::TableViewCell>> cellsFree_;
    LumoTableViewDataSource* dataSource_ = nullptr;
    LumoTableViewDelegate* tableDelegate_ = nullptr;
    int oldDirection_ = -1;
    int fillOrder_ = kFillTopDown;
};
