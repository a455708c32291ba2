// The main menu's budgets on the generated pack at a phone's size: a
// category opened by a finger, from the touch to the first frame in which
// its list is built and touchable (frames at the fixed 1/60 s step, and the
// GL thread's CPU time per frame while the zoom runs), and the longest list
// scrolled from its top to its end one frame at a time. Skipped without
// the pack.
#include <benchmark/benchmark.h>
#include <time.h>

#include "MainMenu.h"
#include "UserDataManager.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/TouchDriver.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// A fresh main menu at 1080 x 1920; null (the state skipped) without the
// pack or a GL context.
MainMenu* openMenu(benchmark::State& state, engine::RefPtr<engine::Scene>& scene) {
    if (!testsupport::contentPackHas("res-low/images/mainmenu")) {
        state.SkipWithError("no content pack with menu pictures");
        return nullptr;
    }
    const std::string missing = testsupport::startOnContentPack();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    UserDataManager::it()->setCurrentLanguageCode("en");
    UserDataManager::it()->setOpenCameraAnimationInfo();
    scene = MainMenu::scene(0, true);
    if (!scene) {
        state.SkipWithError("the main menu did not open");
        return nullptr;
    }
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(0.f);
    return static_cast<MainMenu*>(scene->getChildByTag(MainMenu::kLayerTag));
}

void tearDown(engine::RefPtr<engine::Scene>& scene) {
    scene = nullptr;
    engine::Director::resetForTesting();
    engine::TextureCache::getInstance()->waitForAsyncIdle();
    engine::TextureCache::getInstance()->processAsyncCompletions();
    testsupport::AppEnvironment::stop();
}

bool listReady(MainMenu* menu) {
    engine::TableView* table = menu->getList()->getTable();
    return table && table->isTouchEnabled() && menu->getList()->isTouchable() && !menu->getList()->isFading();
}

// Each iteration: a finger on category 3 (20 pages), frames until the list
// answers touches, then the home button and frames until the menu is back
// (not timed). Counters: frames from the touch to the touchable list, and
// CPU milliseconds per frame until the zoom effect ends.
void BM_CategoryOpenToTouchableList(benchmark::State& state) {
    engine::RefPtr<engine::Scene> scene;
    MainMenu* menu = openMenu(state, scene);
    if (!menu) {
        tearDown(scene);
        return;
    }
    testsupport::TouchDriver fingers;
    testsupport::TouchDriver events = fingers.eventsOnly();
    double frames = 0, zoomFrames = 0, zoomCpu = 0;
    for (auto _ : state) {
        engine::Sprite* picture = menu->getCategoryPicture(3);
        const engine::Vec2 at = picture->getParent()->convertToWorldSpace(picture->getPosition());
        events.tap(at);
        int n = 0;
        bool zooming = true;
        while (!listReady(menu) && n < 600) {
            const double before = threadCpuSeconds();
            engine::Director::getInstance()->mainLoop(kFrame);
            if (zooming) {
                zoomCpu += threadCpuSeconds() - before;
                ++zoomFrames;
                zooming = menu->getZoomPicture() != nullptr;
            }
            ++n;
        }
        frames += n;
        state.PauseTiming();
        menu->getList()->onClickHomeBtn();
        for (int i = 0; i < 80; ++i) engine::Director::getInstance()->mainLoop(kFrame);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames_to_touchable"] = frames / runs;
    state.counters["zoom_cpu_ms_per_frame"] = zoomFrames > 0 ? zoomCpu * 1000.0 / zoomFrames : 0.0;
    tearDown(scene);
}
BENCHMARK(BM_CategoryOpenToTouchableList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Category 2's list (26 pages, the longest) from its top to its end at 40
// design units a frame; every iteration is the whole way.
void BM_ListScrolledEndToEnd(benchmark::State& state) {
    engine::RefPtr<engine::Scene> scene;
    MainMenu* menu = openMenu(state, scene);
    if (!menu) {
        tearDown(scene);
        return;
    }
    testsupport::TouchDriver fingers;
    engine::Sprite* picture = menu->getCategoryPicture(2);
    fingers.tap(picture->getParent()->convertToWorldSpace(picture->getPosition()));
    for (int i = 0; i < 600 && !listReady(menu); ++i) {
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    engine::TableView* table = menu->getList()->getTable();
    if (!table) {
        state.SkipWithError("the list did not open");
        tearDown(scene);
        return;
    }
    const float top = table->minContainerOffset().y;
    int64_t frames = 0;
    for (auto _ : state) {
        for (float y = top; y <= 0.f; y += 40.f) {
            table->setContentOffset(engine::Vec2(0, y));
            engine::Director::getInstance()->mainLoop(kFrame);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_pass"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    tearDown(scene);
}
BENCHMARK(BM_ListScrolledEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
