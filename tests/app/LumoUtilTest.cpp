// Framework helpers: scene searches, time readings that wrap, the random
// generator, the device-language filter and resized sprites.
#include <gtest/gtest.h>

#include "LumoUtil.h"
#include "engine/base/Clock.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "support/GLTest.h"

namespace {

using engine::Node;
using engine::RefPtr;

// root(tag 1, "a") -> [x(tag 2) -> [y(tag 3, "a")], z(tag 2, "a")]
struct Tree {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> x = Node::create();
    RefPtr<Node> y = Node::create();
    RefPtr<Node> z = Node::create();
    // The shared tags make order visible: tag 2 sits on both x and z, and the string "a" on root,
    // y and z, so a wrong walk returns a different node. Adding x before z fixes the sibling order
    // that the expected lists rely on.
    Tree() {
        root->setTag(1);
        root->addStringTag("a");
        x->setTag(2);
        y->setTag(3);
        y->addStringTag("a");
        z->setTag(2);
        z->addStringTag("a");
        root->addChild(x);
        x->addChild(y);
        root->addChild(z);
    }
};

TEST(LumoUtil, SearchesAreDepthFirstNodeBeforeChildren) {
    Tree t;
    // The last argument says whether the start node itself may match. Only root has tag 1, so
    // false finds nothing and true finds root.
    EXPECT_EQ(LumoUtil::findFirstChildByTag(t.root.get(), 1, false), nullptr);
    EXPECT_EQ(LumoUtil::findFirstChildByTag(t.root.get(), 1, true), t.root.get());
    EXPECT_EQ(LumoUtil::findFirstChildByTag(t.root.get(), 2, false), t.x.get());
    // z is nearer to root than y, but the walk finishes x's whole branch before it reaches z. A
    // level-by-level search would return z here.
    EXPECT_EQ(LumoUtil::findFirstChildByTag(t.root.get(), std::string("a"), false), t.y.get());
    EXPECT_EQ(LumoUtil::findFirstChildByTag(t.root.get(), std::string("a"), true), t.root.get());
    EXPECT_EQ(LumoUtil::findFirstChildByTag(nullptr, 2, true), nullptr);

    std::vector<Node*> found;
    // The two collecting searches by tag take no such switch: the start node is listed first when
    // it matches.
    LumoUtil::findAllChildsByTag(t.root.get(), std::string("a"), found);
    EXPECT_EQ(found, (std::vector<Node*>{t.root.get(), t.y.get(), t.z.get()}));
    found.clear();
    LumoUtil::findAllChildsByTag(t.root.get(), 2, found);
    EXPECT_EQ(found, (std::vector<Node*>{t.x.get(), t.z.get()}));

    std::vector<Node*> all;
    // Each node in the tree is a Node, so only the depth limit and the switch for the start node
    // decide the result. Depth 0 stays at root, 1 reaches x and z but not y, and 5 goes past the
    // deepest node and gives all four.
    LumoUtil::findAllChildsByClass<Node>(t.root.get(), all, 0, true);
    EXPECT_EQ(all, std::vector<Node*>{t.root.get()});
    all.clear();
    LumoUtil::findAllChildsByClass<Node>(t.root.get(), all, 1, false);
    EXPECT_EQ(all, (std::vector<Node*>{t.x.get(), t.z.get()}));
    all.clear();
    LumoUtil::findAllChildsByClass<Node>(t.root.get(), all, 5, true);
    EXPECT_EQ(all.size(), 4u);
}

TEST(LumoUtil, TouchSwitchesFoundAndSet) {
    auto root = engine::Layer::create();
    auto plain = Node::create();
    auto on = engine::Layer::create();
    auto off = engine::Layer::create();
    auto deep = engine::Layer::create();
    on->setTouchEnabled(true);
    deep->setTouchEnabled(true);
    root->setTouchEnabled(true);
    root->addChild(plain);
    root->addChild(on);
    root->addChild(off);
    plain->addChild(deep);
    // deep comes before on because its parent plain was added first. The search has to pass
    // through plain, which is not a layer, to find it.
    EXPECT_EQ(LumoUtil::findAllTouchEnable(root.get(), true),
              (std::vector<Node*>{root.get(), deep.get(), on.get()}));
    auto found = LumoUtil::findAllTouchEnable(root.get(), false);
    EXPECT_EQ(found, (std::vector<Node*>{deep.get(), on.get()}));
    // Only the nodes in the list are switched. root was left out of it by the false above, so it
    // keeps its touches.
    LumoUtil::setAllTouchEnable(found, false);
    EXPECT_FALSE(on->isTouchEnabled());
    EXPECT_FALSE(deep->isTouchEnabled());
    EXPECT_TRUE(root->isTouchEnabled());
    EXPECT_TRUE(LumoUtil::findAllTouchEnable(root.get(), false).empty());
}

TEST(LumoUtil, InsideTestIncludesEdges) {
    auto node = Node::create();
    node->setContentSize(engine::Size(10, 20));
    EXPECT_TRUE(LumoUtil::isPositionInsideNode(node.get(), {0, 0}));
    EXPECT_TRUE(LumoUtil::isPositionInsideNode(node.get(), {10, 20}));
    // The other coordinate is well within range in both failing cases, so the 0.01 beyond the edge
    // is what decides.
    EXPECT_FALSE(LumoUtil::isPositionInsideNode(node.get(), {10.01f, 5}));
    EXPECT_FALSE(LumoUtil::isPositionInsideNode(node.get(), {5, -0.01f}));
    EXPECT_EQ(LumoUtil::getCenterOfContentSize(node.get()), engine::Vec2(5, 10));
}

TEST(LumoUtil, MillisecondDifferencesSurviveThe32BitWrap) {
    // Wall-clock milliseconds are far beyond 32 bits today; readings wrap
    // but nearby ones still differ by the time between them.
    const int64_t starts[] = {1766448000000, (int64_t{1} << 32) * 400 + 10, 4294967296LL * 3 - 20};
    // The third start lies 20 ms below a multiple of 2^32, so the 50 ms step crosses it: the low
    // 32 bits taken as signed go from -20 to 30, still 50 apart.
    for (int64_t start : starts) {
        engine::Clock::setFixed(start);
        int64_t a = LumoUtil::getMillisecondNow();
        engine::Clock::advance(50);
        // Both readings are held in 64 bits, so a jump between them would show as a huge
        // difference instead of cancelling out in 32-bit arithmetic.
        int64_t b = LumoUtil::getMillisecondNow();
        EXPECT_EQ(b - a, 50) << start;
        EXPECT_GE(a, INT32_MIN);
        EXPECT_LE(a, INT32_MAX);
    }
    // The fixed clock is static state that outlives this test, so it has to be undone. The checks
    // above are all EXPECTs, so this line is reached even when one fails.
    engine::Clock::useSystem();
}

TEST(LumoUtil, RandomRangesAndRepeatableSeed) {
    LumoUtil::seedRandom(12345);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) first.push_back(LumoUtil::random_raw(1.0));
    LumoUtil::seedRandom(12345);
    // Exact equality is right for doubles here, since the same seed has to repeat the same values
    // bit for bit.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(LumoUtil::random_raw(1.0), first[i]);

