// Blend pairs the app draws with, checked on real pixels of a frame-buffer
// texture, and the draw-call counting of quad batches.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/DrawHelpers.h"
#include "support/GLTest.h"

using namespace engine;
using testsupport::fillInto;
using testsupport::makeQuad;

namespace {

// These tests draw coloured or textured quads into small frame-buffer textures, read the bytes
// back and compare them with values known in advance. Quads go through fillInto or through a
// QuadBatch drawn between the target's begin and end. The draw-call counter and the blend state
// live in GLStateCache, which is shared, so a test resets the counter just before the drawing it
// measures. Read-back is four bytes per pixel in red, green, blue, alpha order.
class RenderBlendTest : public testsupport::GLTest {};

// One row of the blend table: name labels a failure, blend is the factor pair under test, and
// expected holds the resulting bytes in red, green, blue, alpha order. For the first row, red is
// 60 + 100 * 127 / 255 = 109.8, stored as 110. In the one_one row alpha would be 128 + 200 = 328
// and is clamped to 255.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    uint8_t expected[4];
};

// Destination (100, 50, 150, 200) and source (60, 120, 30, 128), both as
// stored bytes; expected values worked out by hand from the GL blend equation.
const BlendCase kBlendCases[] = {
    {"one_oneMinusSrcAlpha", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, {110, 145, 105, 228}},
    {"zero_oneMinusSrcAlpha", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {50, 25, 75, 100}},
    {"dstAlpha_zero", {GL_DST_ALPHA, GL_ZERO}, {47, 94, 24, 100}},
    {"one_zero", {GL_ONE, GL_ZERO}, {60, 120, 30, 128}},
    {"zero_srcAlpha", {GL_ZERO, GL_SRC_ALPHA}, {50, 25, 75, 100}},
    {"srcAlpha_oneMinusSrcAlpha", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {80, 85, 90, 164}},
    {"one_one", {GL_ONE, GL_ONE}, {160, 170, 180, 255}},
};

TEST_F(RenderBlendTest, EachBlendPairGivesTheExpectedPixels) {
    auto target = FrameBufferTexture::create(8, 8);
    ASSERT_TRUE(target);
    for (const BlendCase& c : kBlendCases) {
        SCOPED_TRACE(c.name);
        // The destination is laid down afresh for each pair, since the previous case has already
        // blended over it.
        target->beginWithClear(100 / 255.f, 50 / 255.f, 150 / 255.f, 200 / 255.f);
        target->end();
        fillInto(target.get(), 0, 0, 8, 8, Color4B(60, 120, 30, 128), c.blend);
        const std::vector<uint8_t> pixels = target->readPixels();
        ASSERT_EQ(pixels.size(), 8u * 8 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            for (int ch = 0; ch < 4; ++ch) {
                // One step of slack allows for GL rounding a product such as 60 * 200 / 255 =
                // 47.06 differently.
                ASSERT_LE(std::abs(pixels[i + ch] - c.expected[ch]), 1)
                    << "pixel " << i / 4 << " channel " << ch << " is " << int(pixels[i + ch]);
            }
        }
    }
}

TEST_F(RenderBlendTest, ABatchOfAHundredQuadsIsOneDrawCall) {
    auto target = FrameBufferTexture::create(100, 1);
    ASSERT_TRUE(target);
    QuadBatch batch;
    for (int i = 0; i < 100; ++i) {
        // Quad i covers pixel column i and carries i as its red value, so a misplaced quad shows
        // up as a wrong byte at i * 4.
        batch.add(makeQuad(float(i), 0, float(i + 1), 1, Color4B(uint8_t(i), 200, 0, 255)));
    }
    // Reset right before the drawing, so the count holds nothing from the set-up above.
    GLStateCache::resetDrawCalls();
    target->begin();
    batch.draw(nullptr, ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR), BlendFunc::DISABLE,
               MatrixStack::mvp());
    target->end();
    EXPECT_EQ(GLStateCache::drawCalls(), 1u);
    // Every quad landed where it belongs, not just the first.
    const std::vector<uint8_t> pixels = target->readPixels();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(pixels[i * 4], i) << "quad " << i;
}

