// The colouring scene's budgets: one frame's drain of a fast scribble in each
// paint mode (with its GL draw calls), stamps per second into a page-sized
// render texture, and opening a page up to its first frame. Runs on the
// generated content pack; skipped when it is not built.
#include <benchmark/benchmark.h>

#include <memory>

#include "DrawScene.h"
#include "engine/director/Director.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/TouchDriver.h"

namespace {

bool setUp(benchmark::State& state) {
    const std::string missing = testsupport::startOnContentPack();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return false;
    }
    return true;
}

void tearDown() { testsupport::AppEnvironment::stop(); }

DrawScene* openPage(engine::RefPtr<engine::Scene>& scene) {
    scene = DrawScene::scene(2, 0, "");
    if (!scene) return nullptr;
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(0.f);
    return static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
}

// Fingers through the touch dispatcher, as the app gets them; the frames
// are the benchmark's.
const testsupport::TouchDriver kFinger = testsupport::TouchDriver().eventsOnly();

engine::Vec2 onCanvas(DrawScene* layer, engine::Vec2 canvasPoint) {
    return layer->getCanvas()->convertToWorldSpace(canvasPoint);
}

// Ten move events of 40 stamps each (ten stamp widths), queued as one frame
// would queue them, then drained.
void BM_DrainFastScribble(benchmark::State& state) {
    if (!setUp(state)) return;
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = openPage(scene);
    if (!layer || !layer->strokes().stampSprite()) {
        state.SkipWithError("page did not open");
        tearDown();
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    layer->strokes().setPaintMode(mode);
    layer->strokes().setCrayonColor({200, 60, 20});
    // A hair over ten widths, so float round trips cannot drop a stamp.
    const float step = layer->strokes().stampSprite()->getContentSize().width * 10 + 0.5f;
    unsigned drawCalls = 0;
    int stamps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kFinger.down(onCanvas(layer, {100, 500}));
        layer->onUpdatePendingDraws(0);
        for (int i = 1; i <= 10; ++i) kFinger.move(onCanvas(layer, {100 + (i % 2 ? step : 0.f), 500}));
        stamps = 0;
        for (const auto& e : layer->strokes().pending()) stamps += e.count;
        engine::GLStateCache::resetDrawCalls();
        state.ResumeTiming();
        layer->onUpdatePendingDraws(0);
        glFinish();
        state.PauseTiming();
        drawCalls = engine::GLStateCache::drawCalls();
        kFinger.cancel(onCanvas(layer, {100, 500}));
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = drawCalls;
    state.counters["stamps"] = stamps;
    scene = nullptr;
    tearDown();
}
BENCHMARK(BM_DrainFastScribble)
    ->ArgName("mode")
    ->Arg(PAINT_CRAYON)
    ->Arg(PAINT_BRUSH)
    ->Arg(PAINT_GLITTER)
    ->Arg(PAINT_PATTERN)
    ->Arg(PAINT_ERASER)
    ->Arg(PAINT_MAGIC)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// Crayon stamps drained into the 768 x 1024 paint texture.
void BM_CrayonStampsPerSecond(benchmark::State& state) {
    if (!setUp(state)) return;
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = openPage(scene);
    if (!layer) {
        state.SkipWithError("page did not open");
        tearDown();
        return;
    }
    layer->strokes().setPaintMode(PAINT_CRAYON);
    kFinger.down(onCanvas(layer, {100, 500}));
    int64_t stamps = 0;
    int i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k, ++i) {
            kFinger.move(onCanvas(layer, {100.f + (i % 2) * 560.f, 200.f + (i % 7) * 100.f}));
        }
        for (const auto& e : layer->strokes().pending()) stamps += e.count;
        layer->onUpdatePendingDraws(0);
        glFinish();
    }
    state.SetItemsProcessed(stamps);
    kFinger.cancel(onCanvas(layer, {100, 500}));
    scene = nullptr;
    tearDown();
}
BENCHMARK(BM_CrayonStampsPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// DrawScene::scene to the end of the first frame; textures cold each time
// (arg 1) or already in the cache from the page before (arg 0).
void BM_OpenPage(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    if (!setUp(state)) return;
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene;
        benchmark::DoNotOptimize(openPage(scene));
        engine::Director::getInstance()->mainLoop(1.f / 60);
        glFinish();
        state.PauseTiming();
        scene = nullptr;
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(1080, 1920);
        if (cold) engine::TextureCache::getInstance()->removeAllTextures();
        state.ResumeTiming();
    }
    tearDown();
}
BENCHMARK(BM_OpenPage)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
