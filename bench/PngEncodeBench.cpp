// PNG encoders on a half-painted 768 x 1024 canvas: time per encode and the
// file size (counter "bytes"), to pick the production encoder. An encoder
// whose file does not decode to exactly its input is reported as an error,
// not timed.
#include <benchmark/benchmark.h>

#include <cstring>

#include "CanvasFixture.h"
#include "PngEncoderVariants.h"
#include "engine/render/Image.h"

namespace {

const std::vector<uint8_t>& canvas() {
    static const std::vector<uint8_t> pixels = bench::makeHalfPaintedCanvas();
    return pixels;
}

bool roundTrips(bench::PngEncoderKind kind, int width, int height, const std::vector<uint8_t>& px) {
    std::vector<uint8_t> encoded;
    engine::Image image;
    return bench::encodePngWith(kind, width, height, px.data(), encoded) &&
           image.initWithData(encoded.data(), encoded.size()) && image.width() == width &&
           image.height() == height && std::memcmp(image.data(), px.data(), px.size()) == 0;
}

// The canvas, and odd sizes that catch stride mistakes.
bool roundTripsEverywhere(bench::PngEncoderKind kind) {
    std::vector<uint8_t> odd(37 * 23 * 4);
    for (size_t i = 0; i < odd.size(); ++i) odd[i] = uint8_t((i * 7919u) >> 3);
    return roundTrips(kind, 768, 1024, canvas()) && roundTrips(kind, 37, 23, odd);
}

void BM_PngEncode(benchmark::State& state) {
    const auto kind = static_cast<bench::PngEncoderKind>(state.range(0));
    state.SetLabel(bench::pngEncoderName(kind));
    if (!roundTripsEverywhere(kind)) {
        state.SkipWithError("the file does not decode to its input");
        return;
    }
    const std::vector<uint8_t>& px = canvas();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        bench::encodePngWith(kind, 768, 1024, px.data(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["painted"] = bench::paintedFraction(px);
}
BENCHMARK(BM_PngEncode)
    ->DenseRange(static_cast<int>(bench::PngEncoderKind::LibpngDefault),
                 static_cast<int>(bench::PngEncoderKind::LibpngLevel3))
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
