// Clip layers, clip nodes and mask sprites drawn on the headless context
// into a render target and read back: what shows, nine levels deep, both ways
// of the mask sprite, the shared pool of render textures, and the GL state
// each leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "LumoClipLayer.h"
#include "LumoClipNode.h"
#include "LumoMaskSprite.h"
#include "LumoStencil.h"
#include "engine/base/RefValue.h"
#include "engine/director/Director.h"
#include "engine/render/StencilState.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "support/GLTest.h"
#include "support/StencilSetup.h"

using engine::Color4B;
using engine::Node;
using engine::RefPtr;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// A picture read back from a render target, four bytes a pixel. The default one is empty, with
// width 0, and its row() gives "", so a failed draw shows up as a mismatch instead of a read past
// the end.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // bottom row first
    // Here y counts up from the bottom, unlike the y given to texture(), and nothing checks the
    // range. In a picture 10 wide, pixel (3, 1) starts at byte (10 + 3) * 4 = 52.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // 'r', 'g', 'b' for a pure colour, '.' for transparent, '?' otherwise.
    char kind(int x, int y) const {
        const uint8_t* p = at(x, y);
        // Alpha is tested first, so a clear pixel is '.' whatever colour it carries. Any other
        // alpha is ignored after that: (255, 0, 0, 128) still counts as 'r'.
        if (p[3] == 0) return '.';
        if (p[0] == 255 && p[1] == 0 && p[2] == 0) return 'r';
        if (p[0] == 0 && p[1] == 255 && p[2] == 0) return 'g';
        if (p[0] == 0 && p[1] == 0 && p[2] == 255) return 'b';
        return '?';
    }
    // The bottom row as kinds.
    std::string row(int y = 0) const {
        std::string out;
        for (int x = 0; x < width; ++x) out += kind(x, y);
        return out;
    }
};

// A colour layer with its lower left corner at (x, 0) of its parent. The z order decides more than
// overlap inside a clip node, where a child at -1 is drawn below and stays unclipped.
RefPtr<engine::LayerColor> fill(Color4B color, float x, float w, float h, int z = 0) {
    RefPtr<engine::LayerColor> layer = engine::LayerColor::create(color, w, h);
    layer->setPosition(x, 0);
    layer->setZOrder(z);
    return layer;
}

// The x is relative to the parent, so the offsets of nested clip layers add up.
RefPtr<LumoClipLayer> clip(float x, float w, float h) {
    RefPtr<LumoClipLayer> layer = LumoClipLayer::create(engine::Size(w, h));
    layer->setPosition(x, 0);
    return layer;
}

// A texture of width x height whose pixel (x, y) (top row first) is given.
RefPtr<engine::Texture2D> texture(const std::string& key, int width, int height,
                                  const std::function<Color4B(int, int)>& pixel) {
    // Rows are appended top first, while Pixels holds the bottom row first, so a pattern that
    // varies with y reads back upside down. Tests use one key again only for the same pixels, as
    // "half8" is.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color4B c = pixel(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    engine::Image image;
    image.initWithRawData(width, height, rgba.data(), false);
    return engine::TextureCache::getInstance()->addImage(image, key);
}

// Puts the node's lower left corner on its parent's origin, so that column x of a sprite's texture
// lands on column x of the picture. The node is changed in place and handed back, which lets calls
// be nested in addChild.
template <class T>
RefPtr<T> atOrigin(RefPtr<T> node) {
    node->setAnchorPoint(engine::Vec2(0, 0));
    node->setPosition(0, 0);
    return node;
}

// Gives each test a new director and a stencil level count that starts over. Both outlive a single
// test, so state left by one would otherwise reach the next.
class LumoClip : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth,
                                                      testsupport::HeadlessGL::kSurfaceHeight);
        engine::StencilLevel::resetLayers();
    }
    void TearDown() override {
        // The count of open levels is -1 when none is open. It is checked here for every test of
        // this class and of LumoMask, so a node that opens a level on some path and does not close
        // it fails whichever test drew it.
        EXPECT_EQ(LumoStencil::getCurrentLayer(), -1) << "every level was closed";
        engine::Director::resetForTesting();
        // The cached textures go while the GL fixture is still up, ahead of the base class's
        // TearDown.
        engine::TextureCache::getInstance()->removeAllTextures();
        GLTest::TearDown();
    }

    // Draws a node on its own by visiting it directly, with no need for a running scene. The
    // target starts out fully transparent, so a '.' in the result means that nothing was drawn
    // there.
    static Pixels draw(Node* node, int width, int height) {
        RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(width, height);
        EXPECT_TRUE(target);
        if (!target) return {};
        target->beginWithClear(0, 0, 0, 0);
        node->visit();
        target->end();
        return Pixels{width, height, target->getFrameBuffer()->readPixels()};
    }
};

