// Whole frames of the colouring scene at phone and tablet sizes: an idle
// frame (a page open, nothing moving), a drawing frame (a finger scribbling
// with the crayon: the drain and the frame), and the yardstick of the same
// size in the same program, a clear plus one opaque full-screen layer.
// The frames draw into an off-screen target of the window's size, as the
// desktop host's app surface is; every time is wall time (the GL driver
// draws on threads of its own) and ends with glFinish.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>

#include "DrawScene.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/Director.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/KeptPicture.h"
#include "engine/scene/Sprite.h"
#include "support/AppEnvironment.h"
#include "support/HeadlessGL.h"
#include "support/TouchDriver.h"
#include "support/WindowTarget.h"

namespace {

using testsupport::WindowTarget;

int width(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int height(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

bool startAt(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    if (!testsupport::contentPackHas("images/draw/panel/line/2/01.png")) {
        state.SkipWithError("no content pack with page pictures");
        return false;
    }
    testsupport::AppEnvironment{{}, testsupport::scratchFolder(), "", static_cast<float>(width(state)),
                                static_cast<float>(height(state))}
        .start();
    testsupport::searchContentPack();
    return true;
}

void stop() { testsupport::AppEnvironment::stop(); }

constexpr float kFrame = 1.f / 60;

// Page 2:0 open, its loads and first undo state done, the bars settled.
DrawScene* openPage(engine::RefPtr<engine::Scene>& scene) {
    scene = DrawScene::scene(2, 0, "");
    if (!scene) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene.get());
    for (int i = 0; i < 4; ++i) {
        engine::WorkQueue::waitAllIdle(std::chrono::seconds(60));
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        director->mainLoop(kFrame);
    }
    // Long enough for every opening animation to end.
    for (int i = 0; i < 600; ++i) director->mainLoop(kFrame);
    glFinish();
    return static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
}

// The page left alone, as the director runs it (arg 0: it draws only the
// frames where something moved), or drawn whole every frame (arg 1: what
// each of those frames costs).
void BM_IdleFrame(benchmark::State& state) {
    if (!startAt(state)) return;
    {
        WindowTarget target(width(state), height(state));
        engine::RefPtr<engine::Scene> scene;
        if (!target.complete() || !openPage(scene)) {
            state.SkipWithError("no target or the page did not open");
        } else {
            engine::Director* director = engine::Director::getInstance();
            director->setDrawsEveryFrame(state.range(2) != 0);
            const unsigned long drawn = director->getFramesDrawn();
            int64_t frames = 0;
            for (auto _ : state) {
                director->mainLoop(kFrame);
                glFinish();
                ++frames;
            }
            state.counters["drawnShare"] =
                frames ? static_cast<double>(director->getFramesDrawn() - drawn) / static_cast<double>(frames) : 0.0;
        }
        scene = nullptr;
    }
    stop();
}

// One move of the finger a frame, back and forth across the page with the
// crayon, as a child scribbles: the drain of its stamps and the frame.
void BM_DrawingFrame(benchmark::State& state) {
    if (!startAt(state)) return;
    {
        WindowTarget target(width(state), height(state));
        engine::RefPtr<engine::Scene> scene;
        DrawScene* layer = target.complete() ? openPage(scene) : nullptr;
        if (!layer) {
            state.SkipWithError("no target or the page did not open");
        } else {
            layer->strokes().setPaintMode(PAINT_CRAYON);
            layer->strokes().setCrayonColor({200, 60, 20});
            engine::Node* canvas = layer->getCanvas();
            const engine::Size page = canvas->getContentSize();
            const testsupport::TouchDriver finger = testsupport::TouchDriver().eventsOnly();
            engine::Director* director = engine::Director::getInstance();
            auto at = [&](int i) {
                // 24 moves a sweep, about 30 page points each: a quick stroke,
                // on the upper part of the page, which no bar covers at any
                // of the sizes (on a tablet the strip lies over its foot).
                const int k = i % 48, j = k < 24 ? k : 48 - k;
                const float x = page.width * (0.15f + 0.7f * j / 24.f);
                const float y = page.height * (0.45f + 0.4f * ((i / 48) % 10) / 10.f);
                return canvas->convertToWorldSpace(engine::Vec2(x, y));
            };
            int i = 0;
            finger.down(at(i));
            director->mainLoop(kFrame);
            const engine::KeptPicture* kept = layer->getKeptPicture();
            const unsigned long parts = kept ? kept->partRedraws() : 0;
            int64_t frames = 0;
            for (auto _ : state) {
                finger.move(at(++i));
                director->mainLoop(kFrame);
                glFinish();
                ++frames;
            }
            // The share of frames that drew only the stroke's pixels again.
            state.counters["partShare"] =
                frames && kept ? static_cast<double>(kept->partRedraws() - parts) / static_cast<double>(frames) : 0.0;
            finger.up(at(i));
            director->mainLoop(kFrame);
            engine::WorkQueue::waitAllIdle(std::chrono::seconds(60));
            // A finger that missed the page measured frames without a stroke.
            engine::RenderTexture* paint = layer->getPaintTexture();
            const std::vector<uint8_t> pixels = paint ? paint->getFrameBuffer()->readPixels() : std::vector<uint8_t>();
            bool painted = false;
            for (size_t p = 3; p < pixels.size() && !painted; p += 4) painted = pixels[p] != 0;
            if (!painted) state.SkipWithError("the finger drew nothing on the page");
        }
        scene = nullptr;
    }
    stop();
}

// The yardstick: what the cheapest full-screen picture costs at this size.
void BM_ClearPlusOpaqueLayer(benchmark::State& state) {
    if (!startAt(state)) return;
    {
        WindowTarget target(width(state), height(state));
        auto layer = engine::Sprite::create("images/white.png");
        if (!target.complete() || !layer) {
            state.SkipWithError("no target or no picture");
        } else {
            const engine::Size size = layer->getContentSize();
            layer->setAnchorPoint(engine::Vec2(0, 0));
            layer->setScaleX(width(state) / size.width);
            layer->setScaleY(height(state) / size.height);
            layer->setBlendFunc(engine::BlendFunc::DISABLE);
            engine::Director::getInstance()->setProjection2D();
            for (auto _ : state) {
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                layer->visit();
                glFinish();
            }
        }
    }
    stop();
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({1080, 1920})->Args({1536, 2048})->Args({2048, 2732});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Ten seconds of frames each: the strip's figures wave and rest in cycles
// of a few seconds, so a shorter run's share of drawn frames (and with it
// the mean) depends on where in a cycle it happened to fall.
void idleSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "whole"});
    for (int whole : {0, 1}) b->Args({1080, 1920, whole})->Args({1536, 2048, whole})->Args({2048, 2732, whole});
    b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(600);
}

BENCHMARK(BM_ClearPlusOpaqueLayer)->Apply(sizes);
BENCHMARK(BM_IdleFrame)->Apply(idleSizes);
BENCHMARK(BM_DrawingFrame)->Apply(sizes);

}  // namespace
