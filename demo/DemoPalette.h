// The engine demo's crayon box: a horizontal table view of crayons, each
// with its name, that scrolls sideways. Touching a crayon picks the colour
// the canvas paints with next; a finger that drags only scrolls.
#pragma once

#include <functional>

#include "engine/ui/TableView.h"

namespace demo {

class DemoPalette : public engine::Node, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using Pick = std::function<void(const engine::Color3B&)>;

    // size: the strip in points; unit: points per design point.
    static engine::RefPtr<DemoPalette> create(const engine::Size& size, float unit, Pick pick);

    DemoPalette();
    ~DemoPalette() override;
    bool initWithSize(const engine::Size& size, float unit, Pick pick);

    engine::TableView* getTable() const { return table_.get(); }
    // Index of the picked crayon, -1 before the first pick.
    int getSelected() const { return selected_; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    void fillCell(engine::TableViewCell* cell, unsigned idx);

    engine::RefPtr<engine::TableView> table_;
    engine::Size cellSize_;
    float unit_ = 1;
    int selected_ = -1;
    Pick pick_;
};

}  // namespace demo
