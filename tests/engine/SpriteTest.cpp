// Sprites, sprite batches, colour layers and solid rectangles drawn into a
// render texture and read back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RectNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

// Draws sprites, batches, colour layers and rectangles into a small render texture and compares
// single pixels with the colours expected there. Textures are built from raw bytes; a node is then
// drawn between the start and end of a pass and its pixels are read back. Pictures are written top
// row first, while pixels are read from the bottom left, so the upper half of a picture is found
// at the larger y. Some tests also count draw calls or look at the blend state the last draw left.
struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// x, y in the texture's GL coordinates (origin bottom-left).
Pixel pixelAt(RenderTexture* rt, int x, int y) {
    std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
    // Four bytes to a pixel, rows following each other from the bottom: in a texture 48 wide, (12,
    // 1) starts at (48 + 12) * 4 = 240. Nothing checks the range, so x and y must lie inside the
    // texture.
    const uint8_t* p = &px[(static_cast<size_t>(y) * rt->getFrameBuffer()->width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Allows each channel a small difference, because blending into 8-bit channels rounds.
bool near(const Pixel& a, const Pixel& b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

const Pixel RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255},
    CLEAR{0, 0, 0, 0};

// 2x2 opaque picture, top row first: red green / blue white.
RefPtr<Texture2D> quadrants() {
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Image img;
    EXPECT_TRUE(img.initWithRawData(2, 2, rgba, false));
    auto tex = Texture2D::createWithImage(img);
    // Without nearest-texel sampling the enlarged quadrants would run into each other and the
    // exact colour checks would fail.
    tex->setAliasTexParameters();
    return tex;
}

RefPtr<Texture2D> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int w = 4, int h = 4) {
    std::vector<uint8_t> rgba;
    // All texels are alike, so the filter has no effect on the colour and is left as it is.
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {r, g, b, a});
    Image img;
    EXPECT_TRUE(img.initWithRawData(w, h, rgba.data(), false));
    return Texture2D::createWithImage(img);
}

class SpriteTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
    }
    void TearDown() override {
        Director::resetForTesting();
        GLTest::TearDown();
    }
    void drawInto(RenderTexture* rt, Node* node, Pixel clear = CLEAR) {
        // The clear takes channels from 0 to 1, hence the division. It also wipes the previous
        // case when a texture is reused.
        rt->beginWithClear(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
        // Has to come between the begin and end calls for the node to land in the render texture.
        node->visit();
        rt->end();
    }
};

}  // namespace

TEST_F(SpriteTest, LandsAtItsPositionWithAnchorAndFlips) {
    struct Case {
        const char* name;
        Vec2 anchor;
        bool flipX, flipY;
        // Quadrant colours as seen on screen: top-left, top-right, bottom-left, bottom-right.
        Pixel tl, tr, bl, br;
        int minX, minY;  // where the 16x16 sprite's corner lands
    };
    // The corner is 20 minus the anchor times 16: 20 - 8 = 12 when centred, 20 with the anchor at
    // the corner, and 20 - 16 = 4 with the anchor at (1, 1).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, false, false, RED, GREEN, BLUE, WHITE, 12, 12},
        {"anchor at the corner", {0, 0}, false, false, RED, GREEN, BLUE, WHITE, 20, 20},
        {"flip x", {0.5f, 0.5f}, true, false, GREEN, RED, WHITE, BLUE, 12, 12},
        {"flip y", {0.5f, 0.5f}, false, true, BLUE, WHITE, RED, GREEN, 12, 12},
        {"flip both", {1, 1}, true, true, WHITE, BLUE, GREEN, RED, 4, 4},
    };
    auto tex = quadrants();
    auto rt = RenderTexture::create(48, 48);
    ASSERT_TRUE(rt);
    for (const Case& c : cases) {
        auto s = Sprite::createWithTexture(tex.get());
        ASSERT_TRUE(s);
        // Turns the 2x2 picture into 16x16, so each quadrant is 8 pixels wide with its middle 4 or
        // 12 from the corner.
        s->setScale(8.f);
        s->setAnchorPoint(c.anchor);
        s->setPosition(20, 20);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        drawInto(rt.get(), s.get());
        EXPECT_EQ(pixelAt(rt.get(), c.minX + 4, c.minY + 12), c.tl) << c.name;
        EXPECT_EQ(pixelAt(rt.get(), c.minX + 12, c.minY + 12), c.tr) << c.name;
        EXPECT_EQ(pixelAt(rt.get(), c.minX + 4, c.minY + 4), c.bl) << c.name;
        EXPECT_EQ(pixelAt(rt.get(), c.minX + 12, c.minY + 4), c.br) << c.name;
        // One pixel left of the sprite and the first one right of it, which pins down both edges.
        EXPECT_EQ(pixelAt(rt.get(), c.minX - 1, c.minY + 4), CLEAR) << c.name;
        EXPECT_EQ(pixelAt(rt.get(), c.minX + 16, c.minY + 4), CLEAR) << c.name;
    }
}

