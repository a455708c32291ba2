// The cost of an undo state: the GL thread's share (reading the textures
// back) and the worker's share (encoding and writing the PNG) for a
// half-painted 768 x 1024 canvas, set against bare glReadPixels of the same
// textures; and one undo step from the tap on the undo button to the first
// frame that shows the restored canvas, on the generated pack's first page.
// Wall time throughout: the GL driver's own threads do the drawing and the
// read-back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "CanvasFixture.h"
#include "DrawScene.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRows.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/HeadlessGL.h"
#include "support/TouchDriver.h"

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

// One texture's read-back as a save takes it: GL's own rows into the buffer
// the store reuses from save to save, nothing converted.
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
    engine::PixelRows rows;
    for (auto _ : state) {
        if (!target->getFrameBuffer()->readPixels(rows)) state.SkipWithError("no read-back");
        benchmark::DoNotOptimize(rows.rgba.data());
    }
    engine::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_UndoSaveReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worker's share of one file: those rows turned upright and straight
// while they are filtered, encoded and written.
void BM_UndoSaveWorkerEncode(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    auto target = halfPaintedTexture();
    engine::PixelRows rows;
    if (!target || !target->getFrameBuffer()->readPixels(rows)) {
        state.SkipWithError("no read-back");
        return;
    }
    engine::TextureCache::getInstance()->removeAllTextures();
    const std::string path = testsupport::scratchFolder() + "/undo_1_d.png";
    for (auto _ : state) {
        if (!rows.savePNG(path)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_UndoSaveWorkerEncode)->Unit(benchmark::kMillisecond);

// What the frames between two strokes do to the caches: 64 MB of other
// memory written, so neither the textures nor the buffers they are read
// into are cached any more when the next read-back comes.
void evictCaches() {
    static std::vector<uint8_t> other(64u << 20);
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<uint8_t>(i);
    benchmark::ClobberMemory();
}

// The read-back at the least: glReadPixels of the half-painted canvas into a
// buffer kept across calls, nothing else. textures = 2 reads two such
// targets, as a save reads the paint and the sticker texture. cold = 1:
// between two rounds each target is drawn into and the caches are evicted
// (evictCaches), which is what a save in the app meets, since frames are
// drawn between two strokes. cold = 0: back to back, the targets and the
// buffers stay in the caches, which no save meets: a floor, not a figure to
// set a save against (BM_UndoSaveBareReads is that one).
void BM_BareReadPixels768x1024(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    std::vector<engine::RefPtr<engine::RenderTexture>> targets;
    for (int i = 0; i < count; ++i) targets.push_back(halfPaintedTexture());
    auto dot = halfPaintedTexture();
    for (const auto& t : targets) {
        if (!t || !dot) {
            state.SkipWithError("no render texture");
            return;
        }
    }
    dot->setScale(0.05f);
    std::vector<std::vector<uint8_t>> pixels(count, std::vector<uint8_t>(768 * 1024 * 4));
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            for (const auto& t : targets) {
                t->begin();
                dot->visit();
                t->end();
            }
            glFinish();
            evictCaches();
            state.ResumeTiming();
        }
        for (int i = 0; i < count; ++i) {
            GLint oldFbo = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, targets[i]->getFrameBuffer()->frameBuffer());
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, 768, 1024, GL_RGBA, GL_UNSIGNED_BYTE, pixels[i].data());
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
            benchmark::DoNotOptimize(pixels[i].data());
        }
    }
    engine::TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_BareReadPixels768x1024)
    ->ArgNames({"textures", "cold"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The page of the pack with a half-painted paint texture, every save
// settled. Null (the state skipped) when it cannot open.
struct UndoPage {
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = nullptr;
    engine::RefPtr<engine::RenderTexture> paint;

    explicit UndoPage(benchmark::State& state) {
        const std::string missing = testsupport::startOnContentPack();
        if (!missing.empty()) {
            state.SkipWithError(missing.c_str());
            return;
        }
        scene = DrawScene::scene(2, 0, "");
        layer = scene ? static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag)) : nullptr;
        paint = halfPaintedTexture();
        if (!layer || !paint) {
            state.SkipWithError("page did not open");
            layer = nullptr;
            return;
        }
        engine::Director::getInstance()->runWithScene(scene.get());
        settleSaves();
        paint->setPosition(384, 512);
    }
    ~UndoPage() {
        if (layer) settleSaves();
        layer = nullptr;
        scene = nullptr;
        paint = nullptr;
        testsupport::AppEnvironment::stop();
    }
    void settleSaves() {
        while (!layer->undoStore().isSaverIdle()) engine::Director::getInstance()->mainLoop(1.f / 60);
    }
    // Paints the half-painted canvas over the paint texture and cuts it out
    // of the sticker texture, as every stroke of paint changes both (the
    // paint covers the stickers under it).
    void paintOver() {
        layer->getPaintTexture()->begin();
        paint->visit();
        layer->getPaintTexture()->end();
        engine::Sprite* shown = paint->getSprite();
        const engine::BlendFunc blend = shown->getBlendFunc();
        shown->setBlendFunc(engine::BlendFunc::ERASE);
        layer->getStickerTexture()->begin();
        paint->visit();
        layer->getStickerTexture()->end();
        shown->setBlendFunc(blend);
    }
    // A sticker placed: only the sticker texture changes.
    void placeSticker() {
        layer->getStickerTexture()->begin();
        paint->visit();
        layer->getStickerTexture()->end();
    }
};

