// The framework's table view: which cells are kept while scrolling (100 and
// 100,000 cells, both fill orders), reuse through dequeueCell, the touch
// reports and their order, insert, remove, update, reload and scrollToIndex.
#include <gtest/gtest.h>

#include <algorithm>

#include "LumoSceneFixture.h"
#include "LumoTableView.h"

using engine::RefPtr;
using engine::Size;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// Cells of 800 x 100 (or 200 wide for horizontal tables), reused from the
// queue when it offers one.
struct Source : LumoTableViewDataSource {
    // In size(size) the outer name is the member and the inner one the parameter. The default
    // height of 100 is the one expectOnlyVisibleCells counts with.
    explicit Source(unsigned n, Size size = Size(800, 100)) : count(n), size(size) {}
    Size cellSizeForTable(LumoTableView*) override { return size; }
    // The index is ignored because the cells are all alike; the table gives each one its index and
    // position.
    RefPtr<TableViewCell> tableCellAtIndex(LumoTableView* table, unsigned) override {
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (cell) ++reused;
        else {
            cell = TableViewCell::create();
            ++created;
        }
        // Set on both paths, so a reused cell has the current size too.
        cell->setContentSize(size);
        return cell;
    }
    // Read afresh on each call, so a test changes count first and then tells the table about it.
    unsigned numberOfCellsInTableView(LumoTableView*) override { return count; }
    unsigned count;
    Size size;
    // Their sum is the number of times the table asked for a cell.
    int created = 0, reused = 0;
};

struct Heard : LumoTableViewDelegate {
    void tableCellTouched(LumoTableView*, TableViewCell* c) override { add("touched", c); }
    void tableCellHighlight(LumoTableView*, TableViewCell* c) override { add("highlight", c); }
    void tableCellUnhighlight(LumoTableView*, TableViewCell* c) override { add("unhighlight", c); }
    // Only counted, so that recycling does not mix with the touch reports in events.
    void tableCellWillRecycle(LumoTableView*, TableViewCell*) override { ++recycled; }
    // The index is written into the string at once, as the same cell may later be reused under
    // another index.
    void add(const char* what, TableViewCell* c) { events.push_back(std::string(what) + " " + std::to_string(c->getIdx())); }
    std::vector<std::string> events;
    int recycled = 0;
};

class LumoTableViewTest : public lumotest::LumoSceneTest {
protected:
    // A vertical view of 800 x 1600 at (100, 100).
    RefPtr<LumoTableView> makeTable(Source& source) {
        RefPtr<LumoTableView> t = LumoTableView::create(&source, Size(800, 1600));
        t->setPosition(100, 100);
        t->setTableDelegate(&heard);
        // Time follows the frame count, not the wall clock, so drag speeds come out the same on
        // every run: frame 3 is 50 ms.
        t->setClock([] { return static_cast<int64_t>(engine::Director::getInstance()->getTotalFrames()) * 1000 / 60; });
        scene->addChild(t.get());
        return t;
    }
    void SetUp() override {
        LumoSceneTest::SetUp();
        scene = engine::Scene::create();
        run(scene.get());
    }

