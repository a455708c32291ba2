// PNG encoders on a half-painted 768 x 1024 canvas: time per encode and the
// file size (counter "bytes"), to pick the production encoder.
#include <benchmark/benchmark.h>

#include "CanvasFixture.h"
#include "engine/render/Image.h"
#include "engine/render/PngEncoder.h"

namespace {

const std::vector<uint8_t>& canvas() {
    static const std::vector<uint8_t> pixels = bench::makeHalfPaintedCanvas();
    return pixels;
}

void BM_PngEncode(benchmark::State& state) {
    const auto kind = static_cast<engine::PngEncoderKind>(state.range(0));
    const std::vector<uint8_t>& px = canvas();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        engine::encodePngWith(kind, 768, 1024, px.data(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(engine::pngEncoderName(kind));
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["painted"] = bench::paintedFraction(px);
}
BENCHMARK(BM_PngEncode)
    ->DenseRange(static_cast<int>(engine::PngEncoderKind::LibpngDefault),
                 static_cast<int>(engine::PngEncoderKind::LibpngLevel3))
    ->Unit(benchmark::kMillisecond);

void BM_JpegEncode(benchmark::State& state) {
    engine::Image image;
    image.initWithRawData(768, 1024, canvas().data(), false);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        image.encodeJPEG(out, 90);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);

}  // namespace
