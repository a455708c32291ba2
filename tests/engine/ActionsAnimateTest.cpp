// Frame animation on a sprite: which picture shows when, the original picture
// coming back at the end or on an early stop, and the camera icon's cycle
// (an animation beside a longer delay, for ever).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

RefPtr<Texture2D> solid(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    Image img;
    EXPECT_TRUE(img.initWithRawData(width, height, rgba.data(), false));
    return Texture2D::createWithImage(img);
}

class ActionsAnimateTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        root_ = Node::create();
        root_->onEnter();
        // Four frames: cells of one strip, and a separate picture to start on.
        strip_ = solid(40, 10);
        for (int i = 0; i < 4; ++i) frames_.push_back(SpriteFrame::create(strip_.get(), Rect(i * 10.f, 0, 10, 10)));
        sprite_ = Sprite::createWithTexture(solid(8, 8).get());
        root_->addChild(sprite_);
        original_ = sprite_->getDisplayFrame();
    }
    void TearDown() override {
        root_->onExit();
        root_->cleanup();
        sprite_.reset();
        root_.reset();
        Director::resetForTesting();
        GLTest::TearDown();
    }
    static void step(int n, float dt) {
        for (int i = 0; i < n; ++i) Director::getInstance()->getScheduler()->update(dt);
    }
    // Which of the four frames shows (-1: none of them).
    int shown() const {
        for (size_t i = 0; i < frames_.size(); ++i)
            if (sprite_->isFrameDisplayed(frames_[i].get())) return static_cast<int>(i);
        return -1;
    }

    RefPtr<Node> root_;
    RefPtr<Texture2D> strip_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<Sprite> sprite_;
    RefPtr<SpriteFrame> original_;
};

}  // namespace

TEST_F(ActionsAnimateTest, ShowsEachFrameForItsTimeThenTheLastOrTheOriginal) {
    struct Case {
        bool restore;
        std::vector<int> expected;  // after each 0.05 s frame; -1 is the original picture
    } const cases[] = {
        {false, {0, 1, 1, 2, 2, 3, 3, 3, 3}},
        {true, {0, 1, 1, 2, 2, 3, 3, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restore ? "restoring" : "keeping the last frame");
        sprite_->setDisplayFrame(original_.get());
        // 0.1 s per frame, 0.4 s in all, stepped at 0.05 s.
        sprite_->runAction(Animate::create(Animation::create(frames_, 0.1f, c.restore)));
        std::vector<int> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            step(1, 0.05f);
            seen.push_back(shown());
        }
        // The first step lands at 0.05 s (frame 0); frame boundaries at 0.1,
        // 0.2, 0.3; the end at 0.4 s.
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
        if (c.restore) {
            EXPECT_TRUE(sprite_->isFrameDisplayed(original_.get()));
        }
        EXPECT_EQ(sprite_->getContentSize(), c.restore ? Size(8, 8) : Size(10, 10));
    }
}

TEST_F(ActionsAnimateTest, StoppingEarlyBringsTheOriginalBackWhenAsked) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        sprite_->setDisplayFrame(original_.get());
        sprite_->runAction(Animate::create(Animation::create(frames_, 0.1f, restore)));
        step(2, 0.075f);
        EXPECT_EQ(shown(), 1);
        sprite_->stopAllActions();
        EXPECT_EQ(shown(), restore ? -1 : 1);
    }
}

TEST_F(ActionsAnimateTest, CameraCycleRestoresTheFirstFrameLongBeforeTheRoundEnds) {
    // Seventeen frames at 0.04167 s beside a 4 s delay, for ever: the picture
    // animates for about 0.71 s, rests on the first frame, and starts again
    // every 4 s.
    std::vector<RefPtr<SpriteFrame>> camera;
    for (int i = 0; i < 17; ++i) camera.push_back(SpriteFrame::create(strip_.get(), Rect((i % 4) * 10.f, 0, 10, 10)));
    sprite_->setDisplayFrame(camera[0].get());
    auto firstFrame = sprite_->getDisplayFrame();
    sprite_->runAction(RepeatForever::create(
        Spawn::create({Animate::create(Animation::create(camera, 0.04167f, true)), DelayTime::create(4.f)})));
    const float dt = 1.f / 60.f;
    int changes = 0;
    bool wasFirst = true;
    for (int frame = 1; frame <= 60 * 12; ++frame) {
        step(1, dt);
        bool first = sprite_->isFrameDisplayed(firstFrame.get());
        if (first != wasFirst) ++changes;
        wasFirst = first;
        float t = std::fmod(frame * dt, 4.f);
        if (t > 0.75f && t < 3.95f) {
            ASSERT_TRUE(first) << "frame " << frame;
        }
    }
    EXPECT_GT(changes, 6);  // three rounds, each leaving the first frame and coming back
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsAnimateTest, MissingPicturesAndNonSpritesAreHarmless) {
    ScopedLogCapture log;
    auto animation = Animation::create({frames_[0], nullptr, frames_[1]}, 0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    auto plain = Node::create();
    root_->addChild(plain);
    plain->runAction(Animate::create(animation));
    EXPECT_TRUE(log.contains("not a sprite"));
    step(3, 0.1f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
