// PNG encoders on colouring canvases: time per encode and the file size
// (counter "bytes"), to pick the production encoder. Canvases: a synthetic
// half-painted 768 x 1024 page (always there), and the paint texture of the
// generated pack's page 2:0 coloured by the real tools, half of it and all
// of it (skipped without the pack). An encoder whose file does not decode to
// exactly its input is reported as an error, not timed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

#include "CanvasFixture.h"
#include "DrawScene.h"
#include "PendingDrawInfo.h"
#include "PngEncoderVariants.h"
#include "ToolType.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "support/AppEnvironment.h"
#include "support/TouchDriver.h"

namespace {

enum Canvas { kSynthetic, kPageHalf, kPageWhole };

const char* canvasName(int canvas) {
    switch (canvas) {
        case kSynthetic: return "synthetic_half";
        case kPageHalf: return "page2_0_half";
        case kPageWhole: return "page2_0_whole";
    }
    return "?";
}

// Page 2:0 coloured by fingers through the touch dispatcher: zig-zag strokes
// over the top `share` of the page, taking the tools in turn (crayon
// colours, a brush, glitter, a pattern, the magic crayon). The paint
// texture, upright and straight, as its undo file holds it; empty without
// the pack.
engine::Image colouredPage(float share) {
    engine::Image canvas;
    if (!testsupport::startOnContentPack().empty()) return canvas;
    auto scene = DrawScene::scene(2, 0, "");
    auto* layer = scene ? static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag)) : nullptr;
    if (layer) {
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(scene.get());
        for (int i = 0; i < 10; ++i) director->mainLoop(1.f / 60);
        const struct { int tool, item; } tools[] = {{TOOL_CRAYON, 3}, {TOOL_CRAYON, 6}, {TOOL_BRUSH, 4},
                                                    {TOOL_GLITTER, 2}, {TOOL_PATTERN, 3}, {TOOL_CRAYON, 1},
                                                    {TOOL_BRUSH, 9}, {TOOL_CRAYON, 12}};
        const engine::Size page = layer->getPageSize();
        const testsupport::TouchDriver finger;
        const int rows = static_cast<int>(24 * share);
        for (int row = 0; row < rows; ++row) {
            const auto& t = tools[row % 8];
            layer->selectThumb(t.tool, t.item);
            const float y = page.height * (1.f - (row + 0.5f) / 24.f);
            const engine::Vec2 a = layer->getCanvas()->convertToWorldSpace({page.width * 0.05f, y});
            const engine::Vec2 b = layer->getCanvas()->convertToWorldSpace({page.width * 0.95f, y - page.height / 48});
            finger.drag(a.x, a.y, b.x, b.y, 12);
            for (int i = 0; i < 3; ++i) director->mainLoop(1.f / 60);
        }
        if (auto image = layer->getPaintTexture()->newImage()) canvas = *image;
        while (!layer->undoStore().isSaverIdle()) director->mainLoop(1.f / 60);
    }
    scene = nullptr;
    testsupport::AppEnvironment::stop();
    return canvas;
}

// Straight RGBA, 768 x 1024, top row first; empty when it cannot be made.
const std::vector<uint8_t>& canvas(int which) {
    static std::map<int, std::vector<uint8_t>> made;
    auto found = made.find(which);
    if (found != made.end()) return found->second;
    std::vector<uint8_t> px;
    if (which == kSynthetic) {
        px = bench::makeHalfPaintedCanvas();
    } else {
        const engine::Image page = colouredPage(which == kPageHalf ? 0.5f : 1.f);
        if (page.width() == 768 && page.height() == 1024) px.assign(page.data(), page.data() + page.dataSize());
    }
    return made[which] = std::move(px);
}

bool roundTrips(bench::PngEncoderKind kind, int width, int height, const std::vector<uint8_t>& px) {
    std::vector<uint8_t> encoded;
    engine::Image image;
    return bench::encodePngWith(kind, width, height, px.data(), encoded) &&
           image.initWithData(encoded.data(), encoded.size()) && image.width() == width &&
           image.height() == height && std::memcmp(image.data(), px.data(), px.size()) == 0;
}

// The canvas, and odd sizes that catch stride mistakes.
bool roundTripsEverywhere(bench::PngEncoderKind kind, const std::vector<uint8_t>& px) {
    std::vector<uint8_t> odd(37 * 23 * 4);
    for (size_t i = 0; i < odd.size(); ++i) odd[i] = uint8_t((i * 7919u) >> 3);
    return roundTrips(kind, 768, 1024, px) && roundTrips(kind, 37, 23, odd);
}

// Arguments: the encoder, the canvas.
void BM_PngEncode(benchmark::State& state) {
    const auto kind = static_cast<bench::PngEncoderKind>(state.range(0));
    const int which = static_cast<int>(state.range(1));
    state.SetLabel(std::string(bench::pngEncoderName(kind)) + " " + canvasName(which));
    const std::vector<uint8_t>& px = canvas(which);
    if (px.empty()) {
        state.SkipWithError("no content pack to colour a page of");
        return;
    }
    if (!roundTripsEverywhere(kind, px)) {
        state.SkipWithError("the file does not decode to its input");
        return;
    }
    std::vector<uint8_t> out;
    for (auto _ : state) {
        bench::encodePngWith(kind, 768, 1024, px.data(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["painted"] = bench::paintedFraction(px);
}
BENCHMARK(BM_PngEncode)
    ->ArgsProduct({benchmark::CreateDenseRange(static_cast<int>(bench::PngEncoderKind::LibpngDefault),
                                               static_cast<int>(bench::PngEncoderKind::Production), 1),
                   {kSynthetic, kPageHalf, kPageWhole}})
    ->Unit(benchmark::kMillisecond);

void BM_JpegEncode(benchmark::State& state) {
    engine::Image image;
    image.initWithRawData(768, 1024, canvas(kSynthetic).data(), false);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        image.encodeJPEG(out, 90);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);

}  // namespace