TEST_F(SpriteTest, TextureRectSelectsPartOfTheTexture) {
    auto tex = quadrants();
    // Points, origin top-left: (1, 0) is the top-right texel.
    auto s = Sprite::createWithTexture(tex.get(), Rect(1, 0, 1, 1));
    ASSERT_TRUE(s);
    // The size comes from the rectangle and not from the 2x2 texture.
    EXPECT_EQ(s->getContentSize(), Size(1, 1));
    s->setAnchorPoint(Vec2(0, 0));
    s->setScale(10.f);
    auto rt = RenderTexture::create(16, 16);
    drawInto(rt.get(), s.get());
    EXPECT_EQ(pixelAt(rt.get(), 2, 2), GREEN);
    // Near the far corner of the 10x10 square, so the one chosen texel fills the whole quad.
    EXPECT_EQ(pixelAt(rt.get(), 8, 8), GREEN);
    // setTexture with a rectangle replaces both at once.
    s->setTexture(tex.get(), Rect(0, 1, 1, 1));
    drawInto(rt.get(), s.get());
    EXPECT_EQ(pixelAt(rt.get(), 8, 8), BLUE);
}

TEST_F(SpriteTest, BlendFunctionAndOpacityReachGL) {
    struct Case {
        const char* name;
        BlendFunc blend;
        uint8_t opacity;
        Pixel expected;  // red sprite over a blue, opaque background
    };
    // At opacity 128 the premultiplied red is 128 and the blue keeps 255 * 127 / 255 = 127, while
    // alpha adds up to 255. With a zero source factor only the target counts: times a source alpha
    // of 1 it stays, times 1 - 1 it is erased.
    const Case cases[] = {
        {"default premultiplied over", BlendFunc::ALPHA_PREMULTIPLIED, 255, RED},
        {"half opacity mixes", BlendFunc::ALPHA_PREMULTIPLIED, 128, {128, 0, 127, 255}},
        {"zero, one keeps the target", {GL_ZERO, GL_ONE}, 255, BLUE},
        {"one, one adds", {GL_ONE, GL_ONE}, 255, {255, 0, 255, 255}},
        {"zero, src alpha multiplies by alpha", {GL_ZERO, GL_SRC_ALPHA}, 255, BLUE},
        {"zero, one minus src alpha erases", {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, 255, CLEAR},
    };
    auto tex = solid(255, 0, 0, 255);
    auto rt = RenderTexture::create(8, 8);
    for (const Case& c : cases) {
        auto s = Sprite::createWithTexture(tex.get());
        s->setAnchorPoint(Vec2(0, 0));
        s->setBlendFunc(c.blend);
        s->setOpacity(c.opacity);
        drawInto(rt.get(), s.get(), BLUE);
        EXPECT_TRUE(near(pixelAt(rt.get(), 1, 1), c.expected)) << c.name << " got " << pixelAt(rt.get(), 1, 1);
    }
}

// Opaque pictures and full colour layers draw with blending off, which must
// give exactly the blended pixels; anything with a pixel that lets the
// target through must still blend. Drawn over half-transparent green.
TEST_F(SpriteTest, OnlyWhatCoversItsTargetWhollyDrawsWithBlendingOff) {
    // 2x2, top row first: transparent, red / red, red.
    const uint8_t holeRgba[] = {0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    Image hole;
    ASSERT_TRUE(hole.initWithRawData(2, 2, holeRgba, false));
    auto sprite = [](RefPtr<Texture2D> tex) {
        // Keeps a hard border between the transparent texel and its red neighbours.
        tex->setAliasTexParameters();
        auto s = Sprite::createWithTexture(tex.get());
        s->setAnchorPoint(Vec2(0, 0));
        // Fills the 8x8 target whatever the texture's size: factor 2 for a 4-wide picture, 4 for a
        // 2-wide one.
        s->setScale(8.f / s->getContentSize().width);
        return RefPtr<Node>(s);
    };
    // A layer blends its straight colour, alpha included.
    const Pixel background{0, 128, 0, 128}, mixed{128, 64, 0, 192}, layerMixed{128, 64, 0, 128};
    // Half red over the background keeps 128 * 127 / 255, about 64, of the green. A sprite's
    // premultiplied alpha gives 128 + 64 = 192. The layer multiplies its alpha by itself too, so
    // it adds only 64 and ends at 128.
    const struct {
        const char* what;
        std::function<RefPtr<Node>()> make;
        bool blends;
        Pixel bottom, topLeft;  // at (2, 2) and (2, 6)
    } cases[] = {
        {"an opaque picture", [&] { return sprite(solid(255, 0, 0, 255)); }, false, RED, RED},
        {"an opaque picture at half opacity",
         [&] {
             auto n = sprite(solid(255, 0, 0, 255));
             n->setOpacity(128);
             return n;
         },
         true, mixed, mixed},
        {"an opaque picture adding", [&] {
             auto n = sprite(solid(255, 0, 0, 255));
             static_cast<Sprite*>(n.get())->setBlendFunc({GL_ONE, GL_ONE});
             return n;
         }, true, {255, 128, 0, 255}, {255, 128, 0, 255}},
        {"a picture with a transparent pixel", [&] { return sprite(Texture2D::createWithImage(hole)); }, true, RED,
         background},
        {"an opaque picture's texture given raw pixels with a hole",
         [&] {
             // Starts opaque and is then filled with pixels that have a hole, so the texture must
             // work out again on each upload whether it is opaque.
             auto tex = solid(255, 0, 0, 255, 2, 2);
             std::vector<uint8_t> raw(holeRgba, holeRgba + sizeof holeRgba);
             EXPECT_TRUE(tex->initWithPixels(2, 2, raw.data()));
             return sprite(tex);
         },
         true, RED, background},
        {"a full colour layer", [] { return RefPtr<Node>(LayerColor::create(Color4B(255, 0, 0, 255), 8, 8)); }, false,
         RED, RED},
        {"a half colour layer", [] { return RefPtr<Node>(LayerColor::create(Color4B(255, 0, 0, 128), 8, 8)); }, true,
         layerMixed, layerMixed},
    };
    auto rt = RenderTexture::create(8, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> node = c.make();
        drawInto(rt.get(), node.get(), background);
        // The switch is read after the pass, so it shows what the node's own draw left; nothing
        // else may draw in between.
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blends);
        EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), c.bottom)) << pixelAt(rt.get(), 2, 2);
        // Each texel of the 2x2 pictures covers 4x4 pixels, so (2, 6) falls in the transparent
        // top-left one and (2, 2) in the red one below it.
        EXPECT_TRUE(near(pixelAt(rt.get(), 2, 6), c.topLeft)) << pixelAt(rt.get(), 2, 6);
    }
}