    double sum = 0;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive, so a bound of 1 leaves only 0. An empty range from 2 to 2
        // gives its one value.
        EXPECT_EQ(LumoUtil::random_int(1), 0);
        EXPECT_EQ(LumoUtil::random(2.f, 2.f), 2.f);
        int r = LumoUtil::random_int(6);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 6);
        double x = LumoUtil::random_raw(3.0);
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 3.0);
        sum += x;
    }
    // The mean of an even spread over 0 to 3 is 1.5. Over 2000 draws it strays by about 0.02, so
    // 0.15 leaves wide room while still catching a lopsided generator.
    EXPECT_NEAR(sum / 2000, 1.5, 0.15);
    LumoUtil::seedRandom(54321);
    EXPECT_NE(LumoUtil::random_raw(1.0), first[0]);

    engine::Clock::setFixed(1000);
    // The fixed 1000 ms enters as 1000000, a thousand times finer, and 1000000 % 7 is 1. A bound
    // of 0 gives 0 instead of dividing by zero.
    EXPECT_EQ(LumoUtil::random_int_from_time(7), 1000000u % 7);
    EXPECT_EQ(LumoUtil::random_int_from_time(0), 0u);
    engine::Clock::useSystem();
}

TEST(LumoUtil, PreferredLocalesFilteredAgainstSupportedLanguages) {
    // Unsupported languages are replaced by en-US, not dropped, so the list keeps its length and
    // order and may hold en-US twice. An entry with no language before the hyphen passes through
    // unchanged.
    engine::DeviceLocale::setPreferredLocales({"fil-PH", "zh-Hant-TW", "pt-BR", "sv-SE", "ko-KR", "-XX"});
    EXPECT_EQ(LumoUtil::getPreferredLanguageAndRegions(),
              (std::vector<std::string>{"en-US", "zh-Hant-TW", "pt-BR", "en-US", "ko-KR", "-XX"}));

    LumoUtil::setCurrentLanguageCode("");
    struct Case { const char* locale; const char* code; };
    const Case cases[] = {{"ko-KR", "ko"}, {"ja-JP", "ja"}, {"nl-NL", "nl"}, {"sv-SE", "en"}, {"ar-EG", "ar"}};
    for (const Case& c : cases) {
        engine::DeviceLocale::setPreferredLocales({c.locale});
        EXPECT_EQ(LumoUtil::getCurrentLanguageCode(), c.code) << c.locale;
    }
    // A code set by hand wins over the device, whose last locale from the loop is still ar-EG.
    LumoUtil::setCurrentLanguageCode("fr");
    EXPECT_EQ(LumoUtil::getCurrentLanguageCode(), "fr");
    LumoUtil::setCurrentLanguageCode("");
    engine::DeviceLocale::useSystem();

    // Case is ignored and the language may carry a script. Both parts count: cn fails for Chinese,
    // and hk fails for English.
    EXPECT_TRUE(LumoUtil::isTranditionalChinese("ZH", "Tw"));
    EXPECT_TRUE(LumoUtil::isTranditionalChinese("zh-Hant", "mo"));
    EXPECT_FALSE(LumoUtil::isTranditionalChinese("zh", "cn"));
    EXPECT_FALSE(LumoUtil::isTranditionalChinese("en", "hk"));
}

