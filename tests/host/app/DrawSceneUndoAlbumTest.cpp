// The finished picture going to the photo album, against the recording Java
// doubles: the canvas is written at page size, the host is asked for
// storage, and once it grants it (in a later frame) the copy is registered
// under the album's name with the success toast, and the path the host
// reports is kept. A refusal, or an answer after the scene is gone,
// registers nothing.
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
#include "engine/platform/PermissionService.h"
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

const char kRequestPrefix[] = "HostClientProxy.requestPermission(";

int countStarting(const std::string& prefix) {
    const auto calls = hosttest::recordedCalls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

// The id of the one storage request the host was asked, after checking what
// it was asked; 0 when there is none.
int storageRequestId() {
    for (const std::string& c : hosttest::recordedCalls()) {
        if (c.rfind(kRequestPrefix, 0) != 0) continue;
        const std::string rest = c.substr(sizeof(kRequestPrefix) - 1);
        const size_t comma = rest.find(", ");
        EXPECT_EQ(rest.substr(comma), ", 3, android.permission.WRITE_EXTERNAL_STORAGE, , )");
        return std::stoi(rest.substr(0, comma));
    }
    return 0;
}

// The host's answer, as its native method delivers it, then the next frame.
void hostAnswers(int id, bool granted) {
    hosttest::callStatic("org/coloringapp/host/appkit/HostClientProxy", "nativeOnRequestPermissionResult", "(IZZ)V",
                         id, static_cast<jboolean>(granted), static_cast<jboolean>(!granted));
    engine::PermissionService::getInstance()->deliverAnswers();
}

TEST_F(AppHostAlbum, TheFinishedPictureIsRegisteredWithTheToastOnceStorageIsGranted) {
    hosttest::answer("HostClientProxy.requestPermission", "true");
    ASSERT_TRUE(layer->saveToPhotoAlbum());
    const std::string path = dir / "data/savetocamerarollfile.png";
    engine::Image copy;
    ASSERT_TRUE(copy.initWithFile(path));
    EXPECT_EQ(copy.width(), static_cast<int>(layer->getPageSize().width));
    EXPECT_EQ(copy.height(), static_cast<int>(layer->getPageSize().height));

    // Asked, not yet answered: nothing is registered.
    const int id = storageRequestId();
    ASSERT_NE(id, 0);
    engine::PermissionService::getInstance()->deliverAnswers();
    EXPECT_EQ(countStarting("CameraProxy."), 0);
    EXPECT_FALSE(layer->isSavedToAlbum());

    hostAnswers(id, true);
    const auto calls = hosttest::recordedCalls();
    const std::string reg = "CameraProxy.registerToPhotoAlbum(" + path + ", Tintwick)";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), reg), 1);
    EXPECT_EQ(countStarting("HostClientProxy.onMessageFromClient(toast,"), 1);
    EXPECT_TRUE(layer->isSavedToAlbum());
    EXPECT_EQ(layer->undoStore().albumFilePath(), path);

    layer->onCameraProxyRegisterPhotoAlbumComplete("/pictures/Tintwick/1.png", 1);
    EXPECT_EQ(layer->undoStore().albumFilePath(), "/pictures/Tintwick/1.png");
}

TEST_F(AppHostAlbum, ARefusalOrAnAnswerAfterTheSceneIsGoneRegistersNothing) {
    hosttest::answer("HostClientProxy.requestPermission", "true");
    ASSERT_TRUE(layer->saveToPhotoAlbum());
    hostAnswers(storageRequestId(), false);
    EXPECT_FALSE(layer->isSavedToAlbum());
    EXPECT_EQ(countStarting("CameraProxy."), 0);

    hosttest::resetRecorder();
    hosttest::answer("HostClientProxy.requestPermission", "true");
    ASSERT_TRUE(layer->saveToPhotoAlbum());
    const int id = storageRequestId();
    ASSERT_NE(id, 0);
    layer = nullptr;
    scene = nullptr;  // the scene is destroyed before the host answers
    EXPECT_FALSE(engine::PermissionService::getInstance()->isPending(id));
    hostAnswers(id, true);
    EXPECT_EQ(countStarting("CameraProxy."), 0);

    // A host that cannot be asked counts as a refusal too.
    hosttest::resetRecorder();
    scene = DrawScene::scene(2, 0, "");
    ASSERT_NE(scene, nullptr);
    layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
    ASSERT_TRUE(layer->saveToPhotoAlbum());
    engine::PermissionService::getInstance()->deliverAnswers();
    EXPECT_FALSE(layer->isSavedToAlbum());
    EXPECT_EQ(countStarting("CameraProxy."), 0);
    EXPECT_EQ(countStarting("HostClientProxy.onMessageFromClient(toast,"), 0);
}

}  // namespace