TEST_F(LumoClip, NestedClipLayersDrawOnlyWhereAllOfThemOverlap) {
    // Three layers along x: 0..60, 20..80, 40..100; the content fills 0..100.
    RefPtr<LumoClipLayer> a = clip(0, 60, 4), b = clip(20, 60, 4), c = clip(20, 60, 4);
    a->addChild(b.get());
    b->addChild(c.get());
    // At -40 inside c the red starts at 0 in the picture and covers all 100 columns, so only the
    // clipping can cut it. What all three layers share is 40..60, the 20 red columns expected.
    c->addChild(fill(kRed, -40, 100, 4).get());
    EXPECT_EQ(draw(a.get(), 100, 4).row(), std::string(40, '.') + std::string(20, 'r') + std::string(40, '.'));
}

TEST_F(LumoClip, TheNinthLevelDrawsNothingOfItsClippedContentAndTheEighthStillDoes) {
    std::vector<RefPtr<LumoClipLayer>> levels;
    for (int i = 0; i < 9; ++i) {
        levels.push_back(clip(0, 10, 2));
        if (i) levels[i - 1]->addChild(levels[i].get());
    }
    // At z -1 the green lies under the ninth level, so if the ninth let its content through, red
    // would cover all ten columns, the green ones too. Five green columns show both that the
    // eighth level still clips and draws and that the ninth draws nothing.
    levels[7]->addChild(fill(kGreen, 0, 5, 2, -1).get());  // the eighth level's own content, left half
    levels[8]->addChild(fill(kRed, 0, 10, 2).get());        // the ninth's
    EXPECT_EQ(draw(levels[0].get(), 10, 2).row(), "ggggg.....");

    // Clip nodes refuse the ninth level the same way.
    RefPtr<Node> root = Node::create();
    // Each node's first child is its mask and the next one its content, here the following node.
    // Nothing at all may show: a green pixel would be a mask drawn as a picture, a red one the
    // ninth node's content.
    Node* parent = root.get();
    for (int i = 0; i < 9; ++i) {
        RefPtr<LumoClipNode> node = LumoClipNode::create();
        node->addChild(fill(kGreen, 0, 10, 2).get());  // the mask
        if (i == 8) node->addChild(fill(kRed, 0, 10, 2).get());
        parent->addChild(node.get());
        parent = node.get();
    }
    EXPECT_EQ(draw(root.get(), 10, 2).row(), "..........");
}

TEST_F(LumoClip, AClipNodeShowsItsContentOnlyWhereTheMaskIsMoreOpaqueThanTheThreshold) {
    // Mask alpha rises along x: 0, 28, 56, ... 252; above 0.5 from x = 5 on.
    auto maskTexture = texture("mask-ramp", 10, 1, [](int x, int) { return Color4B(255, 255, 255, x * 28); });
    RefPtr<LumoClipNode> node = LumoClipNode::create();
    // Column 4 has alpha 112 / 255 = 0.44 and is cut, column 5 has 140 / 255 = 0.55 and passes.
    // Blue remains visible where the red above it is cut.
    node->setAlphaThreshold(0.5f);
    node->addChild(fill(kBlue, 0, 10, 1, -1).get());  // below, not clipped
    RefPtr<engine::Sprite> mask = atOrigin(engine::Sprite::createWithTexture(maskTexture.get()));
    node->addChild(mask.get());
    node->addChild(fill(kRed, 0, 10, 1, 1).get());
    // Taken before the draw, because the mask is drawn with another shader for the alpha test and
    // must get this one back.
    engine::GLProgram* own = mask->getShaderProgram();
    EXPECT_EQ(draw(node.get(), 10, 1).row(), "bbbbbrrrrr");
    EXPECT_EQ(mask->getShaderProgram(), own) << "the mask draws with its own shader again";

    // The comparison is strict: at threshold 0 the column with alpha 0 is still cut, while column
    // 1, with alpha 28, already passes.
    node->setAlphaThreshold(0.f);
    EXPECT_EQ(draw(node.get(), 10, 1).row(), "brrrrrrrrr");
}

TEST_F(LumoClip, AClipLayersViewRectIsItsWorldRectangleWithPositiveSides) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    RefPtr<LumoClipLayer> layer = clip(10, 30, 20);
    parent->addChild(layer.get());
    // The corner is 100 + 10 * 2 = 120 across and 50 up, and the size 30 x 20 doubles to 60 x 40.
    EXPECT_EQ(layer->getViewRect(), engine::Rect(120, 50, 60, 40));
    EXPECT_TRUE(layer->hasClippingArea());
    parent->setScaleX(-2);  // mirrored: the rectangle reaches to the left of its corner
    // With a scale of -2 the corner falls at 100 - 20 = 80 and the width runs 60 to the left, so
    // the rectangle starts at 20 and its width is given as positive.
    EXPECT_EQ(layer->getViewRect(), engine::Rect(20, 50, 60, 40));
}

