// The desktop movie player's cost in the host, on the pack's intro movie
// (720 x 1280 H.264 and AAC): one picture decoded and converted to RGBA
// (wall time per picture, the movie played from its start again at its
// end), a whole frame of the player (step, upload and the letterboxed draw
// on a headless phone surface, glFinish included), and the time from
// loadMovie to the first picture on the surface (opening, probing, the
// first picture, the whole sound track decoded for the mixer, upload and
// draw).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <string>

#include "host/desktop/DesktopMoviePlayer.h"
#include "host/desktop/HeadlessSurface.h"

namespace {

const std::string kMovie = std::string(COLORING_CONTENT_PACK) + "/intro/intro_9_16.mp4";

void BM_MovieDecodePicture(benchmark::State& state) {
    host::MovieDecoder decoder;
    std::string error;
    if (!decoder.open(kMovie, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    host::CameraFrame frame;
    double t = 0;
    const double step = 1 / 30.0;  // every picture of the movie once
    for (auto _ : state) {
        t += step;
        if (t >= decoder.duration()) t = 0;
        if (!decoder.pictureAt(t, frame)) state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(frame.rgba.data());
    }
}
BENCHMARK(BM_MovieDecodePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

bool makeSurface(host::HeadlessSurface& surface, benchmark::State& state) {
    std::string error;
    if (surface.create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// Arguments: the surface's width and height.
void BM_MoviePlayerFrame(benchmark::State& state) {
    host::HeadlessSurface surface;
    if (!makeSurface(surface, state)) return;
    const int w = surface.width(), h = surface.height();
    host::DesktopMoviePlayer player(COLORING_CONTENT_PACK);
    player.load(kMovie);
    player.play();
    for (auto _ : state) {
        // Each frame a thirtieth further, so every frame decodes a picture.
        player.step(1 / 30.0);
        if (player.completed()) {
            player.seek(0);
            player.play();
        }
        player.draw(0, w, h);
        glFinish();
    }
}
BENCHMARK(BM_MoviePlayerFrame)->Args({1080, 1920})->Args({1536, 2048})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MovieLoadToFirstPicture(benchmark::State& state) {
    host::HeadlessSurface surface;
    if (!makeSurface(surface, state)) return;
    const int w = surface.width(), h = surface.height();
    host::DesktopMoviePlayer player(COLORING_CONTENT_PACK);
    for (auto _ : state) {
        player.load(kMovie);
        player.play();
        player.step(1 / 60.0);
        player.draw(0, w, h);
        glFinish();
        state.PauseTiming();
        player.end();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MovieLoadToFirstPicture)->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