TEST_F(SpriteTest, ColourTintsAndOpacityPremultiplies) {
    // White, so the tint alone decides the colour.
    auto tex = solid(255, 255, 255, 255);
    auto s = Sprite::createWithTexture(tex.get());
    s->setAnchorPoint(Vec2(0, 0));
    s->setColor(Color3B(255, 0, 0));
    s->setOpacity(128);
    QuadVertex v = s->getQuad().bl;
    // The opacity is already multiplied into the vertex colour: 255 * 128 / 255 = 128 for red as
    // well as for alpha.
    EXPECT_EQ(v.color, Color4B(128, 0, 0, 128));
    auto rt = RenderTexture::create(8, 8);
    drawInto(rt.get(), s.get());
    EXPECT_TRUE(near(pixelAt(rt.get(), 2, 2), {128, 0, 0, 128})) << pixelAt(rt.get(), 2, 2);
}

TEST_F(SpriteTest, MissingFileGivesNullAndALogLine) {
    ScopedLogCapture capture;
    EXPECT_FALSE(Sprite::create("no/such/picture.png"));
    EXPECT_FALSE(Sprite::create("no/such/picture.png", Rect(0, 0, 1, 1)));
    EXPECT_FALSE(SpriteBatchNode::create("no/such/picture.png", 10));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    EXPECT_FALSE(capture.sink().lines().empty());
    // An empty sprite is fine and draws nothing.
    auto empty = Sprite::create();
    ASSERT_TRUE(empty);
    // The counter is compared with its value just before the visit, so earlier draws do not
    // matter.
    unsigned before = GLStateCache::drawCalls();
    empty->visit();
    EXPECT_EQ(GLStateCache::drawCalls(), before);
}

