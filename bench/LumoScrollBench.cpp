// The framework's scroll and table views over 100,000 rows of 100 points:
// one frame of a fling (the per-axis curve steps and the table laying out
// the rows that came into view) and one 40-point scroll step of the table.
// Counter "built" is the rows the data source filled per iteration.
#include <benchmark/benchmark.h>

#include "LumoTableView.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/director/Scheduler.h"

namespace {

struct Rows : LumoTableViewDataSource {
    engine::Size cellSizeForTable(LumoTableView*) override { return engine::Size(1536, 100); }
    unsigned numberOfCellsInTableView(LumoTableView*) override { return count; }
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(LumoTableView* table, unsigned) override {
        ++built;
        engine::RefPtr<engine::TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = engine::TableViewCell::create();
            for (int i = 0; i < 3; ++i) cell->addChild(engine::Node::create());
        }
        return cell;
    }
    unsigned count = 0;
    long built = 0;
};

struct Table {
    explicit Table(unsigned count) {
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(1536, 2048);
        rows.count = count;
        table = LumoTableView::create(&rows, engine::Size(1536, 1748));
        table->setClock([this] { return now; });
        // On the stage, so its timers run and it takes touches.
        table->onEnter();
        table->onEnterTransitionDidFinish();
    }
    ~Table() {
        table->onExit();
        table.reset();
        engine::Director::resetForTesting();
    }
    // A quick upward flick in the middle of the view: 100 pixels per 16 ms.
    void flick() {
        int id = 1;
        float x = 700, y = 1500;
        engine::hostTouchesBegan(1, &id, &x, &y);
        for (int i = 0; i < 6; ++i) {
            now += 16;
            y -= 100;
            engine::hostTouchesMoved(1, &id, &x, &y);
        }
        engine::hostTouchesEnded(1, &id, &x, &y);
    }
    Rows rows;
    engine::RefPtr<LumoTableView> table;
    int64_t now = 0;
};

void BM_LumoFlingFrame(benchmark::State& state) {
    Table t(static_cast<unsigned>(state.range(0)));
    t.table->setContentOffset(engine::Vec2(0, t.table->minContainerOffset().y * 0.5f));
    engine::Scheduler* scheduler = engine::Node::scheduler();
    long frames = 0, flicks = 0;
    t.rows.built = 0;
    for (auto _ : state) {
        if (!t.table->isFlingingVertically()) {
            state.PauseTiming();
            t.table->setContentOffset(engine::Vec2(0, t.table->minContainerOffset().y * 0.5f));
            t.flick();
            ++flicks;
            state.ResumeTiming();
        }
        scheduler->update(1.f / 60);
        ++frames;
    }
    state.counters["built"] = benchmark::Counter(static_cast<double>(t.rows.built), benchmark::Counter::kAvgIterations);
    state.counters["framesPerFling"] = flicks ? static_cast<double>(frames) / flicks : 0.0;
}
BENCHMARK(BM_LumoFlingFrame)->Arg(100000);

void BM_LumoTableScrollStep(benchmark::State& state) {
    Table t(static_cast<unsigned>(state.range(0)));
    const float top = t.table->minContainerOffset().y;
    const float span = -top;
    float y = 0.f;
    t.rows.built = 0;
    for (auto _ : state) {
        y += 40.f;
        if (y > span) y = 0.f;
        t.table->setContentOffset(engine::Vec2(0, top + y));
    }
    state.counters["built"] = benchmark::Counter(static_cast<double>(t.rows.built), benchmark::Counter::kAvgIterations);
    state.counters["alive"] = static_cast<double>(t.table->getCellsUsed().size() + t.table->getFreeCellCount());
}
BENCHMARK(BM_LumoTableScrollStep)->Arg(100)->Arg(100000);

}  // namespace