class LumoMask : public LumoClip {
protected:
    // Opaque on the left half, clear on the right.
    RefPtr<LumoMaskSprite> halfMask(int width, int height, const std::string& key) {
        auto t = texture(key, width, height, [width](int x, int) {
            return x < width / 2 ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
        });
        return atOrigin(LumoMaskSprite::createWithTexture(t.get()));
    }
};

TEST_F(LumoMask, AMaskSpriteShowsItsChildrenOnlyWhereItHasAlphaAndANonSpriteChildKeepsItOnTheStencil) {
    RefPtr<LumoMaskSprite> mask = halfMask(10, 1, "half");
    mask->addChild(fill(kRed, 0, 10, 1).get());
    // This asks for the render-texture way. That way takes sprite children only, so the colour
    // layer makes the mask fall back to the stencil, and the picture must be right all the same.
    mask->setUseStencilMask(false);
    mask->setUseMask(true);
    EXPECT_EQ(draw(mask.get(), 10, 1).row(), "rrrrr.....");
    EXPECT_EQ(mask->getMaskRenderTexture(), nullptr) << "a colour layer child: the stencil way";
}

TEST_F(LumoMask, TheRenderTextureWayMatchesTheStencilWayWithinOneStep) {
    // The crayon is opaque and the glaze half clear over it, with alpha from 60 to 200, so the
    // comparison covers blending between children and not just the cut of the mask.
    auto crayon = texture("crayon", 8, 8, [](int x, int) { return Color4B(200, 100 + x * 10, 50, 255); });
    auto glaze = texture("glaze", 8, 8, [](int, int y) { return Color4B(0, 0, 255, 60 + y * 20); });
    auto build = [&](bool stencil) {
        RefPtr<LumoMaskSprite> mask = halfMask(8, 8, "half8");
        mask->addChild(atOrigin(engine::Sprite::createWithTexture(crayon.get())).get());
        mask->addChild(atOrigin(engine::Sprite::createWithTexture(glaze.get())).get());
        mask->setUseMask(true);
        mask->setUseStencilMask(stencil);
        mask->setClearStart(true);
        return mask;
    };
    RefPtr<LumoMaskSprite> byStencil = build(true), byTexture = build(false);
    const Pixels a = draw(byStencil.get(), 8, 8);
    const Pixels b = draw(byTexture.get(), 8, 8);
    // Without this check a fallback to the stencil would compare that way with itself and pass.
    ASSERT_NE(byTexture->getMaskRenderTexture(), nullptr) << "sprites only: the render-texture way";
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int shown = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        // One step is allowed because colours blended by way of a second texture may round
        // differently.
        EXPECT_LE(std::abs(a.rgba[i] - b.rgba[i]), 1) << "byte " << i;
        // Every fourth byte is an alpha. Counting those above zero keeps two empty pictures from
        // passing as equal: 4 opaque columns of 8 rows make 32.
        if (i % 4 == 3 && a.rgba[i]) ++shown;
    }
    EXPECT_EQ(shown, 32) << "the opaque half shows, the clear half does not";
}

TEST_F(LumoMask, EquallySizedMaskSpritesShareOneTextureOfTheRunningScenesPool) {
    RefPtr<engine::Scene> scene = engine::Scene::create();
    std::vector<RefPtr<LumoMaskSprite>> masks = {halfMask(16, 16, "a16"), halfMask(16, 16, "b16"),
                                                 halfMask(8, 8, "c8")};
    for (auto& mask : masks) {
        // The child has to be a sprite, or the mask would stay on the stencil and take no texture
        // from the pool.
        mask->addChild(atOrigin(engine::Sprite::createWithTexture(masks[0]->getTexture())).get());
        mask->setUseStencilMask(false);
        mask->setUseMask(true);
        scene->addChild(mask.get());
    }
    // The pool hangs on the running scene as a user object, so the scene has to run under the
    // director and draw a frame before there is a pool to look at.
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(1.f / 60);
    auto* pool = dynamic_cast<engine::RefArray<engine::RenderTexture>*>(
        scene->getUserObject(LumoMaskSprite::kSharedRenderTextureArray));
    ASSERT_NE(pool, nullptr);
    // Three masks but two sizes: one texture for both of 16 x 16 and one for the 8 x 8.
    EXPECT_EQ(pool->size(), 2u);
    ASSERT_NE(masks[0]->getMaskRenderTexture(), nullptr);
    EXPECT_EQ(masks[0]->getMaskRenderTexture(), masks[1]->getMaskRenderTexture());
    EXPECT_NE(masks[2]->getMaskRenderTexture(), masks[0]->getMaskRenderTexture());
    // User data on a pool texture marks it as taken. It must be cleared again once the frame is
    // over, or the next mask of that size could not share the texture.
    for (const auto& texture : pool->items()) EXPECT_EQ(texture->getUserData(), nullptr) << "free between frames";

    // Back on the stencil, the sprite lets its texture go.
    masks[2]->setUseStencilMask(true);
    // The texture is let go in the setter itself, with no frame drawn in between.
    EXPECT_EQ(masks[2]->getMaskRenderTexture(), nullptr);
}