// The GL thread's share of saving one undo state: the stroke's end starts
// the save, and the frames that pick up the writes do the rest; the
// worker's encoding is left out. Between two saves come a stroke and the
// evicted caches of BM_BareReadPixels768x1024 cold (the frames between two
// strokes), then the state is undone again (undo files stay few), all
// untimed. Argument sticker = 0: a stroke of paint, which changes both
// textures; sticker = 1: a sticker placed, which changes only the sticker
// texture (the paint texture's rows are the last state's). Counter
// buffersMade: buffers the store allocated (and zero-filled) per save; 0
// once its buffers are in use.
//
// BM_UndoSaveBareReads is the fair comparison: the same loop with the same
// save and undo, but timed are only two bare glReadPixels of the page's
// own paint and sticker textures into buffers kept across calls, at the
// moment the save would read them; so the same two 768 x 1024 textures,
// met in the same state of the caches as the save meets them (cold: the
// warm figure of BM_BareReadPixels768x1024 is a floor no save meets).
void undoSaveLoop(benchmark::State& state, bool bareReads) {
    UndoPage page(state);
    if (!page.layer) return;
    UndoStore& store = page.layer->undoStore();
    const bool sticker = state.range(0) != 0;
    const int madeBefore = store.buffersMade();
    long saves = 0;
    std::vector<uint8_t> pixels[2];
    engine::RenderTexture* textures[2] = {page.layer->getPaintTexture(), page.layer->getStickerTexture()};
    for (auto _ : state) {
        state.PauseTiming();
        if (sticker) page.placeSticker();
        else page.paintOver();
        glFinish();
        evictCaches();
        state.ResumeTiming();
        if (bareReads) {
            for (int i = 0; i < 2; ++i) {
                engine::FrameBufferTexture* target = textures[i]->getFrameBuffer();
                pixels[i].resize(static_cast<size_t>(target->width()) * target->height() * 4);
                GLint oldFbo = 0;
                glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFbo);
                glBindFramebuffer(GL_FRAMEBUFFER, target->frameBuffer());
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                glReadPixels(0, 0, target->width(), target->height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels[i].data());
                glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFbo));
                benchmark::DoNotOptimize(pixels[i].data());
            }
            state.PauseTiming();
        }
        page.layer->saveUndoTexture(false);
        while (!store.isSaverIdle()) {
            if (!bareReads) state.PauseTiming();
            store.writer().waitUntilIdle(std::chrono::seconds(10));
            if (!bareReads) state.ResumeTiming();
            store.onCheckSaveAsync();
        }
        if (!bareReads) state.PauseTiming();
        ++saves;
        page.layer->onUndoButton();
        while (page.layer->getModalPopup()) engine::Director::getInstance()->mainLoop(1.f / 60);
        state.ResumeTiming();
    }
    state.counters["buffersMade"] =
        benchmark::Counter(static_cast<double>(store.buffersMade() - madeBefore) / static_cast<double>(saves ? saves : 1));
}
void BM_UndoSaveGLThreadShare(benchmark::State& state) { undoSaveLoop(state, false); }
void BM_UndoSaveBareReads(benchmark::State& state) { undoSaveLoop(state, true); }
BENCHMARK(BM_UndoSaveGLThreadShare)->ArgName("sticker")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UndoSaveBareReads)->ArgName("sticker")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One undo step: a tap on the undo button, through the touch dispatcher,
// and the frames up to and including the first that shows the restored
// canvas, each finished on the GL side before the next starts, as a swap
// would (unfinished frames pile up and are paid all at once by the upload
// of the state). Counters: framesPerUndo, frames drawn for it (1: the frame
// of the tap); tapMs, the tap's own share (the state put back and its
// uploads finished), the rest being the frames. Argument memory = 1: the
// state is among those kept in memory; memory = 0: only the state on the
// canvas is kept, so it comes from disk.
void BM_UndoStep(benchmark::State& state) {
    UndoPage page(state);
    if (!page.layer) return;
    if (state.range(0) == 0) page.layer->undoStore().setKeptLimit(1);
    engine::Director* director = engine::Director::getInstance();
    engine::Node* button = page.layer->getTopMenu() ? page.layer->getTopMenu()->getChildByTag(DrawScene::kUndoButtonTag)
                                                    : nullptr;
    if (!button) {
        state.SkipWithError("no undo button");
        return;
    }
    const engine::Size size = button->getContentSize();
    const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const testsupport::TouchDriver finger = testsupport::TouchDriver().eventsOnly();
    long frames = 0;
    int missed = 0;
    double tapSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new state to step back from: the half-painted canvas.
        page.paintOver();
        page.layer->saveUndoTexture(false);
        page.settleSaves();
        const int before = page.layer->undoStore().index();
        director->mainLoop(1.f / 60);
        glFinish();
        state.ResumeTiming();
        const auto tapped = std::chrono::steady_clock::now();
        finger.tap(at);
        glFinish();
        tapSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - tapped).count();
        do {
            director->mainLoop(1.f / 60);
            glFinish();
            ++frames;
        } while (page.layer->getModalPopup());
        state.PauseTiming();
        missed += page.layer->undoStore().index() != before - 1;
        state.ResumeTiming();
    }
    if (missed) state.SkipWithError("a tap did not step back");
    state.counters["framesPerUndo"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["tapMs"] = benchmark::Counter(tapSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UndoStep)->ArgName("memory")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
