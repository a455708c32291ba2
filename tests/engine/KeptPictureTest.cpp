// A node that keeps a picture of what lies below its live children: which
// changes keep the picture, which make it again, and that a frame shown from
// it is the frame drawing would give, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/ScreenChanges.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/KeptPicture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GLTest.h"
#include "support/ScreenPicture.h"
#include "support/WindowTarget.h"

using namespace engine;

namespace {

constexpr int kW = 96, kH = 64;

RefPtr<Texture2D> picture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    Image image;
    EXPECT_TRUE(image.initWithRawData(8, 8, rgba.data(), false));
    return Texture2D::createWithImage(image);
}

class KeptPictureTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        d = Director::getInstance();
        d->setFrameSize(kW, kH);
        window = std::make_unique<testsupport::WindowTarget>(kW, kH);
        ASSERT_TRUE(window->complete());
        scene = Scene::create();
        owner = Node::create();
        owner->setKeepsPictureBelowLive(true);
        owner->setPosition(3, 2);
        // Half-transparent layers, so blending order shows in the pixels.
        ground = LayerColor::create(Color4B(40, 90, 160, 255), kW, kH);
        below = Sprite::createWithTexture(picture(200, 30, 30, 140).get());
        below->setScale(3.3f);
        below->setPosition(30, 20);
        live = Sprite::createWithTexture(picture(20, 220, 40, 120).get());
        live->setScale(2.f);
        live->setPosition(40, 30);
        live->setDrawnLive(true);
        ticker = Sprite::createWithTexture(picture(250, 250, 20, 255).get());
        ticker->setDrawnLive(true);
        owner->addChild(ground.get());
        owner->addChild(below.get());
        owner->addChild(live.get());
        owner->addChild(ticker.get());
        scene->addChild(owner.get());
        d->runWithScene(scene.get());
        d->mainLoop(1.f / 60);
        // Only a live child moves: the picture is made.
        ticker->setPositionX(1);
        d->mainLoop(1.f / 60);
        ASSERT_EQ(kept().picturesMade(), 1u);
    }
    void TearDown() override {
        scene = nullptr;
        Director::resetForTesting();
        window.reset();
        GLTest::TearDown();
    }
    const KeptPicture& kept() const { return *owner->getKeptPicture(); }
    // Pixels of the window that differ from the scene drawn afresh.
    size_t differing() const {
        // Drawn for the comparison only: it changes nothing on the stage.
        ScreenChanges::setDrawing(true);
        auto fresh = testsupport::drawScreen(scene.get(), kW, kH);
        ScreenChanges::setDrawing(false);
        EXPECT_NE(fresh, nullptr);
        if (!fresh) return 0;
        const std::vector<uint8_t> shown = window->readTopDown();
        size_t n = 0;
        for (size_t i = 0; i < shown.size(); i += 4) n += std::memcmp(&shown[i], fresh->data() + i, 4) != 0;
        return n;
    }

    Director* d = nullptr;
    std::unique_ptr<testsupport::WindowTarget> window;
    RefPtr<Scene> scene;
    RefPtr<Node> owner;
    RefPtr<LayerColor> ground;
    RefPtr<Sprite> below, live, ticker;
};

}  // namespace

