// The cost of an undo state: the GL thread's share (reading the paint
// texture back) and the worker's share (encoding and writing the PNG) for a
// half-painted 768 x 1024 canvas, and one undo step from the button press to
// the restored canvas on the generated pack's first page.
#include <benchmark/benchmark.h>

#include <memory>

#include "CanvasFixture.h"
#include "DrawScene.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/HeadlessGL.h"

namespace {

// A render texture holding the half-painted canvas, as the paint texture
// holds it (premultiplied).
engine::RefPtr<engine::RenderTexture> halfPaintedTexture() {
    engine::Image image;
    image.initWithRawData(768, 1024, bench::makeHalfPaintedCanvas(), false);
    auto texture = engine::TextureCache::getInstance()->addImage(image, "undo-bench-canvas");
    auto target = engine::RenderTexture::create(768, 1024);
    auto sprite = engine::Sprite::createWithTexture(texture.get());
    if (!target || !sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    return target;
}

void BM_UndoSaveReadBack(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    auto target = halfPaintedTexture();
    if (!target) {
        state.SkipWithError("no render texture");
        return;
    }
    for (auto _ : state) {
        auto image = target->newImage();
        benchmark::DoNotOptimize(image.get());
    }
    engine::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_UndoSaveReadBack)->Unit(benchmark::kMillisecond);

void BM_UndoSaveWorkerEncode(benchmark::State& state) {
    engine::Image image;
    image.initWithRawData(768, 1024, bench::makeHalfPaintedCanvas(), false);
    const std::string path = testsupport::scratchFolder() + "/undo_1_d.png";
    for (auto _ : state) {
        if (!image.savePNG(path)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_UndoSaveWorkerEncode)->Unit(benchmark::kMillisecond);

void BM_UndoStep(benchmark::State& state) {
    const std::string missing = testsupport::startOnContentPack();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    auto scene = DrawScene::scene(2, 0, "");
    auto* layer = scene ? static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag)) : nullptr;
    if (!layer) {
        state.SkipWithError("page did not open");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene.get());
    auto settleSaves = [&] {
        while (!layer->undoStore().isSaverIdle()) director->mainLoop(1.f / 60);
    };
    settleSaves();
    auto paint = halfPaintedTexture();
    if (!paint) {
        state.SkipWithError("no render texture");
        return;
    }
    paint->setPosition(384, 512);
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new state to step back from: the half-painted canvas.
        layer->getPaintTexture()->begin();
        paint->visit();
        layer->getPaintTexture()->end();
        layer->saveUndoTexture(false);
        settleSaves();
        state.ResumeTiming();
        layer->onUndoButton();
        while (layer->getModalPopup()) {
            director->mainLoop(1.f / 60);
            ++frames;
        }
    }
    state.counters["framesPerUndo"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    scene = nullptr;
    testsupport::AppEnvironment::stop();
}
BENCHMARK(BM_UndoStep)->Unit(benchmark::kMillisecond);

}  // namespace