TEST(DeviceLocale, PosixNamesBecomeTags) {
    // The underscore becomes a hyphen, and everything from the dot or the at sign on is cut off.
    EXPECT_EQ(engine::DeviceLocale::fromPosixLocale("ko_KR.UTF-8"), "ko-KR");
    EXPECT_EQ(engine::DeviceLocale::fromPosixLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(engine::DeviceLocale::fromPosixLocale("C.UTF-8"), "");
    EXPECT_EQ(engine::DeviceLocale::fromPosixLocale("POSIX"), "");
    EXPECT_EQ(engine::DeviceLocale::languageOf("KO-kr"), engine::DeviceLocale::Korean);
    // An unknown language falls back to English, as sv-SE does above.
    EXPECT_EQ(engine::DeviceLocale::languageOf("xx"), engine::DeviceLocale::English);
}

class LumoUtilGL : public testsupport::GLTest {};

TEST_F(LumoUtilGL, ResizedSpriteHasExactSizeAndUprightPicture) {
    // 100 x 50: top half red, bottom half blue.
    std::vector<uint8_t> rgba(100 * 50 * 4);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Rows are stored top first, four bytes per pixel: x 3, y 2 starts at (2 * 100 + 3) *
            // 4 = 812. Green is never written and stays 0 from the vector.
            uint8_t* p = &rgba[(y * 100 + x) * 4];
            p[0] = y < 25 ? 255 : 0;
            p[2] = y < 25 ? 0 : 255;
            p[3] = 255;
        }
    }
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(100, 50, rgba.data(), false));
    auto texture = engine::Texture2D::createWithImage(image);
    auto source = engine::Sprite::createWithTexture(texture.get());
    ASSERT_TRUE(source);

    // 100 x 50 becomes 20 x 20, so the picture is squeezed by 0.2 across and 0.4 down. The
    // proportions are not kept.
    auto resized = LumoUtil::newResizedSprite(source.get(), 20, 20);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(LumoUtil::newResizedSprite(nullptr, 20, 20), nullptr);

    auto check = engine::RenderTexture::create(20, 20);
    // With its anchor and position both at 0, the sprite covers the 20 x 20 target exactly. The
    // target is cleared to transparent, so an opaque corner pixel can only come from the sprite.
    resized->setAnchorPoint(engine::Vec2(0, 0));
    resized->setPosition(0, 0);
    check->beginWithClear(0, 0, 0, 0);
    resized->visit();
    check->end();
    auto out = check->newImage();
    ASSERT_TRUE(out);
    auto pixel = [&](int x, int y) { return out->data() + (y * 20 + x) * 4; };  // top row first
    // The colours meet at row 10. Rows 2 and 17 are far enough from it to escape blending, and a
    // flipped picture would swap them.
    EXPECT_EQ(pixel(10, 2)[0], 255);
    EXPECT_EQ(pixel(10, 2)[2], 0);
    EXPECT_EQ(pixel(10, 17)[0], 0);
    EXPECT_EQ(pixel(10, 17)[2], 255);
    EXPECT_EQ(pixel(0, 0)[3], 255);
    EXPECT_EQ(pixel(19, 19)[3], 255);
}

}  // namespace
