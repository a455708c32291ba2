// The demo's crayon box: cells built and reused by the table view.
#include "demo/DemoPalette.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/Label.h"
#include "engine/scene/RectNode.h"
#include "engine/scene/Sprite.h"
#include "demo/DemoPictures.h"

namespace demo {
namespace {

using namespace engine;

// Feeds a horizontal table view with crayon cells and hands the colour of a touched one to a
// callback. The table asks for size, count and cells by index; a cell is reused or built, then
// filled for its index, with its children found by tag. The selected index is the shared state: a
// touch moves it, and filling reads it to decide which backdrop shows.
struct Crayon {
    const char* name;
    Color3B colour;
};

const Crayon kCrayons[] = {
    {"red", {235, 64, 80}},    {"orange", {255, 150, 40}}, {"yellow", {250, 210, 40}}, {"lime", {160, 210, 60}},
    {"green", {80, 190, 90}},  {"teal", {40, 180, 170}},   {"sky", {90, 190, 240}},    {"blue", {50, 120, 235}},
    {"purple", {150, 90, 220}}, {"pink", {255, 120, 190}}, {"peach", {255, 180, 140}}, {"brown", {160, 100, 60}},
    {"cherry", {200, 30, 70}}, {"navy", {50, 70, 150}},    {"grey", {150, 155, 165}},  {"gold", {225, 170, 30}},
};
constexpr unsigned kCrayonCount = sizeof kCrayons / sizeof kCrayons[0];

// Children of a cell, by tag.
enum CellPart { kBackdrop = 1, kCrayon = 2, kName = 3 };

}  // namespace

RefPtr<DemoPalette> DemoPalette::create(const Size& size, float unit, Pick pick) {
    auto p = makeRef<DemoPalette>();
    return p->initWithSize(size, unit, std::move(pick)) ? p : nullptr;
}

DemoPalette::DemoPalette() = default;

// The table is reference-counted and can outlive the palette, so its pointers back here are
// cleared. It is null when creation failed.
DemoPalette::~DemoPalette() {
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

bool DemoPalette::initWithSize(const Size& size, float unit, Pick pick) {
    unit_ = unit;
    pick_ = std::move(pick);
    setContentSize(size);
    // Must be set before the table loads, because the size callback and the cell builder read it.
    // At unit 1.5 a cell is 93 wide.
    cellSize_ = Size(std::round(62 * unit), size.height);
    RefPtr<RectNode> shelf = RectNode::create(size, Color4B(255, 250, 235, 215));
    RefPtr<RectNode> edge = RectNode::create(Size(size.width, std::round(4 * unit)), Color4B(190, 140, 90, 255));
    table_ = TableView::create(this, size);
    if (!shelf || !edge || !table_) return false;
    addChild(shelf, -2);
    addChild(edge, -1);
    table_->setDirection(ScrollDirection::Horizontal);
    table_->setDelegate(this);
    table_->reloadData();
    addChild(table_);
    return true;
}

Size DemoPalette::cellSizeForTable(TableView*) { return cellSize_; }

unsigned DemoPalette::numberOfCellsInTableView(TableView*) { return kCrayonCount; }

RefPtr<TableViewCell> DemoPalette::tableCellAtIndex(TableView* table, unsigned idx) {
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = TableViewCell::create();
        RefPtr<RectNode> backdrop = RectNode::create(Size(cellSize_.width - 6 * unit_, cellSize_.height - 10 * unit_),
                                                     Color4B(255, 255, 255, 255));
        RefPtr<Sprite> crayon = Sprite::createWithTexture(texture("demo/crayon", drawCrayon).get());
        RefPtr<Label> name = Label::create("", "system", std::round(13 * unit_));
        // A cell that lacks a part goes back bare; fillCell skips children it can't find.
        if (!backdrop || !crayon || !name) return cell;
        backdrop->setPosition(3 * unit_, 5 * unit_);
        crayon->setScale(unit_);
        crayon->setPosition(cellSize_.width / 2, cellSize_.height * 0.6f);
        name->setColor(Color3B(90, 60, 50));
        name->setPosition(cellSize_.width / 2, cellSize_.height * 0.16f);
        cell->addChild(backdrop, 0, kBackdrop);
        cell->addChild(crayon, 1, kCrayon);
        cell->addChild(name, 1, kName);
    }
    fillCell(cell.get(), idx);
    return cell;
}

// A reused cell may have shown another crayon: everything is set again.
void DemoPalette::fillCell(TableViewCell* cell, unsigned idx) {
    const Crayon& c = kCrayons[idx % kCrayonCount];
    if (Node* backdrop = cell->getChildByTag(kBackdrop)) {
        // Before the first pick selected_ is -1, which matches no index, so no backdrop shows.
        backdrop->setVisible(static_cast<int>(idx) == selected_);
        backdrop->setColor(c.colour);
        backdrop->setOpacity(70);
    }
    if (Node* crayon = cell->getChildByTag(kCrayon)) {
        crayon->setColor(c.colour);
        // Undoes the enlargement a cell may still carry from a highlight when it is reused.
        crayon->setScale(unit_);
    }
    if (auto* name = dynamic_cast<Label*>(cell->getChildByTag(kName))) name->setString(c.name);
}

void DemoPalette::tableCellTouched(TableView* table, TableViewCell* cell) {
    // Only the marks change; the cells stay where they are.
    if (selected_ >= 0) {
        // The earlier pick may have scrolled out and have no cell. Nothing is lost, since fillCell
        // hides its backdrop when that index is shown again.
        if (TableViewCell* before = table->cellAtIndex(static_cast<unsigned>(selected_))) {
            if (Node* backdrop = before->getChildByTag(kBackdrop)) backdrop->setVisible(false);
        }
    }
    // Set after the old mark is cleared; touching the same crayon twice hides its backdrop and
    // shows it again.
    selected_ = static_cast<int>(cell->getIdx());
    if (Node* backdrop = cell->getChildByTag(kBackdrop)) backdrop->setVisible(true);
    // Calling an empty std::function would throw, hence the test.
    if (pick_) pick_(kCrayons[cell->getIdx() % kCrayonCount].colour);
}

// Scales from unit_, not from the current scale, so repeated highlights don't add up: at unit 2
// the crayon is 2.3 each time.
void DemoPalette::tableCellHighlight(TableView*, TableViewCell* cell) {
    if (Node* crayon = cell->getChildByTag(kCrayon)) crayon->setScale(unit_ * 1.15f);
}

void DemoPalette::tableCellUnhighlight(TableView*, TableViewCell* cell) {
    if (Node* crayon = cell->getChildByTag(kCrayon)) crayon->setScale(unit_);
}

}  // namespace demo
