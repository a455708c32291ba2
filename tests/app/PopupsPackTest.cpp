// The settings popup and the kids lock built from the generated content
// pack in English, Korean and Japanese: every picture they name exists there
// and the drawn popup shows its panel over the dimmed screen. With
// POPUPS_SCREENSHOT_DIR set, each drawing is also written there as a PNG to
// look at (the kids lock with two digits typed). Skipped when the pack is
// not built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "LumoUtil.h"
#include "Popups.h"
#include "UserDataManager.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/AppEnvironment.h"
#include "support/GLTest.h"
#include "support/ScreenPicture.h"
#include "unit/TempDir.h"

namespace {

constexpr int kW = 540, kH = 960;

class PopupsPack : public testsupport::GLTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("res-low/images/popup/kidslock");
        GLTest::SetUp();
        testsupport::AppEnvironment{{}, "", dir.path(), kW, kH}.start();
        testsupport::searchContentPack();
        LumoUtil::seedRandom(3);
    }
    void TearDown() override {
        if (IsSkipped()) return;
        testsupport::AppEnvironment::stop();
        UserDataManager::g_strSpecificLanguageCode.clear();
        GLTest::TearDown();
    }

    engine::testing::TempDir dir;
};

TEST_F(PopupsPack, SettingsAndKidsLockDrawInEveryTestedLanguage) {
    const char* const shotDir = std::getenv("POPUPS_SCREENSHOT_DIR");
    for (const char* language : {"en", "ko", "ja"}) {
        for (int kind : {Popups::kSettings, Popups::kKidsLock}) {
            SCOPED_TRACE(std::string(language) + " kind " + std::to_string(kind));
            UserDataManager::it()->setCurrentLanguageCode(language);
            auto scene = engine::Scene::create();
            // A light backdrop standing in for the scene beneath.
            scene->addChild(engine::LayerColor::create(engine::Color4B(250, 240, 200, 255)).get());
            engine::Director::getInstance()->runWithScene(scene.get());
            engine::Director::getInstance()->mainLoop(0.f);

            auto popup = Popups::create();
            ASSERT_TRUE(popup->initWithIndex(kind, 0.3f));
            scene->addChild(popup.get());
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            for (int i = 0; i < 40; ++i) engine::Director::getInstance()->mainLoop(1.f / 60);

            ASSERT_NE(popup->getPanel(), nullptr);
            ASSERT_NE(popup->getCloseButton(), nullptr);
            if (kind == Popups::kSettings) {
                EXPECT_EQ(popup->getMenu()->getChildrenCount(), 7u) << "2 toggles, 3 tracks, social, information";
            } else {
                EXPECT_EQ(popup->getMenu()->getChildrenCount(), 10u) << "the keypad";
                EXPECT_EQ(popup->getLockLine()->getChildrenCount(), 5u) << "three words, two separators";
                // Two digits typed, so the picture shows where typed digits go.
                for (int i = 0; i < 2; ++i) {
                    const int digit = popup->getExpectedDigits()[i];
                    for (const auto& key : popup->getMenu()->getChildren()) {
                        if (key->getTag() == digit) popup->kidsLockHandler(key.get());
                    }
                    EXPECT_NE(popup->getPanel()->getChildByTag(Popups::kTagTypedDigit + i), nullptr);
                }
            }

            auto image = testsupport::drawScreen(scene.get(), kW, kH);
            ASSERT_NE(image, nullptr);
            auto pixel = [&](int x, int yFromTop) {
                const uint8_t* p = image->data() + (static_cast<size_t>(yFromTop) * kW + x) * 4;
                return std::array<int, 3>{p[0], p[1], p[2]};
            };
            // The corner shows the backdrop dimmed by 30 %; the panel's
            // centre shows the panel, not the dimmed backdrop.
            const auto corner = pixel(2, 2);
            EXPECT_NEAR(corner[0], 250 * 0.7, 3);
            EXPECT_NEAR(corner[2], 200 * 0.7, 3);
            const engine::Vec2 centre = popup->getPanel()->getPosition();
            EXPECT_NE(pixel(static_cast<int>(centre.x), kH - 1 - static_cast<int>(centre.y)), corner);
            if (shotDir) {
                const std::string path = std::string(shotDir) + "/popup_" + std::to_string(kind) + "_" + language + ".png";
                EXPECT_TRUE(image->saveToFile(path, engine::Image::Format::PNG)) << path;
            }
            popup->removeFromParent();
        }
    }
}

}  // namespace