TEST_F(SpriteTest, HundredSpritesInABatchAreOneDrawCall) {
    auto tex = solid(0, 255, 0, 255, 2, 2);
    // The capacity of 29 is well below the 100 children added, so the batch has to grow on the
    // way.
    auto batch = SpriteBatchNode::createWithTexture(tex.get(), 29);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    for (int i = 0; i < 100; ++i) {
        auto s = Sprite::createWithTexture(tex.get());
        s->setAnchorPoint(Vec2(0, 0));
        // A 10x10 grid with a pitch of 4; the sprites are 2x2, which leaves gaps of 2 pixels
        // between them.
        s->setPosition(static_cast<float>((i % 10) * 4), static_cast<float>((i / 10) * 4));
        batch->addChild(s);
    }
    EXPECT_EQ(batch->getChildrenCount(), 100u);
    auto rt = RenderTexture::create(48, 48);
    // The pass is written out here so that the counted stretch holds the visit alone.
    rt->beginWithClear(0, 0, 0, 0);
    unsigned before = GLStateCache::drawCalls();
    batch->visit();
    EXPECT_EQ(GLStateCache::drawCalls(), before + 1);
    rt->end();
    // Every child landed where its own transform puts it; the gaps stay clear.
    EXPECT_EQ(pixelAt(rt.get(), 0, 0), GREEN);
    // The last sprite starts at 36 and covers 36 and 37, so this is its far corner. Pixel 2 is the
    // first gap and 41 lies beyond the grid.
    EXPECT_EQ(pixelAt(rt.get(), 37, 37), GREEN);
    EXPECT_EQ(pixelAt(rt.get(), 2, 2), CLEAR);
    EXPECT_EQ(pixelAt(rt.get(), 41, 41), CLEAR);
}

TEST_F(SpriteTest, BatchUsesChildTransformsOrderAndVisibility) {
    auto tex = solid(255, 255, 255, 255, 2, 2);
    auto batch = SpriteBatchNode::createWithTexture(tex.get(), 4);
    batch->setPosition(10, 10);
    auto back = Sprite::createWithTexture(tex.get());
    back->setColor(Color3B(255, 0, 0));
    back->setScale(4.f);  // 8x8 centred on (4, 4) in the batch
    back->setPosition(4, 4);
    auto front = Sprite::createWithTexture(tex.get());
    front->setColor(Color3B(0, 0, 255));
    front->setPosition(4, 4);  // 2x2 in the middle, drawn later: on top
    auto hidden = Sprite::createWithTexture(tex.get());
    hidden->setColor(Color3B(0, 255, 0));
    // Becomes 40x40 around the batch's origin and has the highest order, so if it were drawn it
    // would cover all four points read below.
    hidden->setScale(20.f);
    hidden->setVisible(false);
    // Added before the sprite behind it, so the order argument and not the order of adding must
    // decide what is on top.
    batch->addChild(front, 1);
    batch->addChild(back, 0);
    batch->addChild(hidden, 2);
    // A sprite of another texture is refused.
    batch->addChild(Sprite::createWithTexture(solid(1, 2, 3, 255).get()));
    // The hidden sprite counts as a child; the refused one does not.
    EXPECT_EQ(batch->getChildrenCount(), 3u);

    auto rt = RenderTexture::create(32, 32);
    drawInto(rt.get(), batch.get());
    // The batch sits at (10, 10), so the front sprite covers 13 to 15 and the back one 10 to 18.
    // Pixel 14 is in both, 11 only in the back one and 9 in neither.
    EXPECT_EQ(pixelAt(rt.get(), 14, 14), BLUE);
    EXPECT_EQ(pixelAt(rt.get(), 11, 11), RED);
    EXPECT_EQ(pixelAt(rt.get(), 9, 9), CLEAR);
    EXPECT_EQ(pixelAt(rt.get(), 25, 25), CLEAR);
}

TEST_F(SpriteTest, ColourLayerAndSolidRectangle) {
    auto layer = LayerColor::create(Color4B(0, 0, 255, 255), 10, 6);
    ASSERT_TRUE(layer);
    layer->setPosition(2, 2);
    auto rect = RectNode::create(Size(4, 4), Color4B(255, 0, 0, 255));
    rect->setPosition(4, 3);
    // The rectangle's position is relative to the layer, so it moves along with the layer's own
    // (2, 2).
    layer->addChild(rect);
    auto rt = RenderTexture::create(16, 16);
    drawInto(rt.get(), layer.get());
    EXPECT_EQ(pixelAt(rt.get(), 3, 3), BLUE);
    EXPECT_EQ(pixelAt(rt.get(), 7, 6), RED);  // (2, 2) + (4, 3) + (1, 1)
    EXPECT_EQ(pixelAt(rt.get(), 12, 12), CLEAR);

    // The default size is the window's.
    Director::getInstance()->setFrameSize(40, 30);
    // Given no size, the layer takes the frame size, which therefore has to be set before it is
    // created.
    auto full = LayerColor::create(Color4B(1, 2, 3, 4));
    EXPECT_EQ(full->getContentSize(), Size(40, 30));
    EXPECT_TRUE(full->isIgnoreAnchorPointForPosition());
}