TEST_F(RenderBlendTest, BatchesPastTheSixteenBitIndexRangeSplitAndDrawEveryQuad) {
    // Quads beyond the first draw must be drawn from their own vertices: the
    // last pixel is covered only by the very last quad.
    const size_t total = QuadBatch::MAX_QUADS_PER_DRAW * 2 + 5;
    auto target = FrameBufferTexture::create(4, 1);
    ASSERT_TRUE(target);
    QuadBatch batch;
    batch.reserve(total);
    // The loop adds total - 3 quads, all on pixel 0, and the three below complete the total. Two
    // full draws leave five quads for the third, so the quads on pixels 1, 2 and 3 all fall in
    // that last draw.
    for (size_t i = 0; i + 3 < total; ++i) batch.add(makeQuad(0, 0, 1, 1, Color4B(10, 0, 0, 255)));
    batch.add(makeQuad(1, 0, 2, 1, Color4B(20, 0, 0, 255)));
    batch.add(makeQuad(2, 0, 3, 1, Color4B(30, 0, 0, 255)));
    batch.add(makeQuad(3, 0, 4, 1, Color4B(40, 0, 0, 255)));
    GLStateCache::resetDrawCalls();
    target->begin();
    batch.draw(nullptr, ShaderCache::getInstance()->get(ShaderCache::POSITION_COLOR), BlendFunc::DISABLE,
               MatrixStack::mvp());
    target->end();
    // Two full draws plus one of five quads.
    EXPECT_EQ(GLStateCache::drawCalls(), 3u);
    const std::vector<uint8_t> pixels = target->readPixels();
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[4], 20);
    EXPECT_EQ(pixels[8], 30);
    EXPECT_EQ(pixels[12], 40);
}

TEST_F(RenderBlendTest, StateCacheSkipsRedundantBlendChangesButTracksEnable) {
    // GL_ONE with GL_ZERO just replaces the destination, so the cache turns blending off instead
    // of setting factors.
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE);
    // Foreign code changed GL behind the cache's back; invalidate() makes the
    // next call reach GL again.
    glDisable(GL_BLEND);
    GLStateCache::invalidate();
    GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderBlendTest, AlphaTestProgramDiscardsFragmentsAtOrBelowTheThreshold) {
    // A 2x1 texture: alpha 100 on the left, 200 on the right.
    const uint8_t texels[8] = {100, 0, 0, 100, 200, 0, 0, 200};
    auto texture = makeRef<Texture2D>();
    ASSERT_TRUE(texture->initWithPixels(2, 1, texels));
    // Nearest sampling gives each pixel the alpha of a single texel, not a mix of 100 and 200.
    texture->setAliasTexParameters();
    auto target = FrameBufferTexture::create(2, 1);
    ASSERT_TRUE(target);
    GLProgram* program = ShaderCache::getInstance()->get(ShaderCache::POSITION_TEXTURE_COLOR_ALPHA_TEST);
    ASSERT_NE(program, nullptr);
    // In bytes the threshold is 127.5: 100 / 255 = 0.39 is discarded and 200 / 255 = 0.78 is kept.
    program->setUniformAlphaThreshold(0.5f);
    QuadBatch batch;
    batch.add(makeQuad(0, 0, 2, 1));
    // The clear colour is blue and the texels have no blue, so a blue byte of 255 marks a
    // discarded fragment.
    target->beginWithClear(0, 0, 1, 1);
    batch.draw(texture.get(), program, BlendFunc::DISABLE, MatrixStack::mvp());
    target->end();
    // The program comes from the shared cache and keeps its uniform values, so the threshold is
    // put back for whoever draws with it next.
    program->setUniformAlphaThreshold(0.f);
    const std::vector<uint8_t> pixels = target->readPixels();
    EXPECT_EQ(pixels[2], 255) << "alpha 100 is below the threshold: the clear colour stays";
    EXPECT_EQ(pixels[4], 200) << "alpha 200 passes";
}

}  // namespace
