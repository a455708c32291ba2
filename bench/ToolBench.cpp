// The tool bar's and strip's budgets: a tool switch from the button's call
// to the next drawn frame (the strip rebuilt, a pattern tiled), and the
// sticker list scrolled end to end one frame at a time. Runs on the
// generated content pack; skipped when it is not built.
#include <benchmark/benchmark.h>

#include <memory>

#include "DrawScene.h"
#include "DrawTabTwo.h"
#include "ToolType.h"
#include "engine/director/Director.h"
#include "engine/ui/Menu.h"
#include "support/AppEnvironment.h"
#include "support/TouchDriver.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Opens page 2:0 on a phone screen; null (and the state skipped) without
// the pack or a GL context.
DrawScene* openPage(benchmark::State& state, engine::RefPtr<engine::Scene>& scene) {
    const std::string missing = testsupport::startOnContentPack();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    scene = DrawScene::scene(2, 0, "");
    if (!scene) {
        state.SkipWithError("page did not open");
        return nullptr;
    }
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(0.f);
    return static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
}

void tearDown(engine::RefPtr<engine::Scene>& scene) {
    scene = nullptr;
    testsupport::AppEnvironment::stop();
}

// Round the five tools; every iteration is one tap on a tool button, as
// the touch dispatcher delivers it, and the frame after it.
void BM_ToolSwitchToNextFrame(benchmark::State& state) {
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = openPage(state, scene);
    if (!layer || !layer->getToolMenu()) {
        tearDown(scene);
        return;
    }
    const testsupport::TouchDriver finger = testsupport::TouchDriver().eventsOnly();
    int tool = TOOL_CRAYON;
    for (auto _ : state) {
        tool = tool % TOOL_STICKER + 1;
        engine::Node* button = layer->getToolMenu()->getChildByTag(tool);
        const engine::Size size = button->getContentSize();
        finger.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    // A tap that missed its button would time nothing worth knowing.
    if (layer->getListType() != tool) state.SkipWithError("the last tap did not reach its tool button");
    state.SetItemsProcessed(state.iterations());
    tearDown(scene);
}
BENCHMARK(BM_ToolSwitchToNextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole sticker list passing under the finger at 40 design units a
// frame, from its start to its end.
void BM_StickerListFullScroll(benchmark::State& state) {
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = openPage(state, scene);
    if (!layer) {
        tearDown(scene);
        return;
    }
    layer->setTab2List(TOOL_STICKER);
    engine::TableView* table = layer->getTabTwo() ? layer->getTabTwo()->getTableView() : nullptr;
    if (!table) {
        state.SkipWithError("no sticker list");
        tearDown(scene);
        return;
    }
    const float end = table->minContainerOffset().x;
    int64_t frames = 0;
    for (auto _ : state) {
        for (float x = 0; x >= end; x -= 40.f) {
            table->setContentOffset(engine::Vec2(x, 0));
            engine::Director::getInstance()->mainLoop(kFrame);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    tearDown(scene);
}
BENCHMARK(BM_StickerListFullScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