TEST_F(KeptPictureTest, OnlyChangesBelowTheLiveChildrenMakeThePictureAgain) {
    float x = 1;
    // Each case changes something, then steps three frames in which a live
    // child moves: the first frame after a change below draws that part,
    // the next keeps it as the picture, the last shows the picture.
    const struct {
        const char* what;
        std::function<void()> change;
        unsigned long made, shown;  // over the three frames
    } cases[] = {
        {"the live child moving alone", [] {}, 0, 3},
        {"the part below moving", [&] { below->setPosition(below->getPosition() + Vec2(5, 1)); }, 1, 2},
        {"new pixels in a picture below", [&] {
             std::vector<uint8_t> raw(8 * 8 * 4, 90);
             below->getTexture()->initWithPixels(8, 8, raw.data());
         }, 1, 2},
        {"a child added after the live one", [&] {
             auto more = Sprite::createWithTexture(below->getTexture());
             more->setPosition(10, 10);
             owner->addChild(more.get());
         }, 1, 2},
        {"the live child hidden", [&] { live->setVisible(false); }, 0, 3},
        {"and shown again", [&] { live->setVisible(true); }, 0, 3},
        {"a child below turned live", [&] { below->setDrawnLive(true); }, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const unsigned long made = kept().picturesMade(), shown = kept().shownFromPicture();
        for (int i = 0; i < 3; ++i) {
            ticker->setPositionX(x += 1);
            d->mainLoop(1.f / 60);
            EXPECT_TRUE(d->drewLastFrame());
            EXPECT_EQ(differing(), 0u) << "frame " << i;
        }
        EXPECT_EQ(kept().picturesMade() - made, c.made);
        EXPECT_EQ(kept().shownFromPicture() - shown, c.shown);
    }
}

TEST_F(KeptPictureTest, APictureOfTheSceneDrawnElsewhereDrawsItsChildren) {
    ticker->setPositionX(2);
    d->mainLoop(1.f / 60);
    ASSERT_GT(kept().shownFromPicture(), 0u);
    const unsigned long shown = kept().shownFromPicture();
    // Into a target of another size: the window's picture would not fit.
    auto small = testsupport::drawScreen(scene.get(), kW / 2, kH / 2);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(kept().shownFromPicture(), shown);
}

// A change below that says where it lies (a stroke's stamps) keeps the
// picture and draws only those pixels of it again; one that says nothing,
// or comes with such a change, makes the whole picture again.
TEST_F(KeptPictureTest, AChangeThatSaysWhereItLiesIsDrawnAgainThereOnly) {
    float x = 1;
    auto frame = [&] {
        ticker->setPositionX(x += 1);
        d->mainLoop(1.f / 60);
    };
    auto recolour = [&](uint8_t g) { below->setColor(Color3B(255, g, 255)); };
    auto around = [&](const Node& n) { return KeptPicture::windowPixelsOf(n, Rect(Vec2(), n.getContentSize())); };
    frame();
    const struct {
        const char* what;
        std::function<void()> change;
        unsigned long made, parts;
        bool exact;
    } cases[] = {
        {"the part below recoloured, its place told", [&] {
             ScreenChanges::Held held;
             recolour(120);
             held.within(around(*below));
         }, 0, 1, true},
        {"twice, its place told each time", [&] {
             for (uint8_t g : {60, 200}) {
                 ScreenChanges::Held held;
                 recolour(g);
                 held.within(around(*below));
             }
         }, 0, 1, true},
        {"told a place it does not cover: the rest stays as it was", [&] {
             ScreenChanges::Held held;
             recolour(10);
             held.within(Rect(0, 0, 4, 4));
         }, 0, 1, false},
        {"a change anywhere puts it right", [&] { recolour(30); }, 1, 0, true},
        {"a told place with a change anywhere", [&] {
             {
                 ScreenChanges::Held held;
                 recolour(90);
                 held.within(around(*below));
             }
             ground->setColor(Color3B(40, 100, 170));
         }, 1, 0, true},
        // Without the opaque ground, what is drawn again starts from the
        // clear colour, as the whole picture did.
        {"the ground taken away", [&] { ground->setVisible(false); }, 1, 0, true},
        {"then the part below recoloured, its place told", [&] {
             ScreenChanges::Held held;
             recolour(160);
             held.within(around(*below));
         }, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame();  // the picture is up to date
        const unsigned long made = kept().picturesMade(), parts = kept().partRedraws();
        c.change();
        // The first frame after a change anywhere draws; the second keeps.
        frame();
        frame();
        EXPECT_EQ(kept().picturesMade() - made, c.made);
        EXPECT_EQ(kept().partRedraws() - parts, c.parts);
        EXPECT_EQ(differing() == 0, c.exact);
    }
}
