// The palette strip: its lists, cells, choices and touches.
#include "DrawTabTwo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BrushTool.h"
#include "PageFiles.h"
#include "SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "common/strutil.h"

using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// Shows one tool's items as a sideways scrolling table and reports choices to its delegate, the
// scene. listType_ decides the number, width and look of the cells, so changing lists means
// setting it and reloading the table. selectionCode_ records the chosen item, which lets a cell
// rebuilt during scrolling know whether to stand raised. Touches also reach the strip directly,
// beside the table: there it notices the handle, pulls stickers out and switches the table's
// scrolling off and on. The delegate has to be set before initWithIndex for the remembered choice
// to be applied.
constexpr const char* kTag = "DrawTabTwo";
// Children with these tags are removed when a cell is reused. One added under a tag not listed
// here would stay behind and show through the next item.
constexpr int kCellChildTags[] = {1, 2, 3};
// Figures and the eraser are placed by their bottom edge, so a negative y sinks their lower part
// below the cell. Raising one lifts it by 80.
constexpr float kLoweredY = -160.f;
constexpr float kRaisedY = -80.f;
constexpr float kSwatchY = -20.f;
constexpr float kSwatchRaisedY = 50.f;
constexpr float kSwatchTilt = 10.f;
constexpr float kStickerTop = 200.f;
// Neither this nor the pattern count includes the eraser cell, so 12 glitters make 13 cells.
constexpr int kGlitterCount = 12;
constexpr int kPatternCount = 18;
constexpr const char* kEraser = "images/draw/thumb/crayon/eraser.png";

// Widths of the sticker cells before the common factor.
constexpr float kStickerWidths[DrawTabTwo::kStickerCount] = {
    189, 304, 232, 262, 224, 199, 186, 249, 257, 204, 217, 279, 287, 186, 228, 222, 199, 136, 258,
    170, 296, 253, 205, 249, 241, 275, 226, 221, 228, 230, 221, 263, 194, 264, 239, 189, 173};
constexpr float kStickerWidthFactor = 1.02f;

void playGreetingSound() {
    static const char* const kGreetings[] = {"tool/yipee", "tool/Yay2", "tool/yahoo", "tool/hahaha"};
    // The mask 3 picks an index from 0 to 3 and fits exactly four greetings; it has to change
    // along with the list.
    SoundManager::it()->playEffect(kGreetings[engine::Random::next32() & 3], SoundManager::kEffectVolume);
}

// A sprite scaled so its width is the given one.
RefPtr<Sprite> fitted(const std::string& file, float width) {
    auto sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    const float w = sprite->getContentSize().width;
    // One factor for both directions keeps the proportions: a picture 400 wide fitted to 208 is
    // scaled by 0.52. A picture without width keeps its own scale.
    if (w > 0) sprite->setScale(width / w);
    return sprite;
}

}  // namespace

RefPtr<DrawTabTwo> DrawTabTwo::create() {
    auto strip = engine::makeRef<DrawTabTwo>();
    if (!strip->init()) return nullptr;
    return strip;
}

DrawTabTwo::DrawTabTwo() = default;

