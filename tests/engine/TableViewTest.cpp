// Table views on the stage: which cells live in the container while
// scrolling, reuse through the queue, fill orders, reloads, edits and the
// highlight/touched reports of taps and drags.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "support/GLTest.h"
#include "support/TouchDriver.h"

using namespace engine;

namespace {

// Puts a 60x50 table in a 100x100 window, scrolls, edits or touches it, and compares what its
// container holds with what geometry says should be visible. Source supplies cells and records the
// requests, while Events turns delegate calls into strings such as "touched 2" that tests compare
// in order. World y grows upwards and the view spans x 20-80, y 20-70. With the default 100 cells
// of height 10 the content is 1000 high, so offsets run from -950 (top of the content) to 0
// (bottom). The source is set up before makeTable() where a test needs other cells, and changed
// before the call that makes the table read it again.
constexpr int kWin = 100;

// Cells of one size (or of `sizes` when given); builds through the reuse
// queue and remembers every cell it ever made.
struct Source : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return cellSize; }
    // Indices past the end of sizes fall back to the common cellSize, so an empty sizes gives
    // uniform cells.
    Size tableCellSizeForIndex(TableView* t, unsigned idx) override {
        return idx < sizes.size() ? sizes[idx] : cellSizeForTable(t);
    }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) override {
        // Keeps the order and the repeats of the requests, so a test can tell one rebuild of a
        // cell from two.
        asked.push_back(idx);
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (cell) {
            reused.insert(cell.get());
            EXPECT_EQ(cell->getParent(), nullptr) << "a queued cell is out of the container";
            EXPECT_EQ(cell->getIdx(), TableViewCell::INVALID_INDEX) << "a queued cell has no index";
        } else {
            cell = TableViewCell::create();
            made.insert(cell.get());
        }
        // Set for reused cells too, because a queued cell may come from an index with another
        // size.
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        return cell;
    }
    unsigned count = 100;
    Size cellSize{60, 10};
    std::vector<Size> sizes;
    std::vector<unsigned> asked;
    std::set<TableViewCell*> made;
    std::set<TableViewCell*> reused;  // handed back by dequeueCell
};

struct Events : TableViewDelegate {
    void tableCellTouched(TableView*, TableViewCell* c) override { log("touched", c); }
    void tableCellHighlight(TableView*, TableViewCell* c) override { log("highlight", c); }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override { log("unhighlight", c); }
    void tableCellWillRecycle(TableView*, TableViewCell* c) override { ++recycled; (void)c; }
    // The index is read at the time of the call. A queued cell has INVALID_INDEX, so a report made
    // after recycling would show in the text.
    void log(const char* what, TableViewCell* c) { events.push_back(std::string(what) + " " + std::to_string(c->getIdx())); }
    std::vector<std::string> events;
    int recycled = 0;
};

class TableViewTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        hostSetFrameSize(kWin, kWin);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        hostFrame(1.f / 60);
    }
    // The table and scene are released before the director and the GL fixture are torn down. The
    // table is null if a test never called makeTable(), hence the check.
    void TearDown() override {
        if (table) table->setDelegate(nullptr);
        table.reset();
        scene.reset();
        Director::resetForTesting();
        GLTest::TearDown();
    }

    // A 60x50 table at (20, 20).
    void makeTable(ScrollDirection direction = ScrollDirection::Vertical) {
        table = TableView::create(&source, Size(60, 50));
        table->setDirection(direction);
        table->setDelegate(&events);
        table->setPosition(20, 20);
        scene->addChild(table);
        hostFrame(1.f / 60);
    }

    // Indices of the cells whose rectangle overlaps the view with some area.
    std::set<unsigned> indicesInView() {
        std::set<unsigned> in;
        Rect view = table->getViewRect();
        Node* c = table->getContainer();
        for (unsigned i = 0; i < source.count; ++i) {
            Size s = source.tableCellSizeForIndex(table.get(), i);
            Vec2 o = table->offsetFromIndex(i);
            Rect r = c->nodeToWorldTransform().applyToRect(Rect(o.x, o.y, s.width, s.height));
            if (r.getMaxX() > view.getMinX() && r.getMinX() < view.getMaxX() && r.getMaxY() > view.getMinY() &&
                r.getMinY() < view.getMaxY())
                in.insert(i);
        }
        return in;
    }
    // Reads the real children of the container. A set drops repeats and the loop skips nodes that
    // are not cells, so its size equals the child count only if neither occurs.
    std::set<unsigned> indicesShown() const {
        std::set<unsigned> shown;
        for (const auto& child : table->getContainer()->getChildren())
            if (auto* cell = dynamic_cast<TableViewCell*>(child.get())) shown.insert(cell->getIdx());
        EXPECT_EQ(shown.size(), table->getContainer()->getChildrenCount()) << "only cells, each index once";
        EXPECT_EQ(shown.size(), table->getCellsUsed().size());
        return shown;
    }
    // A cell that is not shown fails the test and yields an empty rectangle, so the caller carries
    // on without a null pointer.
    Rect worldRectOf(unsigned idx) const {
        TableViewCell* cell = table->cellAtIndex(idx);
        EXPECT_NE(cell, nullptr) << "cell " << idx;
        if (!cell) return Rect();
        Size s = cell->getContentSize();
        return cell->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
    }

    testsupport::TouchDriver finger{kWin};
    // Source and events are declared before the table that is given their addresses, so they are
    // destroyed after it.
    Source source;
    Events events;
    RefPtr<Scene> scene;
    RefPtr<TableView> table;
};

