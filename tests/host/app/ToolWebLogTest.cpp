// The tool bar's web-log events against the recording Java doubles: the
// strip's first appearance reports the crayon, every tool button its own
// tool, and a button under a popup reports nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DrawScene.h"
#include "ToolType.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessGL.h"
#include "support/JvmFixture.h"

namespace {

using Calls = std::vector<std::string>;

// The web-log calls only, in order.
Calls webLog() {
    Calls out;
    for (const std::string& c : hosttest::recordedCalls()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; calls to other recorded classes are dropped.
        if (c.rfind("QxGameWebLog.", 0) == 0) out.push_back(c);
    }
    return out;
}

class AppHostTools : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
        // The recording back end and the reset director come before the scene, so the page is
        // built on fresh state with its frame size already set.
        engine::AudioEngine::resetWithBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(1080, 1920);
        // Cleared just before the scene is made, so the recorder holds what building this page
        // reported.
        hosttest::resetRecorder();
        scene = DrawScene::scene(2, 0, "");
        ASSERT_NE(scene, nullptr);
        // A borrowed pointer: the scene owns the layer, so it is valid while `scene` holds its
        // reference.
        layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
    }
    void TearDown() override {
        // The scene is let go before the director, the textures and the audio engine it was built
        // on.
        scene = nullptr;
        engine::Director::resetForTesting();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::destroyInstance();
    }
    // The handler takes the tool from the sender's tag, so a bare node can stand for the button.
    void press(int tool) {
        auto button = engine::Node::create();
        button->setTag(tool);
        layer->tab1Handler(button.get());
    }

    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = nullptr;
};

TEST_F(AppHostTools, ANewPageReportsTheCrayonOnce) {
    const Calls calls = webLog();
    const Calls crayon = {"QxGameWebLog.addLogArgs(ToolType, crayon)", "QxGameWebLog.sendLog(selectTool)"};
    // The search wants the two calls side by side in this order; the count below rules out a
    // second report.
    EXPECT_EQ(std::search(calls.begin(), calls.end(), crayon.begin(), crayon.end()) != calls.end(), true);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "QxGameWebLog.sendLog(selectTool)"), 1);
}

TEST_F(AppHostTools, EachToolButtonReportsItsTool) {
    for (int tool = TOOL_CRAYON; tool <= TOOL_STICKER; ++tool) {
        SCOPED_TRACE(tool);
        hosttest::resetRecorder();
        press(tool);
        const Calls want = {std::string("QxGameWebLog.addLogArgs(ToolType, ") + tooltype::name(tool) + ")",
                            "QxGameWebLog.sendLog(selectTool)"};
        EXPECT_EQ(webLog(), want);
    }
}

TEST_F(AppHostTools, AButtonUnderAPopupReportsNothing) {
    auto popup = engine::Node::create();
    layer->setModalPopup(popup.get());
    hosttest::resetRecorder();
    press(TOOL_BRUSH);
    EXPECT_TRUE(webLog().empty());
    EXPECT_EQ(layer->getListType(), TOOL_CRAYON);
    // The popup is a local node, so the layer is told to forget it before it is released.
    layer->setModalPopup(nullptr);
}

}  // namespace
