// The start of the app on the generated pack at a phone's size, without a
// Java host (its answers are handed to the app directly, in the frame they
// would come): the launch to the intro's first frame, in which the movie
// is asked for; the movie's end (as if skipped) to the first frame that
// shows the cover; and the host's permission reply to the first frame in
// which the main menu is on stage alone and takes touches. The 2 s the
// cover waits for the patch are simulated time, not measured: on a device
// the start to a touchable menu is the first, the movie's length, the
// second, 2 s and the third. Cold: every texture and file lookup dropped
// before each iteration, as at a first start; warm: kept from the last.
#include <benchmark/benchmark.h>

#include <memory>

#include "ColoringApp.h"
#include "Intro.h"
#include "MainMenu.h"
#include "UserDataManager.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

enum class Span { LaunchToFirstFrame, MovieEndToCover, ReplyToTouchableMenu };

void frame() { engine::Director::getInstance()->mainLoop(kFrame); }

Intro* runningIntro() { return dynamic_cast<Intro*>(engine::Director::getInstance()->getRunningScene()); }

void BM_IntroStart(benchmark::State& state, Span span, bool cold) {
    if (!testsupport::contentPackHas("res-low/intro/cover/en/cover_iphone5.png")) {
        state.SkipWithError("no content pack with the intro's covers");
        return;
    }
    const std::string missing = testsupport::startOnContentPack();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(1080, 1920);
        if (cold) {
            engine::TextureCache::getInstance()->removeAllTextures();
            engine::FileUtils::getInstance()->purgeCachedEntries();
        }
        auto app = std::make_unique<ColoringApp>();
        app->setEnvJson(R"({"cmsid":"coloring_google"})");
        UserDataManager::it()->setCurrentLanguageCode("en");
        if (span == Span::LaunchToFirstFrame) state.ResumeTiming();
        app->applicationDidFinishLaunching();
        frame();
        Intro* intro = runningIntro();
        if (!intro) {
            state.SkipWithError("the launch did not start with the intro");
            break;
        }
        if (span == Span::MovieEndToCover) state.ResumeTiming();
        if (span != Span::LaunchToFirstFrame) {
            intro->onMoviePlayerComplete();
            frame();
        }
        if (span == Span::MovieEndToCover) state.PauseTiming();
        if (span == Span::ReplyToTouchableMenu) {
            app->onQxPatcherPatchComplete();
            for (int i = 0; i < 130; ++i) frame();
            state.ResumeTiming();
            intro->onHostClientProxy_OnMessageFromHost("check_permission", "SUCCESS_ALL");
            int n = 0;
            // The fade's end: the menu runs alone, and one frame later its
            // enter steps have registered its touches.
            while (n < 120 && dynamic_cast<Intro*>(engine::Director::getInstance()->getRunningScene())) {
                frame();
                ++n;
            }
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            while (n < 120 && (!running || !running->getChildByTag(MainMenu::kLayerTag))) {
                frame();
                running = engine::Director::getInstance()->getRunningScene();
                ++n;
            }
            frame();
            frames += n + 1;
            state.PauseTiming();
        }
        if (span == Span::LaunchToFirstFrame) state.PauseTiming();
        engine::Director::resetForTesting();
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::TextureCache::getInstance()->processAsyncCompletions();
        app.reset();
        state.ResumeTiming();
    }
    if (span == Span::ReplyToTouchableMenu) state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    testsupport::AppEnvironment::stop();
}

BENCHMARK_CAPTURE(BM_IntroStart, LaunchToFirstFrameCold, Span::LaunchToFirstFrame, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IntroStart, LaunchToFirstFrameWarm, Span::LaunchToFirstFrame, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IntroStart, MovieEndToCoverCold, Span::MovieEndToCover, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IntroStart, MovieEndToCoverWarm, Span::MovieEndToCover, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IntroStart, ReplyToTouchableMenuCold, Span::ReplyToTouchableMenu, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_IntroStart, ReplyToTouchableMenuWarm, Span::ReplyToTouchableMenu, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