DrawTabTwo::~DrawTabTwo() {
    // The table view may outlive us in a pending autorelease; it must not
    // call back into a strip that is gone.
    if (tableView_) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

bool DrawTabTwo::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

float DrawTabTwo::stickerCellWidth(unsigned idx) {
    return idx < static_cast<unsigned>(kStickerCount) ? kStickerWidths[idx] * kStickerWidthFactor : 0.f;
}

float DrawTabTwo::cellWidth(unsigned idx) const {
    switch (listType_) {
        // The first pattern cell holds the eraser and is as narrow as a figure's; the swatches
        // need 260.
        case TOOL_PATTERN: return idx == 0 ? 160.f : 260.f;
        case TOOL_STICKER: return stickerCellWidth(idx);
        default: return 160.f;
    }
}

bool DrawTabTwo::initWithIndex(int listType, std::vector<engine::Color3B> palette) {
    if (!tooltype::isValid(listType)) {
        engine::logDebug(kTag, "no list %d", listType);
        return false;
    }
    listType_ = listType;
    // List and item share one number: item 5 of list 2 is 205, which holds as long as a list stays
    // below 100 items. It is set before the table loads so that the chosen cell is built raised.
    // The sticker list has no remembered choice and leaves the code alone.
    if (listType != TOOL_STICKER && delegate_) selectionCode_ = listType * 100 + delegate_->getSelectIndex(listType - 1);
    palette_ = std::move(palette);

    if (!tableView_) {
        // Every cell after the eraser needs a face: the magic one and one for each colour, so 24
        // colours need 25. They are drawn once, when the table is made, so a figure keeps its eyes
        // through scrolling and list changes.
        const size_t figures = palette_.size() + 1;
        auto draw = [](std::vector<int>& eyes, size_t n) {
            eyes.resize(n);
            for (int& e : eyes) e = static_cast<int>(engine::Random::next32() & 3) + 1;
        };
        draw(crayonEyes_, figures);
        draw(brushEyes_, figures);
        draw(glitterEyes_, kGlitterCount);

        tableView_ = engine::TableView::create(this, Size(kViewWidth, kCellHeight));
        if (!tableView_) return false;
        tableView_->setDirection(engine::ScrollDirection::Horizontal);
        tableView_->setBounceable(true);
        tableView_->setDelegate(this);
        tableView_->ignoreAnchorPointForPosition(true);
        tableView_->setPosition(0, 0);
        addChild(tableView_.get());
        // Loading asks this strip for counts, widths and cells at once, so the list type, palette
        // and eyes must all be ready by now.
        tableView_->reloadData();

        handle_ = Sprite::create(PageFiles::kWhitePicture, engine::Rect(0, 0, 300, 125));
        if (handle_) {
            // The handle is a touch area only and stays invisible. Hung by its top left corner at
            // y 375, the 300 by 125 piece covers y 250 to 375.
            handle_->setOpacity(0);
            handle_->setAnchorPoint(Vec2(0, 1));
            handle_->setPosition(0, 375);
            addChild(handle_.get());
        }
        playGreetingSound();
    } else {
        tableView_->reloadData();
    }
    // A pull or a high touch may have left scrolling off; a new list starts with it on.
    setTouchable(true);

    // Brings the stroke engine in line with the item shown raised. For stickers this is skipped,
    // and the paint mode changes only when a sticker is touched.
    if (listType != TOOL_STICKER && delegate_) delegate_->selectThumb(listType, delegate_->getSelectIndex(listType - 1));
    return true;
}

void DrawTabTwo::setTouchable(bool on) {
    if (tableView_) tableView_->setTouchEnabled(on);
}

// --- data source -------------------------------------------------------------

Size DrawTabTwo::cellSizeForTable(engine::TableView*) { return Size(cellWidth(0), kCellHeight); }

Size DrawTabTwo::tableCellSizeForIndex(engine::TableView*, unsigned idx) { return Size(cellWidth(idx), kCellHeight); }

unsigned DrawTabTwo::numberOfCellsInTableView(engine::TableView*) {
    switch (listType_) {
        case TOOL_CRAYON:
        // Two more than the colours, for the eraser and the magic item: 24 colours make 26 cells.
        case TOOL_BRUSH: return static_cast<unsigned>(palette_.size() + 2);
        case TOOL_GLITTER: return kGlitterCount + 1;
        case TOOL_PATTERN: return kPatternCount + 1;
        case TOOL_STICKER: return kStickerCount;
        default: return 0;
    }
}

int DrawTabTwo::eyeVariant(unsigned idx) const {
    const std::vector<int>& eyes =
        listType_ == TOOL_CRAYON ? crayonEyes_ : listType_ == TOOL_BRUSH ? brushEyes_ : glitterEyes_;
    // A palette larger than the one the variants were drawn for gets the
    // plain face rather than reading past them.
    return idx >= 1 && idx - 1 < eyes.size() ? eyes[idx - 1] : 1;
}

bool DrawTabTwo::isChosen(unsigned idx) const {
    return selectionCode_ >= 0 && selectionCode_ / 100 == listType_ && selectionCode_ % 100 == static_cast<int>(idx);
}

RefPtr<TableViewCell> DrawTabTwo::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    RefPtr<TableViewCell> cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // A reused cell still carries its last item and perhaps a shadow; both go before it is
        // filled again.
        for (int tag : kCellChildTags) {
            while (cell->getChildByTag(tag)) cell->removeChildByTag(tag, true);
        }
    } else {
        cell = TableViewCell::create();
    }
    const float w = cellWidth(idx);
    RefPtr<Sprite> item;
    RefPtr<Sprite> shadow;
    // The comparisons rely on the tool numbers running crayon, brush, glitter, pattern, sticker.
    // Cell 0 falls through to the eraser branch in the first four lists.
    if (listType_ <= TOOL_GLITTER && idx >= 1) {
        static const char* const kTypes[] = {"", "crayon", "brush", "glitter"};
        auto figure = BrushTool::create(kTypes[listType_], static_cast<int>(idx), eyeVariant(idx));
        // Cell 2 takes palette_[0]. Cell 1, the magic one, and the glitter figures are given no
        // colour here.
        if (figure && listType_ != TOOL_GLITTER && idx >= 2 && idx - 2 < palette_.size()) {
            figure->setBrushColor(palette_[idx - 2]);
        }
        item = figure;
        if (item) {
            item->setAnchorPoint(Vec2(0.5f, 0));
            item->setPosition(w / 2, kLoweredY);
        }
    } else if (listType_ <= TOOL_PATTERN && idx == 0) {
        item = Sprite::create(kEraser);
        if (item) {
            item->setAnchorPoint(Vec2(0.5f, 0));
            item->setPosition(80, kLoweredY);
        }
    } else if (listType_ == TOOL_PATTERN) {
        item = fitted(strutil::format("images/draw/thumb/pattern/pattern_%02d.png", static_cast<int>(idx)), 0.8f * w);
        if (item) {
            item->setAnchorPoint(Vec2(0.5f, 0));
            item->setPosition(w / 2, kSwatchY);
            item->setRotation(kSwatchTilt);
            // The shadow joins the cell before the swatch at the same depth, so it is drawn behind
            // it. placeItem gives it its position.
            shadow = Sprite::create("images/draw/thumb/pattern/pattern_shadow.png");
            if (shadow) {
                shadow->setScale(item->getScale() - 0.01f);
                shadow->setAnchorPoint(Vec2(0.5f, 0));
                shadow->setTag(kShadowTag);
                cell->addChild(shadow.get(), 0, kShadowTag);
            }
        }
    } else if (listType_ == TOOL_STICKER) {
        item = fitted(strutil::format("images/draw/thumb/sticker/sticker_icon_%02d.png", static_cast<int>(idx) + 1), 0.8f * w);
        if (item) {
            // Hung by the top edge, stickers of different heights line up along y 200.
            item->setAnchorPoint(Vec2(0.5f, 1));
            item->setPosition(w / 2, kStickerTop);
        }
    }
    if (item) {
        cell->addChild(item.get(), 0, kItemTag);
        // Must follow addChild, since placeItem finds the item by its tag. No sound here: cells
        // are also built while the list scrolls.
        placeItem(cell.get(), idx, isChosen(idx), false);
    }
    return cell;
}

