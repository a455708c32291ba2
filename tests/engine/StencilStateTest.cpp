// Stencil drawing inside a frame-buffer texture: masking works on the packed
// depth/stencil buffer, and nested levels put back exactly what they found.
#include <gtest/gtest.h>

#include "engine/render/StencilState.h"
#include "support/DrawHelpers.h"
#include "support/GLTest.h"

using namespace engine;
using testsupport::makeQuad;

namespace {

class StencilStateTest : public testsupport::GLTest {
protected:
    // Marks a rectangle in the stencil buffer with level, drawing no colour,
    // and then lets only pixels of that level through.
    static void pushLevel(GLint level, float x0, float y0, float x1, float y1) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glStencilFunc(GL_EQUAL, level - 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        draw(x0, y0, x1, y1, Color4B(255, 255, 255, 255));
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, level, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0);
    }
    static void draw(float x0, float y0, float x1, float y1, Color4B color) {
        QuadBatch batch;
        batch.add(makeQuad(x0, y0, x1, y1, color));
        batch.draw(nullptr, ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR), BlendFunc::DISABLE,
                   MatrixStack::mvp());
    }
};

TEST_F(StencilStateTest, NestedLevelsMaskDrawingAndRestoreTheStateTheyFound) {
    auto target = FrameBufferTexture::create(8, 1);
    ASSERT_TRUE(target);
    // An unusual starting state, so "restored" cannot mean "reset to defaults".
    glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_LESS, 3, 0x0F);
    glStencilOp(GL_ZERO, GL_INVERT, GL_REPLACE);
    glStencilMask(0x7F);
    const StencilState found = StencilState::capture();

    target->beginWithClear(0, 0, 0, 1);
    {
        ScopedStencilState outer;
        pushLevel(1, 2, 0, 8, 1);  // pixels 2..7
        StencilState levelOne = StencilState::capture();
        {
            ScopedStencilState inner;
            pushLevel(2, 0, 0, 5, 1);  // and 0..4: pixels 2..4
            draw(0, 0, 8, 1, Color4B(255, 0, 0, 255));
        }
        EXPECT_EQ(StencilState::capture(), levelOne) << "inner level restores the outer level";
        draw(0, 0, 8, 1, Color4B(0, 255, 0, 255));  // green where level 1 only
    }
    target->end();
    const StencilState after = StencilState::capture();
    EXPECT_EQ(after, found);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    GLint func = 0, ref = 0, mask = 0;
    glGetIntegerv(GL_STENCIL_FUNC, &func);
    glGetIntegerv(GL_STENCIL_REF, &ref);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &mask);
    EXPECT_EQ(func, GL_LESS);
    EXPECT_EQ(ref, 3);
    EXPECT_EQ(mask, 0x7F);

    // Pixel: 0 1 = untouched (black); 2 3 4 = level 2 then level-1 green
    // does not reach them (they are level 2); 5 6 7 = green.
    const std::vector<uint8_t> px = target->readPixels();
    const char* expected = "kkrrrggg";
    for (int x = 0; x < 8; ++x) {
        const uint8_t* p = &px[x * 4];
        const char got = p[0] == 255 ? 'r' : p[1] == 255 ? 'g' : (p[0] == 0 && p[1] == 0) ? 'k' : '?';
        EXPECT_EQ(got, expected[x]) << "pixel " << x;
    }
}

TEST_F(StencilStateTest, ClearingATargetResetsItsStencilWhateverTheWriteMasks) {
    auto target = FrameBufferTexture::create(4, 1);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 0, 1);
    {
        ScopedStencilState saved;
        pushLevel(1, 0, 0, 4, 1);
    }
    target->end();
    glStencilMask(0);  // as a stencil level leaves it; clear() must still reach every bit
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    target->clear(0, 0, 0, 1);
    GLboolean colorMask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
    EXPECT_FALSE(colorMask[0]) << "clear() puts the caller's masks back";
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    target->begin();
    {
        ScopedStencilState saved;
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        draw(0, 0, 4, 1, Color4B(0, 0, 255, 255));
    }
    target->end();
    EXPECT_EQ(target->readPixels()[2], 255) << "stencil level 1 survived clear()";
}

}  // namespace
