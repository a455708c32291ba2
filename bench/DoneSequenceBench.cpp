// Finishing and leaving a page on the generated pack at a phone's size,
// driven by a finger: the done press to the first frame of the celebration
// (frames at the fixed 1/60 s step, and the GL thread's CPU time in the
// frame that saves the page, draws the album copy and builds the screen),
// and the list button to the first frame in which the category's list
// answers touches (the GL thread's CPU time in the frame that saves the
// page, and frames). Skipped without the pack.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>

#include "DoneSequence.h"
#include "DrawScene.h"
#include "FileUtil.h"
#include "MainMenu.h"
#include "UserDataManager.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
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

void step() { engine::Director::getInstance()->mainLoop(kFrame); }

void settle() {
    for (int i = 0; i < 3; ++i) {
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
        step();
    }
}

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Page 2:0 opened and coloured with one stroke; null (the state skipped)
// without the pack or a GL context.
DrawScene* openColouredPage(benchmark::State& state, engine::RefPtr<engine::Scene>& scene) {
    if (!testsupport::contentPackHas("res-low/images/done")) {
        state.SkipWithError("no content pack with celebration pictures");
        return nullptr;
    }
    const std::string missing = testsupport::startOnContentPack();
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    UserDataManager::it()->setCurrentLanguageCode("en");
    UserDataManager::it()->setOpenShareAnimationInfo();
    scene = DrawScene::scene(2, 0, "");
    if (!scene) {
        state.SkipWithError("the page did not open");
        return nullptr;
    }
    engine::Director::getInstance()->runWithScene(scene.get());
    settle();
    auto* layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
    const engine::Size page = layer->getPageSize();
    const engine::Vec2 a = layer->getCanvas()->convertToWorldSpace(engine::Vec2(page.width * 0.2f, page.height * 0.5f));
    const engine::Vec2 b = layer->getCanvas()->convertToWorldSpace(engine::Vec2(page.width * 0.8f, page.height * 0.5f));
    testsupport::TouchDriver().drag(a.x, a.y, b.x, b.y, 10);
    settle();
    return layer;
}

void tearDown(engine::RefPtr<engine::Scene>& scene) {
    scene = nullptr;
    engine::Director::resetForTesting();
    engine::TextureCache::getInstance()->waitForAsyncIdle();
    engine::TextureCache::getInstance()->processAsyncCompletions();
    // The page saved by finishing or leaving would open with its resume
    // (the loading popup up) in the benchmarks that run after this one.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& name : {FileUtil::lastPaintName(2, 0), FileUtil::lastStickerName(2, 0),
                                    FileUtil::thumbName(2, 0), FileUtil::albumName()}) {
        const std::string path = FileUtil::writablePath(name);
        if (files->isFileExist(path)) files->removeFile(path);
    }
    testsupport::AppEnvironment::stop();
}

engine::Node* topButton(DrawScene* layer, int tag) {
    return layer->getUILayer()->getChildByTag(DrawScene::kTopMenuTag)->getChildByTag(tag);
}

// Each iteration: the done button touched, frames until the celebration's
// first frame has been drawn; then back to colouring (not timed). The
// frame that finishes (saves, album copy, celebration built) is the
// longest one; its CPU time is reported apart.
void BM_DonePressToFirstCelebrationFrame(benchmark::State& state) {
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = openColouredPage(state, scene);
    if (!layer) {
        tearDown(scene);
        return;
    }
    testsupport::TouchDriver events = testsupport::TouchDriver().eventsOnly();
    double frames = 0, finishCpu = 0;
    for (auto _ : state) {
        events.tap(centreOf(topButton(layer, DrawScene::kDoneButtonTag)));
        int n = 0;
        double longest = 0;
        while (!layer->doneSequence().getCelebrationLayer() && n < 120) {
            const double before = threadCpuSeconds();
            step();
            longest = std::max(longest, threadCpuSeconds() - before);
            ++n;
        }
        frames += n;
        finishCpu += longest;
        state.PauseTiming();
        for (int i = 0; i < 20; ++i) step();
        layer->onClickDoneUI_DrawSceneBtn();
        settle();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames_to_celebration"] = frames / runs;
    state.counters["finish_frame_cpu_ms"] = finishCpu * 1000.0 / runs;
    tearDown(scene);
}
BENCHMARK(BM_DonePressToFirstCelebrationFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

bool listTouchable(MainMenu* menu) {
    engine::TableView* table = menu && menu->getList() ? menu->getList()->getTable() : nullptr;
    return table && table->isTouchEnabled() && menu->getList()->isTouchable() && !menu->getList()->isFading();
}

// Each iteration: a coloured page (not timed), the list button touched,
// frames until the category's list answers touches. The frame that leaves
// (the page's files written, the list built) is reported apart.
void BM_LeavePageToTouchableList(benchmark::State& state) {
    double frames = 0, leaveCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Scene> scene;
        DrawScene* layer = openColouredPage(state, scene);
        if (!layer) {
            tearDown(scene);
            return;
        }
        testsupport::TouchDriver events = testsupport::TouchDriver().eventsOnly();
        state.ResumeTiming();
        events.tap(centreOf(topButton(layer, DrawScene::kListButtonTag)));
        int n = 0;
        double longest = 0;
        MainMenu* menu = nullptr;
        while (!listTouchable(menu) && n < 300) {
            const double before = threadCpuSeconds();
            step();
            longest = std::max(longest, threadCpuSeconds() - before);
            ++n;
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            menu = running ? dynamic_cast<MainMenu*>(running->getChildByTag(MainMenu::kLayerTag)) : nullptr;
        }
        frames += n;
        leaveCpu += longest;
        state.PauseTiming();
        tearDown(scene);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames_to_touchable_list"] = frames / runs;
    state.counters["leave_frame_cpu_ms"] = leaveCpu * 1000.0 / runs;
}
BENCHMARK(BM_LeavePageToTouchableList)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