    // The indices on screen, and those whose cell overlaps the viewport
    // (touching an edge is allowed either way).
    static std::vector<unsigned> shown(LumoTableView* t) {
        std::vector<unsigned> out;
        for (const auto& c : t->getCellsUsed()) out.push_back(c->getIdx());
        return out;
    }
    // Works in container coordinates, where the viewport starts at minus the offset. With 100
    // cells at offset -8400 it covers 8400..10000, which cells 0 to 15 fill when the order is
    // top-down.
    static void expectOnlyVisibleCells(LumoTableView* t, unsigned count, const char* what) {
        const float top = -t->getContentOffset().y + t->getViewSize().height, bottom = -t->getContentOffset().y;
        std::vector<unsigned> used = shown(t);
        // The order matters beyond this check: binary_search below needs a sorted list.
        EXPECT_TRUE(std::is_sorted(used.begin(), used.end())) << what;
        for (const auto& c : t->getCellsUsed()) {
            const float y0 = c->getPositionY(), y1 = y0 + c->getContentSize().height;
            // Inclusive here but strict in the search for missing cells below, so a cell that only
            // touches an edge may be present but need not be.
            EXPECT_TRUE(y1 >= bottom && y0 <= top) << what << ": cell " << c->getIdx() << " is off screen";
            EXPECT_EQ(c->getParent(), t->getContainer());
            EXPECT_EQ(c->getPosition(), t->offsetFromIndex(c->getIdx()));
        }
        // Every cell overlapping the view is there (top-down: cell i spans
        // H - 100 (i + 1) .. H - 100 i).
        const float h = t->getContainer()->getContentSize().height;
        const bool topDown = t->getVerticalFillOrder() == LumoTableView::kFillTopDown;
        // The index of the cell at the edge where counting starts: the view's top for top-down,
        // its bottom for bottom-up. It spares a walk over all 100,000 cells.
        const long near = static_cast<long>((topDown ? h - top : bottom) / 100);
        // A view of 1600 overlaps at most 17 cells of 100, so 20 past the first covers them, and
        // the two before it leave room for rounding.
        for (long j = std::max(0L, near - 2); j < std::min<long>(count, near + 20); ++j) {
            const unsigned i = static_cast<unsigned>(j);
            // Worked out from the index alone, not with offsetFromIndex, so a wrong layout in the
            // table cannot hide itself.
            const float y0 = topDown ? h - 100.f * (i + 1) : 100.f * i;
            if (y0 + 100 > bottom && y0 < top) {
                EXPECT_TRUE(std::binary_search(used.begin(), used.end(), i)) << what << ": cell " << i << " missing";
            }
        }
        // A scrolled-out cell must also have left the container, not just the list of used cells.
        EXPECT_EQ(t->getContainer()->getChildrenCount(), used.size()) << what << ": nothing else in the container";
    }

    RefPtr<engine::Scene> scene;
    Heard heard;
};

TEST_F(LumoTableViewTest, ScrollingKeepsOnlyTheCellsThatIntersectTheViewAndReusesTheRest) {
    // The larger count has to meet the same limits as the smaller one, so the work depends on the
    // viewport and not on the number of cells.
    for (unsigned count : {100u, 100000u}) {
        for (int order : {LumoTableView::kFillTopDown, LumoTableView::kFillBottomUp}) {
            Source source(count);
            RefPtr<LumoTableView> t = makeTable(source);
            t->setVerticalFillOrder(order);
            t->reloadData();
            const float total = 100.f * count;
            EXPECT_EQ(t->getContainer()->getContentSize(), Size(800, total));
            // For 100 cells this is 1600 - 10000 = -8400. It holds for both orders, so a bottom-up
            // table opens on its last cells.
            EXPECT_EQ(t->getContentOffset().y, 1600 - total) << "it opens at the container's top";
            const std::string what = std::to_string(count) + (order ? " top-down" : " bottom-up");
            expectOnlyVisibleCells(t.get(), count, (what + " at the start").c_str());
            // Offsets across the whole range, some between cell edges.
            for (float f : {0.f, 0.013f, 0.5f, 0.75f, 0.99f, 1.f, 0.2f}) {
                // The comparison counts as 0 or 1, so the 37 shifts only the offsets in between
                // and leaves both ends exact: for 100 cells, 0.5 gives -4200 - 37 = -4237.
                t->setContentOffset(Vec2(0, (1600 - total) * f - 37 * (f > 0 && f < 1)));
                expectOnlyVisibleCells(t.get(), count, (what + " at " + std::to_string(f)).c_str());
                // Sixteen cells fill the view when they line up with it, and one more may touch
                // each edge, which makes 18.
                EXPECT_LE(t->getCellsUsed().size(), 18u);
            }
            // Two screenfuls. Creating new cells at every jump would go far beyond that.
            EXPECT_LE(source.created, 18 * 2) << what << ": scrolled-out cells came back through dequeueCell";
            EXPECT_GT(source.reused, 0) << what;
            // The next pass puts its own table in the same place, so this one leaves the scene
            // first.
            t->removeFromParent();
        }
    }
}

// The unhighlight comes before the touched report. A drag, a second finger or a cancel still takes
// the highlight away, exactly once, but ends without a touch.
TEST_F(LumoTableViewTest, ATapReportsHighlightUnhighlightTouchedAndADragOnlyTheFirstTwo) {
    Source source(100);
    RefPtr<LumoTableView> t = makeTable(source);
    t->reloadData();
    // Top-down: cell 0 spans y 1600..1700 in the world, cell 3 1300..1400.
    const struct {
        const char* what;
        std::function<void(const testsupport::TouchDriver&)> act;
        std::vector<std::string> events;
    } cases[] = {
        {"a tap", [](auto& f) { f.tap(500, 1650); }, {"highlight 0", "unhighlight 0", "touched 0"}},
        {"a wobble under the threshold", [](auto& f) { f.drag(500, 1350, 500, 1355, 2); },
         {"highlight 3", "unhighlight 3", "touched 3"}},
        {"a drag past the threshold", [](auto& f) { f.drag(500, 1350, 500, 1450, 5); }, {"highlight 3", "unhighlight 3"}},
        {"a second finger", [](auto& f) { f.down(500, 1350, 1); f.down(500, 500, 2); f.up(500, 500, 2); f.up(500, 1350, 1); },
         {"highlight 3", "unhighlight 3"}},
        {"a cancel", [](auto& f) { f.down(500, 1350); f.cancel(500, 1350); }, {"highlight 3", "unhighlight 3"}},
        {"outside the view", [](auto& f) { f.tap(950, 1350); }, {}},
    };
    for (const auto& c : cases) {
        // An earlier drag may have left the content moving. It is stopped before the offset is
        // set, and the list is cleared last, so each case starts with cell 0 at the top and no
        // events.
        t->stopScrollAnimation();
        t->setContentOffset(Vec2(0, t->minContainerOffset().y));
        heard.events.clear();
        c.act(fingers);
        // Gives late reports time to arrive, so that a surplus one fails the comparison too.
        fingers.frames(30);
        EXPECT_EQ(heard.events, c.events) << c.what;
    }
}

TEST_F(LumoTableViewTest, InsertAndRemoveShiftTheCellsAfterTheIndexOnly) {
    Source source(100);
    RefPtr<LumoTableView> t = makeTable(source);
    t->reloadData();
    const std::vector<unsigned> before = shown(t.get());
    ASSERT_EQ(before.front(), 0u);
    // Positions count from the container's bottom, so top-down they all change when the height
    // does; the distance from the top does not. Cell 5 of 100 lies at 10000 - 600 = 9400, which
    // gives 600. A cell that is not in use gives -1.
    auto fromTop = [&](unsigned idx) {
        TableViewCell* c = t->cellAtIndex(idx);
        return c ? t->getContainer()->getContentSize().height - c->getPositionY() : -1.f;
    };
    const float topOf5 = fromTop(5);

    // The source has to hold the new count before the table is told of the insertion.
    source.count = 101;
    // Index 100 is far below the view, yet the table fetches a cell for it right away, hence one
    // more than before.
    t->insertCellAtIndex(100);
    EXPECT_EQ(shown(t.get()).size(), before.size() + 1) << "the new last cell";
    for (unsigned i : before) EXPECT_TRUE(t->cellAtIndex(i)) << i;
    EXPECT_EQ(fromTop(5), topOf5) << "inserting at the end moves no cell";
    EXPECT_EQ(t->getContainer()->getContentSize().height, 10100);

    source.count = 102;
    t->insertCellAtIndex(2);
    EXPECT_EQ(fromTop(6), topOf5 + 100) << "cell 5 is now cell 6, one cell further down";
    EXPECT_EQ(fromTop(5), topOf5) << "and the new cell 2 pushed cell 4 into its place";
    // The container grew at its top: the next layout brings the view's
    // cells up to date.
    t->setContentOffset(t->getContentOffset());
    expectOnlyVisibleCells(t.get(), 102, "after inserting");

    source.count = 101;
    // Takes the inserted cell out again: the former cell 6 is cell 5 once more, 600 from the top.
    t->removeCellAtIndex(2);
    EXPECT_EQ(fromTop(5), topOf5);
    EXPECT_EQ(t->getContainer()->getContentSize().height, 10100);
    // Off screen: nothing to recycle, but the cells after it still move up.
    source.count = 100;
    // With 101 cells this is the last one, so the container shrinks from 10100 to 10000.
    t->removeCellAtIndex(100);
    t->setContentOffset(t->getContentOffset());
    expectOnlyVisibleCells(t.get(), 100, "after removing an off-screen cell");
    EXPECT_EQ(t->getContainer()->getContentSize().height, 10000);
}

TEST_F(LumoTableViewTest, UpdateReloadAndFillOrder) {
    Source source(100);
    RefPtr<LumoTableView> t = makeTable(source);
    t->reloadData();
    TableViewCell* old = t->cellAtIndex(4);
    ASSERT_TRUE(old);
    const int asked = source.created + source.reused;
    t->updateCellAtIndex(4);
    // An update asks the source for that one cell and leaves the others alone.
    EXPECT_EQ(source.created + source.reused, asked + 1);
    EXPECT_EQ(t->cellAtIndex(4)->getPosition(), t->offsetFromIndex(4));
    EXPECT_EQ(t->cellAtIndex(400), nullptr);
    t->updateCellAtIndex(400);  // past the end: nothing

    const size_t onScreen = t->getCellsUsed().size();
    heard.recycled = 0;
    t->setVerticalFillOrder(LumoTableView::kFillBottomUp);
    EXPECT_EQ(heard.recycled, static_cast<int>(onScreen)) << "switching the order reloads every cell";
    // Reloading shows the container's top, where bottom-up the last cells are.
    ASSERT_TRUE(t->cellAtIndex(99));
    // Bottom-up, cell i lies at 100 * i, so the last of 100 is at 9900.
    EXPECT_EQ(t->cellAtIndex(99)->getPosition(), Vec2(0, 9900)) << "bottom-up: cell 0 at the bottom";
    t->setContentOffset(Vec2(0, 0));
    ASSERT_TRUE(t->cellAtIndex(0));
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 0));
    heard.recycled = 0;
    t->setVerticalFillOrder(LumoTableView::kFillBottomUp);
    EXPECT_EQ(heard.recycled, 0) << "the same order again changes nothing";

    source.count = 0;
    // With no cells the container loses its width as well as its height.
    t->reloadData();
    EXPECT_TRUE(t->getCellsUsed().empty());
    EXPECT_EQ(t->getContainer()->getContentSize(), Size(0, 0));
}

TEST_F(LumoTableViewTest, AHorizontalTableScrollsTheLeastThatShowsACell) {
    Source source(20, Size(200, 1600));
    RefPtr<LumoTableView> t = makeTable(source);
    // Set before the reload, which lays the cells out along the current direction.
    t->setDirection(LumoScrollView::kDirectionHorizontal);
    t->reloadData();
    EXPECT_EQ(t->getContainer()->getContentSize(), Size(4000, 1600));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shown(t.get()), (std::vector<unsigned>{0, 1, 2, 3, 4})) << "cell 4 touches the right edge";
    const struct {
        unsigned idx;
        float x;
    } cases[] = {{10, -1400}, {8, -1400}, {6, -1200}, {19, -3200}, {0, 0}, {20, 0}};
    // The cases build on each other. Cell 10 spans 2000..2200, so its right edge fits at 2200 -
    // 800 = 1400. Cell 8 is then already in view and nothing moves. Cell 6 lies to the left and is
    // aligned at 1200. Index 20 is past the end and leaves the offset alone.
    for (const auto& c : cases) {
        t->scrollToIndex(c.idx);
        EXPECT_EQ(t->getContentOffset(), Vec2(c.x, 0)) << c.idx;
    }
    // The view covers 1450..2250, so cells 7 (1400..1600) and 11 (2200..2400) are only partly
    // visible but still have to be kept.
    t->setContentOffset(Vec2(-1450, 0));
    EXPECT_EQ(shown(t.get()), (std::vector<unsigned>{7, 8, 9, 10, 11}));
}

}  // namespace
