// The render-texture node: nested begin/end, its upright sprite, read-back
// and saving.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/RectNode.h"
#include "engine/scene/RenderTexture.h"
#include "support/DrawHelpers.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

// These tests draw rectangles into render-texture nodes by visiting them between begin and end,
// then look at single pixels through rgbaAt. Coordinates count from the bottom left, so pixel (x,
// y) starts at byte (y * width + x) * 4 of the read-back; the images checked here start at the top
// row instead. The expected colours are either opaque or fully clear, so premultiplied and
// straight bytes are the same.
std::vector<uint8_t> rgbaAt(RenderTexture* rt, int x, int y) {
    std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
    size_t i = (static_cast<size_t>(y) * rt->getFrameBuffer()->width() + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

const std::vector<uint8_t> RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, CLEAR{0, 0, 0, 0};

RefPtr<RectNode> rectAt(float x, float y, float w, float h, Color4B c) {
    auto r = RectNode::create(Size(w, h), c);
    r->setPosition(x, y);
    return r;
}

// The director is reset inside GLTest's set-up and tear-down, so both resets run while the GL
// fixture is in place, and no director state passes from one test to the next.
class RenderTextureTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
    }
    void TearDown() override {
        Director::resetForTesting();
        GLTest::TearDown();
    }
};

}  // namespace

TEST_F(RenderTextureTest, NestedBeginEndRestoresTheOuterTarget) {
    auto outer = RenderTexture::create(16, 16);
    auto inner = RenderTexture::create(8, 8);
    ASSERT_TRUE(outer && inner);
    // No framebuffer binding is negative, so -1 cannot be mistaken for an answer from GL.
    GLint before = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);

    outer->beginWithClear(0, 0, 0, 0);
    rectAt(0, 0, 4, 4, Color4B(255, 0, 0, 255))->visit();
    inner->beginWithClear(0, 0, 0, 0);
    rectAt(0, 0, 8, 8, Color4B(0, 255, 0, 255))->visit();
    inner->end();
    // Drawn after inner has ended, so it reaches the corner of outer only if end() bound outer
    // again.
    rectAt(12, 12, 4, 4, Color4B(0, 0, 255, 255))->visit();
    outer->end();

    GLint after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], testsupport::HeadlessGL::kSurfaceWidth);

    EXPECT_EQ(rgbaAt(outer.get(), 1, 1), RED);
    EXPECT_EQ(rgbaAt(outer.get(), 14, 14), BLUE);
    // The 8x8 green rectangle would have covered this pixel had it been drawn into outer.
    EXPECT_EQ(rgbaAt(outer.get(), 7, 7), CLEAR);  // the inner drawing stayed inside
    EXPECT_EQ(rgbaAt(inner.get(), 7, 7), GREEN);
    EXPECT_EQ(rgbaAt(inner.get(), 0, 0), GREEN);
}

TEST_F(RenderTextureTest, SpriteAndImageShowTheTextureUpright) {
    auto source = RenderTexture::create(16, 16);
    source->beginWithClear(0, 0, 0, 0);
    rectAt(0, 8, 16, 8, Color4B(255, 0, 0, 255))->visit();  // top half red
    source->end();

    Sprite* sprite = source->getSprite();
    ASSERT_NE(sprite, nullptr);
    // The texture's first row is the bottom one, so the sprite flips it to show the picture
    // upright.
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // The render texture at (10, 10) shows its 16x16 picture centred there.
    auto target = RenderTexture::create(32, 32);
    source->setPosition(10, 10);
    target->beginWithClear(0, 0, 0, 0);
    source->visit();
    target->end();
    // Centred on (10, 10), the picture covers 2 to 17 on both axes, with its red half at rows 10
    // to 17. Row 15 is therefore red, row 5 lies in the clear half, and row 19 is above the
    // picture.
    EXPECT_EQ(rgbaAt(target.get(), 5, 15), RED);
    EXPECT_EQ(rgbaAt(target.get(), 5, 5), CLEAR);
    EXPECT_EQ(rgbaAt(target.get(), 5, 19), CLEAR);

    // Read back upright: the first row of the image is the top.
    auto image = source->newImage();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 16);
    EXPECT_EQ(std::vector<uint8_t>(image->data(), image->data() + 4), RED);
    // Skips 15 rows of 16 pixels, to reach the bottom row of the image.
    const uint8_t* last = image->data() + (15 * 16) * 4;
    EXPECT_EQ(std::vector<uint8_t>(last, last + 4), CLEAR);
}

TEST_F(RenderTextureTest, SavesAPictureThatLoadsBack) {
    testsupport::TempDir dir;
    auto rt = RenderTexture::create(8, 4);
    rt->beginWithClear(0, 0, 1, 1);
    // Green covers columns 0 to 3 and leaves the blue clear colour in 4 to 7, so a picture
    // mirrored left to right would fail below.
    rectAt(0, 0, 4, 4, Color4B(0, 255, 0, 255))->visit();
    rt->end();
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(rt->saveToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithFile(path));
    ASSERT_EQ(back.width(), 8);
    ASSERT_EQ(back.height(), 4);
    EXPECT_EQ(std::vector<uint8_t>(back.data(), back.data() + 4), GREEN);
    EXPECT_EQ(std::vector<uint8_t>(back.data() + 7 * 4, back.data() + 8 * 4), BLUE);

    // clear() outside begin/end.
    rt->clear(1, 0, 0, 1);
    // This pixel was blue before the clear.
    EXPECT_EQ(rgbaAt(rt.get(), 6, 2), RED);
}

TEST_F(RenderTextureTest, BadSizeIsRefused) {
    ScopedLogCapture capture;
    // A bad size gives an empty reference and a log line, not a node without a texture.
    EXPECT_FALSE(RenderTexture::create(0, 10));
    EXPECT_FALSE(RenderTexture::create(10, -1));
    EXPECT_FALSE(capture.sink().lines().empty());
}
