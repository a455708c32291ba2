// One frame of the action step with many animated nodes: each node runs a
// delayed fade-in with a call-back (the page list's cell entry) and a
// forever-repeating move sequence (idle animations). Counter "actions" is
// the number of top-level actions still running at the end (the fades end
// early, so most frames measured carry the idle animations only).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

void BM_ActionStep(benchmark::State& state) {
    using namespace engine;
    Director::resetForTesting();
    const int count = static_cast<int>(state.range(0));
    auto root = Node::create();
    root->onEnter();
    int finished = 0;
    for (int i = 0; i < count; ++i) {
        auto n = Node::create();
        root->addChild(n);
        n->setOpacity(0);
        n->runAction(Sequence::create({DelayTime::create(0.5f + (i % 50) / 100.f), FadeIn::create(0.3f),
                                       CallFunc::create([&finished] { ++finished; })}));
        n->runAction(RepeatForever::create(Sequence::create(
            {EaseInOut::create(MoveBy::create(1.f, Vec2(10, 0)), 2.f), MoveBy::create(1.f, Vec2(-10, 0))})));
    }
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (auto _ : state) scheduler->update(1.f / 60.f);
    size_t running = 0;
    for (const auto& child : root->getChildren()) running += child->getNumberOfRunningActions();
    state.counters["actions"] = static_cast<double>(running);
    benchmark::DoNotOptimize(finished);
    root->onExit();
    root->cleanup();
    root.reset();
    Director::resetForTesting();
}
BENCHMARK(BM_ActionStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