// Raised or lowered: the chosen item stands up out of the strip; a raised
// figure waves.
void DrawTabTwo::placeItem(TableViewCell* cell, unsigned idx, bool raised, bool withSound) {
    auto* item = dynamic_cast<Sprite*>(cell->getChildByTag(kItemTag));
    if (!item) return;
    const float w = cellWidth(idx);
    if (listType_ == TOOL_STICKER) return;  // stickers are pulled, never raised
    if (listType_ == TOOL_PATTERN && idx >= 1) {
        item->setPosition(w / 2, raised ? kSwatchRaisedY : kSwatchY);
        item->setRotation(raised ? 0.f : kSwatchTilt);
        if (auto* shadow = cell->getChildByTag(kShadowTag)) {
            // Taken from the swatch after it has moved, so the shadow stays 3 to the right and 7
            // below: a raised swatch at y 50 has its shadow at 43.
            shadow->setPosition(item->getPosition().x + 3, item->getPosition().y - 7);
            shadow->setRotation(item->getRotation());
        }
        return;
    }
    item->setPosition(item->getPosition().x, raised ? kRaisedY : kLoweredY);
    // The eraser is a plain sprite, so it rises like the figures but has no hand to show.
    if (auto* figure = dynamic_cast<BrushTool*>(item)) {
        figure->showHand(raised, withSound);
    }
}

// --- choosing ----------------------------------------------------------------

void DrawTabTwo::tableCellTouched(engine::TableView* table, TableViewCell* cell) {
    // A tap that began on the handle can reach the table too, and must not choose the cell beneath
    // it.
    if (!cell || !delegate_ || delegate_->isShowDoneAni() || handleTouched_) return;
    delegate_->extendTimer();
    const unsigned idx = cell->getIdx();
    const int code = listType_ * 100 + static_cast<int>(idx);
    // Tapping the chosen item again keeps the bars up a little longer but plays no sound and
    // selects nothing.
    if (code == selectionCode_) return;

    if (listType_ == TOOL_CRAYON || listType_ == TOOL_BRUSH) playGreetingSound();
    if (listType_ == TOOL_GLITTER) SoundManager::it()->playEffect("tool/glitter_select", SoundManager::kEffectVolume);
    if (listType_ == TOOL_PATTERN) SoundManager::it()->playEffect("tool/pogak", SoundManager::kEffectVolume);

    // The delegate may swap lists; hold on to what we touch.
    RefPtr<DrawTabTwo> keep(this);
    RefPtr<TableViewCell> touched(cell);
    delegate_->selectThumb(listType_, static_cast<int>(idx));
    selectionCode_ = code;
    if (listType_ == TOOL_STICKER || !table) return;

    // Only cells now in use need lowering. The others are built afresh when they scroll in and
    // compare themselves with selectionCode_.
    for (const auto& other : table->getCellsUsed()) {
        if (other.get() != cell) placeItem(other.get(), other->getIdx(), false, false);
    }
    placeItem(cell, idx, true, true);
}

