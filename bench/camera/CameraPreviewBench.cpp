// The desktop camera's cost per frame in the host: one picture read from a
// 640 x 480 webcam-style (YUYV) video and converted to RGBA, uploaded and
// drawn into the camera scene's preview area, on a headless surface of a
// phone's and a tablet's size; glFinish ends every frame, so the drawing is
// counted, not only queued. Decoding alone is measured beside it.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/desktop/DesktopCamera.h"
#include "host/desktop/HeadlessSurface.h"
#include "tests/e2e/support/VideoFile.h"

namespace {

const std::string& videoFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/coloring-camera-bench-" + std::to_string(::getpid()) + ".nut";
        std::string error;
        if (!e2e::writeTestVideo(
                p, 640, 480, 60,
                [](int frame, int x, int y, uint8_t rgb[3]) {
                    rgb[0] = static_cast<uint8_t>(x + frame), rgb[1] = static_cast<uint8_t>(y), rgb[2] = 128;
                },
                error, e2e::VideoPixels::Yuyv))
            std::fprintf(stderr, "camera bench: %s\n", error.c_str());
        return p;
    }();
    return path;
}

std::unique_ptr<host::DesktopCamera> startedCamera(benchmark::State& state) {
    std::vector<std::unique_ptr<host::CameraSource>> sources;
    sources.push_back(host::makeFfmpegSource(videoFile()));
    auto camera = std::make_unique<host::DesktopCamera>(std::move(sources));
    // The first photo frame's window (130, 170, 508 x 690 of 768 x 1024).
    camera->setPreviewArea({130.f / 768, 0.25f, 508.f / 768, 0.5f});
    std::string error;
    if (!camera->start(error)) state.SkipWithError(error.c_str());
    return camera;
}

void BM_CameraDecodeOnly(benchmark::State& state) {
    auto camera = startedCamera(state);
    for (auto _ : state) {
        camera->step();
        benchmark::DoNotOptimize(camera->frame().rgba.data());
    }
}
BENCHMARK(BM_CameraDecodeOnly)->Unit(benchmark::kMillisecond);

// Arguments: the surface's width and height (a phone, a tablet).
void BM_CameraPreviewFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    host::HeadlessSurface surface;
    std::string error;
    if (!surface.create(w, h, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto camera = startedCamera(state);
    // The preview area in the window's own proportions.
    host::PreviewArea area = camera->previewArea();
    area.y = (h - w / 768.f * 1024) / 2 / h + 170 * (w / 768.f) / h;
    area.height = 690 * (w / 768.f) / h;
    camera->setPreviewArea(area);
    for (auto _ : state) {
        camera->step();
        camera->draw(0, w, h);
        glFinish();
    }
    state.counters["pixels"] = area.width * w * area.height * h;
}
BENCHMARK(BM_CameraPreviewFrame)->Args({1080, 1920})->Args({1536, 2048})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
