// Scene tests of the main menu and the page list on the generated content
// pack: the pack's pictures and layout files, a writable folder of the
// test's own, recorded sounds, a real director stepped at 1/60 s and
// fingers through the host's touch entries. Skipped when the pack is not
// built.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "LocalUtil.h"
#include "LumoUtil.h"
#include "UserDataManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/WorkQueue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "support/AppEnvironment.h"
#include "support/GLTest.h"
#include "support/ScreenPicture.h"
#include "support/TouchDriver.h"
#include "unit/TempDir.h"

namespace menutest {

class MenuPackTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("res-low/images/mainmenu");
        GLTest::SetUp();
        recording = testsupport::AppEnvironment{{}, dir / "data/", dir.path()}.start();
        testsupport::searchContentPack();
        UserDataManager::it()->setCurrentLanguageCode("en");
        UserDataManager::it()->setListOffset(engine::Vec2());
        LumoUtil::seedRandom(5);
        setWindow(1080, 1920);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        scene = nullptr;
        engine::Director::resetForTesting();
        // Loads still queued hold their layers; let them land first.
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::TextureCache::getInstance()->processAsyncCompletions();
        testsupport::AppEnvironment::stop();
        LocalUtil::shareInstance()->resetForTesting();
        LocalUtil::shareInstance()->setAppCMSId("");
        UserDataManager::g_strSpecificLanguageCode.clear();
        UserDataManager::it()->setListOffset(engine::Vec2());
        GLTest::TearDown();
    }

    void setWindow(float w, float h) {
        width = w;
        height = h;
        engine::Director::getInstance()->setFrameSize(w, h);
        fingers = std::make_unique<testsupport::TouchDriver>(h);
    }
    void run(engine::Scene* s) {
        scene = s;
        engine::Director::getInstance()->runWithScene(s);
        engine::Director::getInstance()->mainLoop(0.f);
    }
    void frames(int n) const { fingers->frames(n); }
    void seconds(float s) const { fingers->frames(static_cast<int>(s * 60.f + 0.5f)); }
    // Frames until every queued texture load has been delivered.
    void settleLoads() const {
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        // The colouring scene's own loaders (a saved page resuming).
        engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
        frames(1);
    }
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& call : recording->calls()) {
            if (call.rfind("play ", 0) != 0) continue;
            // The pack may hold the effect as MP3 or as its OGG twin.
            if (call.find("/" + name + ".mp3") != std::string::npos || call.find("/" + name + ".ogg") != std::string::npos) ++n;
        }
        return n;
    }
    // The running scene drawn into a PNG at the window's size.
    void screenshot(const std::string& path) const {
        auto picture = testsupport::drawScreen(scene.get(), static_cast<int>(width), static_cast<int>(height));
        if (picture) picture->saveToFile(path, engine::Image::Format::PNG);
    }

    engine::testing::TempDir dir;
    engine::RecordingAudioBackend* recording = nullptr;
    engine::RefPtr<engine::Scene> scene;
    std::unique_ptr<testsupport::TouchDriver> fingers;
    float width = 0, height = 0;
};

}  // namespace menutest
