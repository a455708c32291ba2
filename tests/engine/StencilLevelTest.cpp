// Nested stencil levels on a frame-buffer texture: each level shows its
// content only inside every open level's shape, eight nest and a ninth is
// refused, and closing a level (or leaving an off-screen scope) puts back the
// exact state that was found.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/StencilLevel.h"
#include "support/DrawHelpers.h"
#include "support/GLTest.h"
#include "support/StencilSetup.h"

using namespace engine;
using testsupport::makeQuad;

namespace {

// Draws coloured quads through nested stencil levels into tiny textures, then checks the pixels
// read back as text or the captured GL stencil state. A level that holds content goes through a
// fixed order: begin(), draw the shape, beforeChildren(), draw the content, then end() or the
// destructor. The current layer is static state shared by the levels, so SetUp resets it and
// TearDown expects -1, which fails a test that leaves a level open.
class StencilLevelTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        StencilLevel::resetLayers();
    }
    void TearDown() override {
        EXPECT_EQ(StencilLevel::currentLayer(), -1);
        GLTest::TearDown();
    }
    static void fill(float x0, float x1, Color4B color) {
        QuadBatch batch;
        batch.add(makeQuad(x0, 0, x1, 1, color));
        batch.draw(nullptr, ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR), BlendFunc::DISABLE,
                   MatrixStack::mvp());
    }
    // Red is tested before green, so a pixel with both at 255 reads as 'r'. Content is drawn red
    // and shapes green, so a 'g' in the result means a shape reached the colour buffer.
    static std::string row(FrameBufferTexture* target) {
        const std::vector<uint8_t> px = target->readPixels();
        std::string out;
        for (size_t i = 0; i < px.size(); i += 4) out += px[i] == 255 ? 'r' : px[i + 1] == 255 ? 'g' : '.';
        return out;
    }
};

TEST_F(StencilLevelTest, ContentShowsOnlyInsideEveryOpenLevelAndShapesNeverReachTheColour) {
    auto target = FrameBufferTexture::create(10, 1);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 0, 0);
    StencilLevel outer;
    ASSERT_TRUE(outer.begin());
    fill(0, 6, Color4B(0, 255, 0, 255));  // the shape: drawn into the stencil only
    outer.beforeChildren();
    {
        StencilLevel inner;
        ASSERT_TRUE(inner.begin());
        EXPECT_EQ(StencilLevel::currentLayer(), 1);
        // Layers count from 0, so the second level is layer 1 and its bit is 1 << 1 = 2.
        EXPECT_EQ(inner.bit(), 2u);
        fill(3, 10, Color4B(0, 255, 0, 255));
        inner.beforeChildren();
        // Red covers all ten pixels, but the outer shape holds 0-5 and the inner one 3-9, so just
        // their overlap, pixels 3-5, turns red.
        fill(0, 10, Color4B(255, 0, 0, 255));
        inner.end();
    }
    fill(8, 10, Color4B(0, 255, 0, 255));  // outside the outer shape: not drawn
    outer.end();
    target->end();
    EXPECT_EQ(row(target.get()), "...rrr....");
}

TEST_F(StencilLevelTest, EightLevelsNestAndTheNinthIsRefusedWithoutChangingAnything) {
    auto target = FrameBufferTexture::create(1, 1);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 0, 0);
    StencilLevel levels[StencilLevel::kMaxLevels];
    for (StencilLevel& level : levels) {
        ASSERT_TRUE(level.begin());
        StencilLevel::drawRect(Size(1, 1));
        level.beforeChildren();
    }
    EXPECT_EQ(StencilLevel::currentLayer(), 7);
    const StencilState inEighth = StencilState::capture();
    StencilLevel ninth;
    // A refused begin() opens nothing, so the ninth level gets no beforeChildren() or end(), and
    // the fill below still draws under the eighth level's state.
    EXPECT_FALSE(ninth.begin());
    EXPECT_EQ(StencilState::capture(), inEighth);
    fill(0, 1, Color4B(255, 0, 0, 255));
    EXPECT_EQ(row(target.get()), "r") << "all eight bits are set where all eight shapes were drawn";
    // Levels close in the reverse of the order they were opened, the innermost first.
    for (int i = StencilLevel::kMaxLevels - 1; i >= 0; --i) levels[i].end();
    target->end();
}

TEST_F(StencilLevelTest, LevelsAndOffscreenScopesPutBackTheStateTheyFound) {
    auto target = FrameBufferTexture::create(2, 1);
    ASSERT_TRUE(target);
    for (bool testOn : {false, true}) {
        testsupport::setUnusualStencilState(testOn);
        // Captured before target->begin() and compared after target->end(), so the check covers
        // the target's own changes as well as the level's.
        const StencilState found = StencilState::capture();
        target->begin();
        {
            StencilLevel level;
            ASSERT_TRUE(level.begin());
            StencilLevel::drawRect(Size(1, 1));
            level.beforeChildren();
            {
                OffscreenStencilScope offscreen;
                EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
                EXPECT_EQ(StencilLevel::currentLayer(), -1) << "levels inside count from the first again";
                // Declared after the scope, so it is destroyed first: its layer 0 closes before
                // the scope brings back the outer count.
                StencilLevel fresh;
                EXPECT_TRUE(fresh.begin());
                EXPECT_EQ(fresh.layer(), 0);
            }
            EXPECT_EQ(StencilLevel::currentLayer(), 0);
        }  // the destructor closes the level
        target->end();
        EXPECT_EQ(StencilState::capture(), found) << (testOn ? "test on" : "test off");
    }
    testsupport::resetStencilState();
}

}  // namespace
