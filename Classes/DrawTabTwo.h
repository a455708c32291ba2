// The palette strip above the tool bar: a horizontal list of the chosen
// tool's items (eraser, magic crayon and one crayon per palette colour,
// glitter tubes, pattern swatches or stickers). A tap on a cell chooses the
// item; in the sticker list a vertical pull drags the sticker out onto the
// page. The invisible handle over the strip's top-left corner brings the
// collapsed bars back. The strip's lower area and the handle are its own:
// touches there never reach the canvas beneath (unless a sticker is being
// placed, which the canvas follows).
#pragma once

#include <vector>

#include "DrawTabTwoDelegate.h"
#include "ToolType.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

class DrawTabTwo : public engine::Layer,
                   public engine::TableViewDataSource,
                   public engine::TableViewDelegate {
public:
    static constexpr float kViewWidth = 1536.f;
    static constexpr float kCellHeight = 350.f;
    static constexpr float kPullDistance = 30.f;
    static constexpr float kMinOffsetX = -7088.f;
    static constexpr int kItemTag = 1;
    static constexpr int kShadowTag = 2;
    static constexpr int kStickerCount = 37;
    // Touches below this height (strip space), or on the handle, are the
    // strip's alone.
    static constexpr float kOwnAreaTop = 250.f;

    static engine::RefPtr<DrawTabTwo> create();

    DrawTabTwo();
    ~DrawTabTwo() override;
    bool init() override;

    // Shows the list (tool 1-5) for the palette; false for an unknown list.
    virtual bool initWithIndex(int listType, std::vector<engine::Color3B> palette);
    // The table view's own touch handling; nothing without a table view.
    void setTouchable(bool on);

    void setDelegate(DrawTabTwoDelegate* delegate) { delegate_ = delegate; }
    DrawTabTwoDelegate* getDelegate() const { return delegate_; }

    // --- table view data source and delegate
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // --- strip touches (priority 0, seen before the canvas at 1; those of
    // its own area are kept from the canvas)
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    bool keepsFromLaterPriorities(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    // Its touches change the strip through node setters and actions only.
    bool marksItsOwnChanges() const override { return true; }
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- read access
    int getListType() const { return listType_; }
    int getSelectionCode() const { return selectionCode_; }
    engine::TableView* getTableView() const { return tableView_.get(); }
    engine::Sprite* getHandle() const { return handle_.get(); }
    const std::vector<engine::Color3B>& getPalette() const { return palette_; }
    // Cell width of item idx in the current list.
    float cellWidth(unsigned idx) const;
    // Width of sticker cell idx (0-36).
    static float stickerCellWidth(unsigned idx);

private:
    bool isChosen(unsigned idx) const;
    void placeItem(engine::TableViewCell* cell, unsigned idx, bool raised, bool withSound);
    int eyeVariant(unsigned idx) const;
    // The touch just claimed is the strip's own: kept from the canvas, and
    // the collapse timer starts again.
    void claimOwnTouch();
    bool isHandleTouch(const engine::Touch* touch) const;

    DrawTabTwoDelegate* delegate_ = nullptr;
    engine::RefPtr<engine::Sprite> handle_;
    int listType_ = TOOL_CRAYON;
    int selectionCode_ = -1;
    bool handleTouched_ = false;
    bool keepCurrent_ = false;         // the touch just claimed is kept from the canvas
    std::vector<int> handleTouches_;  // ids of the fingers on the handle
    engine::RefPtr<engine::TableView> tableView_;
    engine::Vec2 touchStart_;
    int stickerIndex_ = -1;
    bool dragStarted_ = true;
    std::vector<engine::Color3B> palette_;
    std::vector<int> crayonEyes_, brushEyes_, glitterEyes_;
};
