// The finished picture going to the photo album, against the recording Java
// doubles: the canvas is written at page size, registered under the album's
// name with the success toast, and the path the host reports is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DrawScene.h"
#include "FileUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessGL.h"
#include "support/JvmFixture.h"
#include "unit/TempDir.h"

namespace {

class AppHostAlbum : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
        engine::FileUtils::getInstance()->setWritablePath(dir / "data");
        engine::AudioEngine::resetWithBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(1080, 1920);
        scene = DrawScene::scene(2, 0, "");
        ASSERT_NE(scene, nullptr);
        layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
        hosttest::resetRecorder();
    }
    void TearDown() override {
        scene = nullptr;
        engine::Director::resetForTesting();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
    }

    engine::testing::TempDir dir;
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = nullptr;
};

TEST_F(AppHostAlbum, TheFinishedPictureIsRegisteredWithTheToastAndTheReportedPathKept) {
    ASSERT_TRUE(layer->saveToPhotoAlbum());
    const std::string path = dir / "data/savetocamerarollfile.png";
    engine::Image copy;
    ASSERT_TRUE(copy.initWithFile(path));
    EXPECT_EQ(copy.width(), static_cast<int>(layer->getPageSize().width));
    EXPECT_EQ(copy.height(), static_cast<int>(layer->getPageSize().height));

    const auto& calls = hosttest::recordedCalls();
    const std::string reg = "CameraProxy.registerToPhotoAlbum(" + path + ", Tintwick)";
    EXPECT_NE(std::find(calls.begin(), calls.end(), reg), calls.end());
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.rfind("HostClientProxy.onMessageFromClient(toast,", 0) == 0; }),
              calls.end());
    EXPECT_TRUE(layer->isSavedToAlbum());
    EXPECT_EQ(layer->undoStore().albumFilePath(), path);

    layer->onCameraProxyRegisterPhotoAlbumComplete("/pictures/Tintwick/1.png", 1);
    EXPECT_EQ(layer->undoStore().albumFilePath(), "/pictures/Tintwick/1.png");
}

TEST_F(AppHostAlbum, ARefusedPermissionRegistersNothing) {
    layer->onRequestPermissionResult(false);
    EXPECT_FALSE(layer->isSavedToAlbum());
    const auto& calls = hosttest::recordedCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& c) { return c.rfind("CameraProxy.", 0) == 0; }),
              0);
}

}  // namespace