TEST_F(TableViewTest, ScrollingKeepsOnlyTheVisibleCellsAndReusesTheOthers) {
    makeTable();
    EXPECT_EQ(table->getContentSize(), Size(60, 1000));
    // Offsets on and between cell edges, both ends and an over-pull.
    for (float y : {-950.f, -953.f, -500.f, -505.5f, -1.f, 0.f, 7.f, -960.f, -120.f}) {
        table->setContentOffset(Vec2(0, y));
        EXPECT_EQ(indicesShown(), indicesInView()) << "offset " << y;
    }
    // A view 50 high overlaps at most six cells of height 10, as at -505.5 where cells 50-55 show.
    // Seven leaves room for one spare, however far the list scrolls.
    EXPECT_LE(source.made.size(), 7u) << "scrolled-out cells come back through dequeueCell";
    EXPECT_GT(events.recycled, 0);
}

TEST_F(TableViewTest, DraggingThroughTheListBuildsFewCells) {
    makeTable();
    // Each drag pulls the content up by 40, four cells, so without reuse five drags would need far
    // more than seven cells.
    for (int i = 0; i < 5; ++i) finger.drag(50, 25, 50, 65, 8);
    finger.frames(120);
    EXPECT_EQ(indicesShown(), indicesInView());
    EXPECT_LE(source.made.size(), 7u);
}

TEST_F(TableViewTest, ScrolledOutCellIsOfferedByDequeueCell) {
    makeTable();
    std::set<unsigned> before = indicesShown();
    // Holding a reference keeps the cell alive, so its address cannot be taken by a new cell and
    // the pointer lookup in reused stays meaningful.
    RefPtr<TableViewCell> top(table->cellAtIndex(*before.rbegin()));
    ASSERT_TRUE(top);
    source.reused.clear();
    // Cells 95-99 leave and 50-54 come in. Five are freed and five are needed, so the queue ends
    // up empty.
    table->setContentOffset(Vec2(0, -500));
    EXPECT_EQ(table->cellAtIndex(*before.rbegin()), nullptr);
    EXPECT_EQ(source.reused.count(top.get()), 1u) << "the data source got it back for another index";
    EXPECT_NE(top->getIdx(), *before.rbegin());
    EXPECT_EQ(table->getFreeCellCount(), 0u) << "every freed cell found a new index";
}

TEST_F(TableViewTest, FillOrderDecidesWhereCellZeroGoes) {
    makeTable();
    Rect view = table->getViewRect();
    // Bottom-up (the default) starts at the top of the content: the last cells.
    EXPECT_EQ(worldRectOf(99).getMaxY(), view.getMaxY());
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(worldRectOf(0).getMinY(), view.getMinY());

    int recycledBefore = events.recycled;
    size_t shown = table->getCellsUsed().size();
    // Changing the order also takes the view back to the top of the content: the offset was 0
    // before the call, yet cells 0-4 show afterwards.
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    EXPECT_EQ(events.recycled - recycledBefore, static_cast<int>(shown)) << "every shown cell is rebuilt";
    EXPECT_EQ(worldRectOf(0).getMaxY(), view.getMaxY()) << "cell 0 at the top";
    EXPECT_EQ(worldRectOf(1).getMaxY(), worldRectOf(0).getMinY()) << "cell 1 right under it";
    EXPECT_EQ(indicesShown(), (std::set<unsigned>{0, 1, 2, 3, 4}));
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(worldRectOf(99).getMinY(), view.getMinY());
    EXPECT_EQ(indicesShown(), indicesInView());
}