// --- touches -----------------------------------------------------------------

void DrawTabTwo::registerWithTouchDispatcher() {
    // Registered without swallowing, so the canvas can see the same touches;
    // keepsFromLaterPriorities decides for each touch whether it may.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 0, false);
}

bool DrawTabTwo::onTouchBegan(engine::Touch* touch) {
    keepCurrent_ = false;
    if (delegate_ && delegate_->isShowDoneAni()) return false;
    // Cleared only when a new touch begins, not when one ends, so a cell tap reported after the
    // finger lifts still counts as the handle's.
    handleTouched_ = false;
    const Vec2 location = touch->getLocation();
    const Vec2 local = convertToNodeSpace(location);
    if (handle_ && handle_->boundingBox().containsPoint(local)) {
        handleTouched_ = true;
        if (delegate_) delegate_->tabShowHide(true);
        // Claimed only to keep it from the canvas; its moves and end are
        // nobody's business here.
        handleTouches_.push_back(touch->getId());
        claimOwnTouch();
        return true;
    }
    touchStart_ = location;
    // A touch that misses every sticker pulls none, whatever an earlier
    // touch began on.
    stickerIndex_ = -1;
    // True also means there is nothing to pull; it turns false only when the touch lands on a
    // sticker.
    dragStarted_ = true;
    if (listType_ == TOOL_STICKER && tableView_) {
        for (const auto& cell : tableView_->getCellsUsed()) {
            Node* sticker = cell->getChildByTag(kItemTag);
            if (sticker && sticker->boundingBox().containsPoint(cell->convertToNodeSpace(location))) {
                stickerIndex_ = static_cast<int>(cell->getIdx());
                dragStarted_ = false;
                // Puts the scene into sticker painting right away, so claimOwnTouch below already
                // finds that the canvas is to follow this touch.
                if (delegate_) delegate_->setDragStickerStart(stickerIndex_);
                break;
            }
        }
    }
    if (tableView_) {
        const float limit = listType_ == TOOL_PATTERN ? 210.f : listType_ == TOOL_STICKER ? 220.f : 223.f;
        // Above the list's limit the table stops scrolling, while the strip still follows the
        // touch; onTouchEnded turns it on again.
        if (tableView_->convertToNodeSpace(location).y > limit) setTouchable(false);
    }
    if (local.y < kOwnAreaTop) claimOwnTouch();
    return true;
}

void DrawTabTwo::claimOwnTouch() {
    // A sticker on its way out is followed by the canvas, wherever it began.
    if (delegate_ && delegate_->followsStripTouches()) return;
    // Read back through keepsFromLaterPriorities to hold the touch from the canvas. The flag
    // describes the latest touch and is reset when the next begins.
    keepCurrent_ = true;
    if (delegate_) delegate_->extendTimer();
}

bool DrawTabTwo::keepsFromLaterPriorities(engine::Touch*) { return keepCurrent_; }

bool DrawTabTwo::isHandleTouch(const engine::Touch* touch) const {
    return std::find(handleTouches_.begin(), handleTouches_.end(), touch->getId()) != handleTouches_.end();
}

void DrawTabTwo::onTouchMoved(engine::Touch* touch) {
    if (isHandleTouch(touch)) return;
    // Only the up and down distance counts, so a sideways swipe over a sticker goes on scrolling
    // the list. Once pulled, further moves stop here and the sticker is not made twice.
    if (dragStarted_ || std::fabs(touch->getLocation().y - touchStart_.y) <= kPullDistance) return;
    dragStarted_ = true;
    if (delegate_) delegate_->setDragSticker(stickerIndex_);
    setTouchable(false);
    if (tableView_) {
        // The list may have been pulled past an end; it must not stay there.
        const Vec2 offset = tableView_->getContentOffset();
        // Offsets between kMinOffsetX and 0 are left alone. One of 35 glides back to 0, and one
        // below the minimum to the minimum.
        if (offset.x < kMinOffsetX || offset.x > 0.f) {
            tableView_->setContentOffsetInDuration(Vec2(offset.x < kMinOffsetX ? kMinOffsetX : 0.f, offset.y), 0.2f);
        }
    }
}

void DrawTabTwo::onTouchEnded(engine::Touch* touch) {
    if (isHandleTouch(touch)) {
        // isHandleTouch has just found the id, so the iterator is valid for erase. Forgetting it
        // matters because a later touch may be given the same id.
        handleTouches_.erase(std::find(handleTouches_.begin(), handleTouches_.end(), touch->getId()));
        return;
    }
    if (delegate_ && delegate_->isShowDoneAni()) return;
    setTouchable(true);
}

// A cancelled touch needs the same clearing up, or its handle id would remain and scrolling could
// stay off.
void DrawTabTwo::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }
