// One scroll step of a long vertical table (the page list's shape: rows of
// one height, top-down): the cost of finding the visible range, recycling
// the rows that left and building the ones that came in through the reuse
// queue. Counter "built" is the rows the data source filled per step.
#include <benchmark/benchmark.h>

#include "engine/director/Director.h"
#include "engine/ui/TableView.h"

namespace {

struct Rows : engine::TableViewDataSource {
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(1536, 600); }
    unsigned numberOfCellsInTableView(engine::TableView*) override { return count; }
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned) override {
        ++built;
        engine::RefPtr<engine::TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            for (int i = 0; i < 3; ++i) cell->addChild(engine::Node::create());  // a row of frames
        }
        return cell;
    }
    unsigned count = 0;
    long built = 0;
};

void BM_TableViewScrollStep(benchmark::State& state) {
    engine::Director::resetForTesting();
    engine::Director::getInstance()->setFrameSize(1536, 2048);
    Rows rows;
    rows.count = static_cast<unsigned>(state.range(0));
    auto table = engine::TableView::create(&rows, engine::Size(1536, 1748));
    table->setVerticalFillOrder(engine::VerticalFillOrder::TopDown);
    const float top = table->minContainerOffset().y;
    const float span = -top;
    float y = 0.f;
    rows.built = 0;
    for (auto _ : state) {
        // 40 points a step, like a quick drag, wrapping round at the end.
        y += 40.f;
        if (y > span) y = 0.f;
        table->setContentOffset(engine::Vec2(0, top + y));
    }
    state.counters["built"] = benchmark::Counter(static_cast<double>(rows.built), benchmark::Counter::kAvgIterations);
    state.counters["alive"] = static_cast<double>(table->getCellsUsed().size() + table->getFreeCellCount());
    table.reset();
    engine::Director::resetForTesting();
}
BENCHMARK(BM_TableViewScrollStep)->Arg(8)->Arg(1000)->Arg(100000);

}  // namespace