TEST_F(LumoMask, ASpriteSharingAPoolTextureNeverShowsWhatTheOtherDrewIntoIt) {
    auto red = texture("red8", 8, 8, [](int, int) { return Color4B(255, 0, 0, 255); });
    auto green = texture("green2", 2, 8, [](int, int) { return Color4B(0, 255, 0, 255); });
    RefPtr<engine::Scene> scene = engine::Scene::create();
    RefPtr<LumoMaskSprite> first = halfMask(8, 8, "first"), second = halfMask(8, 8, "second");
    first->addChild(atOrigin(engine::Sprite::createWithTexture(red.get())).get());
    // The second mask is opaque over its columns 0..3 but the green fills only 0 and 1. Columns 2
    // and 3 are where red left in the shared texture would come through.
    second->addChild(atOrigin(engine::Sprite::createWithTexture(green.get())).get());  // covers x 0..1 only
    second->setPositionX(8);
    for (LumoMaskSprite* mask : {first.get(), second.get()}) {
        mask->setUseStencilMask(false);
        mask->setUseMask(true);
        scene->addChild(mask);
    }
    engine::Director::getInstance()->runWithScene(scene.get());
    engine::Director::getInstance()->mainLoop(1.f / 60);
    // The test means something only if both masks really use the same texture.
    ASSERT_EQ(first->getMaskRenderTexture(), second->getMaskRenderTexture());
    // The second mask starts at 8, so green shows at 8 and 9, and 10 and 11 must be clear. The
    // second round starts with a texture that both masks have already drawn into.
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(draw(scene.get(), 16, 8).row(4), "rrrr....gg......") << "frame " << frame;
}

TEST_F(LumoMask, EveryNodeLeavesTheStencilAndDepthStateAsItFoundIt) {
    auto maskTexture = texture("half-state", 4, 4, [](int x, int) { return Color4B(255, 255, 255, x < 2 ? 255 : 0); });
    auto sprite = [&] { return atOrigin(engine::Sprite::createWithTexture(maskTexture.get())); };
    std::vector<std::pair<const char*, RefPtr<Node>>> nodes;
    {
        RefPtr<LumoClipLayer> layer = clip(0, 4, 4);
        layer->setUseBackgroundColor(true);
        layer->addChild(sprite().get());
        nodes.emplace_back("clip layer", layer);
        RefPtr<LumoClipNode> node = LumoClipNode::create();
        node->addChild(sprite().get());
        node->addChild(sprite().get());
        nodes.emplace_back("clip node", node);
        for (bool stencil : {true, false}) {
            RefPtr<LumoMaskSprite> mask = atOrigin(LumoMaskSprite::createWithTexture(maskTexture.get()));
            mask->addChild(sprite().get());
            mask->setUseMask(true);
            mask->setUseStencilMask(stencil);
            nodes.emplace_back(stencil ? "mask sprite, stencil" : "mask sprite, render texture", mask);
        }
        // An outer layer and nine inside it make ten, two past the limit of eight, so the path
        // that refuses a level has to restore the state as well.
        RefPtr<LumoClipLayer> outer = clip(0, 4, 4);
        Node* parent = outer.get();
        for (int i = 0; i < 9; ++i) {
            RefPtr<LumoClipLayer> inner = clip(0, 4, 4);
            parent->addChild(inner.get());
            parent = inner.get();
        }
        nodes.emplace_back("ten levels", outer);
    }
    // Run with the stencil test off and on, since a node that simply switched it off at the end
    // would pass one of the two. Unusual values likewise tell a restored state from one reset to
    // defaults.
    for (bool testOn : {false, true}) {
        testsupport::setUnusualStencilState(testOn);
        const engine::StencilState before = engine::StencilState::capture();
        for (const auto& [what, node] : nodes) {
            draw(node.get(), 4, 4);
            EXPECT_EQ(engine::StencilState::capture(), before) << what << (testOn ? ", test on" : ", test off");
        }
    }
    // The unusual state was set by the test and not by a node, so the test has to take it back.
    testsupport::resetStencilState();
}

}  // namespace
