// GL costs of the colouring canvas: stamping a stroke's quads into a
// 768 x 1024 frame-buffer texture, and reading the canvas back.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/render/FrameBufferTexture.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"
#include "support/HeadlessGL.h"

namespace {

// A soft round 64 x 64 brush tip, premultiplied.
engine::RefPtr<engine::Texture2D> makeBrush() {
    // Value-initialised to zero, and every pixel is then written by the loops.
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(x - 31.5f, y - 31.5f);
            // Alpha is full up to 24 pixels from the centre and falls in a straight line to 0 at
            // 32. For example, d = 28 gives (32 - 28) / 8 = 0.5, stored as 127. The clamps matter
            // at both ends: the centre would give about 4 and the corners a negative value,
            // neither of which fits a byte. The centre is 31.5 because the pixel indices run from
            // 0 to 63.
            const auto a = static_cast<uint8_t>(255 * std::fmin(1.f, std::fmax(0.f, (32.f - d) / 8.f)));
            uint8_t* p = &px[(y * 64 + x) * 4];
            // White times alpha, so all four channels are equal. This has to agree with the
            // ALPHA_PREMULTIPLIED blend used for drawing.
            p[0] = p[1] = p[2] = p[3] = a;
        }
    }
    auto texture = engine::makeRef<engine::Texture2D>();
    texture->initWithPixels(64, 64, px.data());
    return texture;
}

void BM_Stamp1000Quads(benchmark::State& state) {
    // SkipWithError only marks the run as skipped, so the return is needed to keep GL calls from
    // running without a context.
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError(testsupport::HeadlessGL::error().c_str());
        return;
    }
    auto target = engine::FrameBufferTexture::create(768, 1024);
    auto brush = makeBrush();
    engine::GLProgram* program =
        engine::ShaderCache::getInstance()->get(engine::ShaderCache::POSITION_TEXTURE_COLOR);
    engine::QuadBatch batch;
    batch.reserve(1000);
    // This clear stays outside the timed loop, so its cost is not counted with the stamps.
    target->beginWithClear(0, 0, 0, 0);
    target->end();
    for (auto _ : state) {
        // Without this the batch would carry the earlier iterations' quads into each draw.
        batch.clear();
        // A wavy stroke across the page, one stamp every few pixels.
        for (int i = 0; i < 1000; ++i) {
            // Four rows of 250 stamps, 2.8 apart, with base heights 100, 320, 540 and 760. At i =
            // 249 x is 729.2, and i = 250 starts the next row at x = 32. With the 40 unit wave and
            // the 32 unit half size, every quad stays inside the target.
            const float x = 32.f + (i % 250) * 2.8f, y = 100.f + (i / 250) * 220.f + 40.f * std::sin(i * 0.05f);
            const engine::Color4B c(200, 60, 40, 255);
            engine::Quad q;
            q.bl = {x - 32, y - 32, 0, c, 0, 0};
            q.br = {x + 32, y - 32, 0, c, 1, 0};
            q.tl = {x - 32, y + 32, 0, c, 0, 1};
            q.tr = {x + 32, y + 32, 0, c, 1, 1};
            batch.add(q);
        }
        target->begin();
        batch.draw(brush.get(), program, engine::BlendFunc::ALPHA_PREMULTIPLIED, engine::MatrixStack::mvp());
        target->end();
        // GL may only queue the draw, so waiting here puts the drawing itself into the measured
        // time.
        glFinish();
    }
    // An item is one quad, so the reported rate is stamps per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
// Wall time, because waiting in glFinish need not show up as CPU time.
BENCHMARK(BM_Stamp1000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBack768x1024(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError(testsupport::HeadlessGL::error().c_str());
        return;
    }
    auto target = engine::FrameBufferTexture::create(768, 1024);
    // Half alpha, with no colour channel above it, is a valid premultiplied colour that
    // un-premultiplying has to change: 0.25 / 0.5 becomes 0.5.
    target->beginWithClear(0.5f, 0.25f, 0.1f, 0.5f);
    target->end();
    for (auto _ : state) {
        // The image is created and freed in every iteration, so both are part of the measured
        // time.
        std::unique_ptr<engine::Image> image = target->newImage();
        benchmark::DoNotOptimize(image->data());
    }
}
BENCHMARK(BM_ReadBack768x1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// The GL part of the read-back alone (no flip, no un-premultiplying).
void BM_ReadPixelsOnly768x1024(benchmark::State& state) {
    if (!testsupport::HeadlessGL::ensure()) {
        state.SkipWithError(testsupport::HeadlessGL::error().c_str());
        return;
    }
    auto target = engine::FrameBufferTexture::create(768, 1024);
    // Same size and colour as in BM_ReadBack768x1024, so the gap between the two results is the
    // cost of turning the pixels into an image.
    target->beginWithClear(0.5f, 0.25f, 0.1f, 0.5f);
    target->end();
    for (auto _ : state) {
        std::vector<uint8_t> pixels = target->readPixels();
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ReadPixelsOnly768x1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