TEST_F(TableViewTest, ReloadDataRebuildsTheVisibleCellsFromTheDataSource) {
    makeTable();
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    // Scrolls away from the top first, so that the reload has to replace an offset which no longer
    // fits the shorter content.
    table->setContentOffset(Vec2(0, -300));
    source.count = 3;
    source.cellSize = Size(60, 12);
    source.asked.clear();
    table->reloadData();
    EXPECT_EQ(indicesShown(), (std::set<unsigned>{0, 1, 2}));
    EXPECT_EQ(source.asked, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(table->getContentSize(), Size(60, 36));
    // Three cells of height 12 make 36, less than the view's 50. Cell 0 still ends at the view's
    // top edge, y 70, and the free space lies below the list.
    EXPECT_EQ(worldRectOf(0).getMaxY(), table->getViewRect().getMaxY()) << "a short list sits at the top";

    source.count = 0;
    table->reloadData();
    EXPECT_TRUE(indicesShown().empty());
    EXPECT_EQ(table->getContentSize(), Size(0, 0));
}

TEST_F(TableViewTest, ContentOffsetsClampToTheirBoundsWhenBouncingIsOff) {
    makeTable();
    table->setBounceable(false);
    // The range is [50 - 1000, 0] = [-950, 0]. The cases cover a value above it, one below it and
    // one inside that must stay as it is.
    struct {
        float asked, clamped;
    } cases[] = {{100, 0}, {-2000, -950}, {-400, -400}};
    for (const auto& c : cases) {
        table->setContentOffset(Vec2(0, c.asked));
        EXPECT_EQ(table->getContentOffset(), Vec2(0, c.clamped)) << c.asked;
        EXPECT_EQ(indicesShown(), indicesInView());
    }
}

// Touches on a top-down table showing cells 0-4: cell 2 spans y 40-50.
struct TouchCase {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing; the fixture's finger is
    // passed in instead.
    void (*gesture)(const testsupport::TouchDriver&);
    std::vector<std::string> events;
};

class TableViewTouchTest : public TableViewTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TableViewTouchTest, ReportsInOrder) {
    makeTable();
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    // Stops here if cell 2 is not where the gestures aim, since the expected reports would then
    // mean nothing.
    ASSERT_EQ(worldRectOf(2), Rect(20, 40, 60, 10));
    events.events.clear();
    GetParam().gesture(finger);
    // Runs further frames before comparing, so a report that comes late is also caught by the
    // exact list.
    finger.frames(60);
    EXPECT_EQ(events.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableViewTouchTest,
    ::testing::Values(
        TouchCase{"Tap", [](const testsupport::TouchDriver& f) { f.tap(50, 45); },
                  {"highlight 2", "unhighlight 2", "touched 2"}},
        TouchCase{"SmallWobbleIsStillATap",
                  [](const testsupport::TouchDriver& f) {
                      f.down(50, 45);
                      // Moves by 2 and 3 and stays inside cell 2, so the touch is still short
                      // enough to count as a tap.
                      f.move(52, 48);
                      f.up(52, 48);
                  },
                  {"highlight 2", "unhighlight 2", "touched 2"}},
        TouchCase{"Drag", [](const testsupport::TouchDriver& f) { f.drag(50, 45, 50, 68, 6); },
                  {"highlight 2", "unhighlight 2"}},
        TouchCase{"Cancelled",
                  [](const testsupport::TouchDriver& f) {
                      f.down(50, 45);
                      f.cancel(50, 45);
                  },
                  {"highlight 2", "unhighlight 2"}},
        TouchCase{"SecondFinger",
                  [](const testsupport::TouchDriver& f) {
                      f.down(50, 45, 1);
                      // A second finger that lands while the first is down ends the chance of a
                      // tap, even though neither finger moves.
                      f.down(30, 30, 2);
                      f.up(50, 45, 1);
                      f.up(30, 30, 2);
                  },
                  {"highlight 2", "unhighlight 2"}},
        TouchCase{"OutsideTheTable", [](const testsupport::TouchDriver& f) { f.tap(90, 45); }, {}}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

TEST_F(TableViewTest, TapOnTheEmptyPartOfAShortListTouchesNothing) {
    source.count = 2;
    makeTable();
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);  // cells at y 50-70
    events.events.clear();
    // y 25 is inside the view, which starts at y 20, but below the two cells.
    finger.tap(50, 25);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(TableViewTest, SwitchingTouchesOffUnhighlightsAndTapsNothing) {
    makeTable();
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    events.events.clear();
    finger.down(50, 45);
    // Switching off in the middle of a touch must still take the highlight back, or the cell would
    // stay lit; the later up() then adds nothing.
    table->setTouchEnabled(false);
    finger.up(50, 45);
    EXPECT_EQ(events.events, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
    table->setTouchEnabled(true);
    events.events.clear();
    finger.tap(50, 45);
    EXPECT_EQ(events.events.back(), "touched 2");
}

TEST_F(TableViewTest, TableTakenOffTheStageMidTouchTakesTouchesAgainLater) {
    makeTable();
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    events.events.clear();
    finger.down(50, 45);
    finger.move(50, 65);  // past the threshold
    // The fixture's reference keeps the table alive off the stage. Leaving must drop the touch in
    // progress, because the up() below arrives while the table is away, and a stale touch could
    // block the next tap.
    table->removeFromParent();
    EXPECT_EQ(events.events, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
    finger.up(50, 65);
    scene->addChild(table);
    events.events.clear();
    finger.tap(50, 45);
    EXPECT_EQ(events.events.back(), "touched 2");
}

TEST_F(TableViewTest, DelegateMayReloadFromTouched) {
    struct Reloading : Events {
        void tableCellTouched(TableView* t, TableViewCell* c) override {
            // Logs before reloading, because the reload recycles the cell and its index would be
            // lost.
            Events::tableCellTouched(t, c);
            t->reloadData();
        }
    } reloading;
    makeTable();
    table->setDelegate(&reloading);
    finger.tap(50, 45);
    EXPECT_EQ(reloading.events.back().rfind("touched", 0), 0u);
    EXPECT_EQ(indicesShown(), indicesInView());
    // The delegate is a local that goes away before the fixture's table does, so it has to be
    // detached here.
    table->setDelegate(nullptr);
}

TEST_F(TableViewTest, HorizontalCellsOfTheirOwnWidths) {
    source.count = 6;
    // The widths add up to 210 and the cells start at x 0, 10, 30, 60, 100 and 150.
    source.sizes = {Size(10, 50), Size(20, 50), Size(30, 50), Size(40, 50), Size(50, 50), Size(60, 50)};
    makeTable(ScrollDirection::Horizontal);
    EXPECT_EQ(table->getContentSize(), Size(210, 50));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0)) << "starts at the left end";
    struct {
        float x;
        unsigned idx;
    } lookups[] = {{-5, 0}, {0, 0}, {9.5f, 0}, {10, 1}, {59, 2}, {60, 3}, {209, 5}, {210, 5}, {211, TableViewCell::INVALID_INDEX}};
    for (const auto& l : lookups) EXPECT_EQ(table->indexFromOffset(Vec2(l.x, 0)), l.idx) << l.x;
    EXPECT_EQ(indicesShown(), (std::set<unsigned>{0, 1, 2}));  // 0-60 in view; cell 3 starts at 60
    table->setContentOffset(Vec2(-95, 0));
    EXPECT_EQ(indicesShown(), indicesInView());
    // View left edge 20, plus the cell's start 60, minus the scroll of 95, gives -15: cell 3
    // begins left of the view and shows just its last 5 units.
    EXPECT_EQ(worldRectOf(3).getMinX(), 20 + 60 - 95);

    // A horizontal swipe scrolls it; taps still land on the right cell.
    table->setContentOffset(Vec2(0, 0));
    finger.drag(75, 45, 25, 45, 10);
    finger.frames(240);
    EXPECT_LT(table->getContentOffset().x, -20);
    // The furthest offset is 60 - 210 = -150. After 240 frames the swipe must have settled within
    // that limit.
    EXPECT_GE(table->getContentOffset().x, -150);
    EXPECT_EQ(indicesShown(), indicesInView());
}

TEST_F(TableViewTest, UpdateInsertAndRemoveCells) {
    makeTable();
    table->setVerticalFillOrder(VerticalFillOrder::TopDown);
    TableViewCell* old = table->cellAtIndex(1);
    source.asked.clear();
    table->updateCellAtIndex(1);
    // Exactly one request: updating a cell must not rebuild its neighbours.
    EXPECT_EQ(source.asked, std::vector<unsigned>{1});
    EXPECT_NE(table->cellAtIndex(1), nullptr);
    table->updateCellAtIndex(500);  // out of range: nothing
    EXPECT_EQ(table->cellAtIndex(50), nullptr) << "not in view";
    (void)old;

    // Insert at the end index: no shown cell moves.
    std::vector<Rect> before;
    for (unsigned i = 0; i < 5; ++i) before.push_back(worldRectOf(i));
    // The source's count changes before each insert or remove call, so it already answers with the
    // new number when the table asks.
    source.count = 101;
    table->insertCellAtIndex(100);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(worldRectOf(i), before[i]) << i;

    // Insert in view: later cells shift down by one place.
    TableViewCell* second = table->cellAtIndex(2);
    source.count = 102;
    table->insertCellAtIndex(2);
    EXPECT_EQ(table->cellAtIndex(3), second);
    EXPECT_EQ(worldRectOf(3), before[3]);
    EXPECT_EQ(indicesShown(), indicesInView());

    source.count = 101;
    table->removeCellAtIndex(2);
    EXPECT_EQ(table->cellAtIndex(2), second);
    EXPECT_EQ(worldRectOf(2), before[2]);
    EXPECT_EQ(indicesShown(), indicesInView());
}

}  // namespace
