// The colouring scene's page: file names, colour files, screen geometry per
// window size, the photo frame's paper and what opens when files are missing.
#include <gtest/gtest.h>

#include <cmath>

#include "CanvasLayout.h"
#include "DrawSceneFixture.h"
#include "PageFiles.h"
#include "engine/base/Log.h"

namespace drawtest {
namespace {

using engine::Vec2;

// Checks how a colouring page is laid out, which files it asks for and what it shows. The
// CanvasGeometry and PageFiles tests are tables of inputs and expected results and need no scene.
// The DrawScenePage tests write a small content folder, open the scene on it and then look at
// nodes, log lines and texture pixels. Those that open several pages reset the Director and set
// the window size again before the next open(), and the ones that damage files write the content
// anew as well.
struct GeometryCase {
    int w, h;
    bool phone;
    float scale;
    Vec2 anchor, position;
    float wiperMin, wiperMax;
};

// Phone rows hang the canvas by its top centre, tablet rows by its top left corner. On phones the
// gap above the canvas follows the window width: 1920 - 1652.8125 = 267.1875 at 1080 wide, and two
// thirds of that, 178.125, at 720. The 1200 x 1920 row has the same gap rule but a smaller scale
// than its width alone would give.
TEST(CanvasGeometry, LayoutClassScaleAnchorPositionAndWiperRange) {
    const GeometryCase cases[] = {
        {1080, 1920, true, 1.345825f, {0.5f, 1}, {540, 1652.8125f}, 105, 1433},
        {720, 1280, true, 0.897217f, {0.5f, 1}, {360, 1101.875f}, 105, 1433},
        {1440, 3040, true, 1.794434f, {0.5f, 1}, {720, 2683.75f}, 105, 1433},
        {1536, 2048, false, 1.738281f, {0, 1}, {0, 2048}, 577, 1373},
        {1200, 1920, true, 1.369934f, {0.5f, 1}, {600, 1623.125f}, 105, 1433},
        {1024, 1536, false, 1.158854f, {0, 1}, {0, 1536}, 847, 1614},  // exactly 3:2 is a tablet
        {2048, 1536, false, 1.303711f, {0, 1}, {389.375f, 1536}, -319, 477},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const CanvasLayout l = CanvasLayout::forWindow(static_cast<float>(c.w), static_cast<float>(c.h));
        EXPECT_EQ(l.phone, c.phone);
        EXPECT_NEAR(l.canvasScale, c.scale, 1e-5);
        EXPECT_EQ(l.canvasAnchor, c.anchor);
        EXPECT_NEAR(l.canvasPosition.x, c.position.x, 1e-3);
        EXPECT_NEAR(l.canvasPosition.y, c.position.y, 1e-3);
        EXPECT_NEAR(l.wiperMin, c.wiperMin, 1e-3);
        EXPECT_NEAR(l.wiperMax, c.wiperMax, 1e-3);
        // The fraction is clamped at both ends: 95 on a phone, 10 short of the minimum 105, still
        // gives 0, and 1443 gives 1. Halfway, at 769, it is 0.5.
        EXPECT_NEAR(l.wiperFraction(l.wiperMin - 10), 0.f, 1e-6);
        EXPECT_NEAR(l.wiperFraction((l.wiperMin + l.wiperMax) / 2), 0.5f, 1e-5);
        EXPECT_NEAR(l.wiperFraction(l.wiperMax + 10), 1.f, 1e-6);
    }
}

// Category 4 repeats its ten pictures, so pages 9 and 19 both give number 10 and page 10 starts
// again at 01. Category 2 has a picture per page, with page 25 giving 26. The other rows depend on
// the category, and several categories share one file, such as 1 and 8.
TEST(PageFiles, ParticleImageByCategoryAndPage) {
    const struct {
        int category, page;
        const char* file;
    } cases[] = {
        {4, 9, "images/draw/particle/particle_04_10.png"},  {4, 19, "images/draw/particle/particle_04_10.png"},
        {4, 10, "images/draw/particle/particle_04_01.png"}, {4, 0, "images/draw/particle/particle_04_01.png"},
        {2, 25, "images/draw/particle/particle_02_26.png"}, {1, 3, "images/draw/particle/particle_010308.png"},
        {8, 0, "images/draw/particle/particle_010308.png"}, {6, 0, "images/draw/particle/particle_050611.png"},
        {11, 0, "images/draw/particle/particle_050611.png"}, {10, 0, "images/draw/particle/particle_0710.png"},
        {9, 0, "images/draw/particle/particle_09.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageFiles::particleImage(c.category, c.page), c.file) << c.category << ":" << c.page;
    }
}

TEST(PageFiles, KoreanPicturesOnlyForPhotoFramesThatHaveThem) {
    // Stands in for the file lookup: it claims that every Korean picture exists, so the category 2
    // and English rows prove that existence alone does not select one.
    const auto krExists = [](const std::string& path) { return path.find("_kr.png") != std::string::npos; };
    const auto nothing = [](const std::string&) { return false; };
    const struct {
        const char* language;
        int category;
        bool exists;
        const char* lineArt;
    } cases[] = {
        {"ko", 1, true, "images/draw/panel/line/1/03_kr.png"},
        {"ko", 1, false, "images/draw/panel/line/1/03.png"},
        {"ko", 2, true, "images/draw/panel/line/2/03.png"},
        {"en", 1, true, "images/draw/panel/line/1/03.png"},
    };
    for (const auto& c : cases) {
        // Pages count from 0 and file names from 01, so page 2 asks for 03.
        const PagePictures p = PageFiles::pictures(c.category, 2, c.language, c.exists ? krExists : nothing);
        EXPECT_EQ(p.lineArt, c.lineArt) << c.language << " " << c.category;
        // The expected mask and colour image take their suffix from the expected line art, because
        // the three pictures must come from the same set to lie over each other.
        const bool kr = std::string(c.lineArt).find("_kr") != std::string::npos;
        const std::string n = kr ? "03_kr.png" : "03.png";
        EXPECT_EQ(p.photoMask, "images/draw/panel/line/" + std::to_string(c.category) + "/photo/" + n);
        EXPECT_EQ(p.colorImage, "images/draw/panel/color/" + std::to_string(c.category) + "/" + n);
    }
    // Photo frames have a colour file for each page, here page 4 as number 5; category 7 has one
    // file whatever the page.
    EXPECT_EQ(PageFiles::paletteFile(1, 4), "json/color_1_5.json");
    EXPECT_EQ(PageFiles::paletteFile(7, 4), "json/color_7.json");
}

// The first character is skipped whatever it is, the next six must be hex digits of either case,
// and the rest is ignored. "0FF8000" therefore reads as FF8000, which is 255, 128, 0, while
// "#ff800" is one digit short.
TEST(PageFiles, ColourTexts) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"#ff8000", true}, {"xff8000", true}, {"0FF8000", true}, {"#FF8000", true}, {"#ff8000 and more", true},
        {"#ff800", false}, {"", false},       {"#gg8000", false}, {"#ff 000", false},
    };
    for (const auto& c : cases) {
        // Starts from a colour that no row expects, so a parser that returns true without writing
        // its result is caught.
        engine::Color3B got(1, 2, 3);
        EXPECT_EQ(PageFiles::parseColor(c.text, got), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(got, engine::Color3B(255, 128, 0)) << c.text;
        }
    }
}

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Entries are looked up as color1 up to count, which makes the order in the file irrelevant and
// leaves color4 out when count is 3. A missing or malformed entry is skipped without ending the
// list. A count that is negative or not a number gives no colours, yet the file still counts as
// parsed; that flag is false just for text that is not valid JSON.
TEST(PageFiles, ColourFileCountsAndBadEntries) {
    const engine::Color3B a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    const struct {
        const char* name;
        const char* json;
        bool parsed;
        std::vector<engine::Color3B> colors;
    } cases[] = {
        {"count 3 of 4", R"({"colors":{"count":3,"color1":"#010203","color2":"#040506","color3":"#070809","color4":"#ffffff"}})",
         true, {a, b, c}},
        {"file order", R"({"colors":{"color2":"#040506","count":2,"color1":"#010203"}})", true, {a, b}},
        {"bad entries skipped",
         R"({"colors":{"count":5,"color1":7,"color2":"#0405","color3":"#zz0809","color4":"#070809","color5":null}})",
         true, {c}},
        {"missing entry", R"({"colors":{"count":3,"color1":"#010203","color3":"#070809"}})", true, {a, c}},
        {"negative count", R"({"colors":{"count":-2,"color1":"#010203"}})", true, {}},
        {"huge count", R"({"colors":{"count":2147483647,"color1":"#010203","color2":"#040506"}})", true, {a, b}},
        {"count not a number", R"({"colors":{"count":"2","color1":"#010203"}})", true, {}},
        {"no colours", R"({"left":1})", true, {}},
        {"not json", "{colors", false, {}},
        {"nested deep", nullptr, false, {}},
        {"empty", "", false, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A file nested this deep once took the recursive reader past the stack.
        const std::string deep = "{\"colors\":" + std::string(300000, '[');
        // A null json selects the deeply nested text. The "empty" row is an empty string and not
        // null, so it reaches the parser as zero bytes.
        const ColorFile f = PageFiles::parseColorFile(bytes(k.json ? k.json : deep), false);
        EXPECT_EQ(f.parsed, k.parsed);
        EXPECT_EQ(f.colors, k.colors);
    }
    // With true as the second argument the window of a photo frame is read too. The file gives
    // edges and the result holds a size: 72 - 24 = 48 wide and 96 - 32 = 64 high.
    const ColorFile photo =
        PageFiles::parseColorFile(bytes(R"({"left":24,"top":32,"right":72,"bottom":96,"colors":{"count":0}})"), true);
    EXPECT_TRUE(photo.hasRect);
    EXPECT_EQ(photo.photoRect, engine::Rect(24, 32, 48, 64));
}

// Adds a photo frame page in category 1 to the base class's page in category 2, so a test can open
// either.
class DrawScenePage : public DrawSceneTest {
protected:
    // Runs from SetUp before the app environment starts, and again from tests that removed or
    // overwrote files, so it must restore each file they touch.
    void writeContent() override {
        DrawSceneTest::writeContent();
        // A photo frame: the mask is opaque except for a window at
        // (24, 32)-(72, 96) from the top-left, where the photo goes.
        const auto inWindow = [](int x, int y) { return x >= 24 && x < 72 && y >= 32 && y < 96; };
        dir.write("images/draw/panel/line/1/01.png", solidPng(kPageW, kPageH, {0, 0, 0, 0}));
        dir.write("images/draw/panel/line/1/photo/01.png", png(kPageW, kPageH, [&](int x, int y) {
                      return inWindow(x, y) ? Rgba{0, 0, 0, 0} : Rgba{0, 0, 0, 255};
                  }));
        // Solid blue, unlike the paper and the photo, so a colour image drawn on the canvas by
        // mistake would show up in the composite.
        dir.write("images/draw/panel/color/1/01.png", solidPng(kPageW, kPageH, {0, 0, 255, 255}));
        dir.write("json/color_1_1.json",
                  R"({"left":24,"top":32,"right":72,"bottom":96,"colors":{"count":1,"color1":"#123456"}})");
        dir.write("photo.png", solidPng(30, 40, {255, 0, 255, 255}));
    }

    // The canvas as drawn, page pixels, origin at the bottom left.
    Pixels composite() {
        engine::Node* canvas = layer->getCanvas();
        // Kept and put back below, since onCanvas() converts through the canvas's transform and
        // later touches would miss their points.
        const Vec2 anchor = canvas->getAnchorPoint(), position = canvas->getPosition();
        const float scale = canvas->getScale();
        // With no offset and a scale of 1, one canvas unit falls on one pixel of the target.
        canvas->setAnchorPoint(Vec2(0, 0));
        canvas->setPosition(0, 0);
        canvas->setScale(1);
        auto target = engine::RenderTexture::create(kPageW, kPageH);
        // Cleared to transparent, so a spot the canvas leaves undrawn reads as alpha 0 and cannot
        // pass for white paper.
        target->beginWithClear(0, 0, 0, 0);
        canvas->visit();
        target->end();
        canvas->setAnchorPoint(anchor);
        canvas->setPosition(position);
        canvas->setScale(scale);
        return Pixels(target.get());
    }
};

// The 30 x 40 photo has to grow by 1.6 to fill the 48 x 64 window, so magenta close to two
// opposite corners shows that it is scaled and not just placed.
TEST_F(DrawScenePage, PhotoShowsThroughTheFrameWindowAndPaperElsewhere) {
    ASSERT_TRUE(open(1, 0, (dir / "photo.png")));
    // The window lies 32 from the top and 128 - 96 = 32 from the bottom, so its y range is the
    // same in either direction.
    EXPECT_EQ(layer->getPhotoRect(), engine::Rect(24, 32, 48, 64));
    ASSERT_NE(layer->getPhotoSprite(), nullptr);
    EXPECT_EQ(layer->getPalette(), std::vector<engine::Color3B>{engine::Color3B(0x12, 0x34, 0x56)});
    Pixels page = composite();
    // The window, in bottom-left coordinates: x 24..72, y 32..96.
    for (const Vec2 p : {Vec2(25, 33), Vec2(48, 64), Vec2(71, 95)}) {
        const Rgba c = page.at(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{255, 0, 255, 255})) << p.x << "," << p.y;
    }
    // x = 23 and x = 72 are the first columns outside the window on each side, as its right edge
    // is exclusive. The mask is opaque black there, yet the page must show white: the mask cuts
    // the photo and is not itself seen.
    for (const Vec2 p : {Vec2(5, 5), Vec2(23, 64), Vec2(72, 64), Vec2(48, 100), Vec2(90, 120)}) {
        const Rgba c = page.at(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{255, 255, 255, 255})) << p.x << "," << p.y;
    }
}

// Each case must give a page that can be painted on, not merely a scene that is not null. The
// first two rows leave the photo frame without a usable photo, the others take files away from
// category 2.
TEST_F(DrawScenePage, MissingFilesStillOpenAPage) {
    struct Case {
        const char* name;
        int category;
        std::string photo;
        std::vector<std::string> remove;
    };
    const Case cases[] = {
        {"photo frame without a photo", 1, "", {}},
        {"photo frame with a photo that does not load", 1, "no-such-photo.png", {}},
        {"no line art", 2, "", {"images/draw/panel/line/2/01.png"}},
        {"no colour files", 2, "", {"json/color_2.json", "json/particleColor.json"}},
        {"no colour image", 2, "", {"images/draw/panel/color/2/01.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : c.remove) std::remove((dir / f).c_str());
        // The lookup remembers paths it has resolved, so without this a file just deleted, or one
        // restored after the last case, could be answered from the old entry.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        engine::ScopedLogCapture log;
        ASSERT_TRUE(open(c.category, 0, c.photo));
        ASSERT_NE(layer->getPaintTexture(), nullptr);
        ASSERT_NE(layer->getPaper(), nullptr);
        // Holds for the category 2 rows too, as those pages have no photo at all.
        EXPECT_EQ(layer->getPhotoSprite(), nullptr);
        // The page can be coloured: a crayon tap lands in the paint texture
        // (in the middle, clear of the strip's handle over a large page's
        // lower-left corner).
        layer->strokes().setPaintMode(PAINT_CRAYON);
        // Taken from the layer and not from kPageW, because without a line art the page need not
        // have the size of the tiny pictures.
        const int mx = static_cast<int>(layer->getPageSize().width / 2);
        const int my = static_cast<int>(layer->getPageSize().height / 2);
        fingers.tap(onCanvas({static_cast<float>(mx), static_cast<float>(my)}));
        EXPECT_EQ(Pixels(layer->getPaintTexture()).alpha(mx, my), 255);
        // Green is enough to tell them apart: white has 255, while the magenta photo, the black
        // mask and the blue colour image all have 0.
        if (c.category == 1) {
            // White paper over the whole page, the window included.
            EXPECT_EQ(composite().at(48, 64).g, 255);
        }
        // The window size is set after the reset, so that the next open() lays the page out for
        // it, and the files removed by this case are written back.
        engine::Director::resetForTesting();
        setWindow(1080, 1920);
        writeContent();
    }
}

// The two colour lists come from separate files, so the broken one empties the palette while the
// particle list keeps its single colour.
TEST_F(DrawScenePage, BrokenColourFileLogsAndLeavesItsListEmpty) {
    dir.write("json/color_2.json", "{not json");
    engine::ScopedLogCapture log;
    ASSERT_TRUE(open());
    EXPECT_TRUE(layer->getPalette().empty());
    EXPECT_EQ(layer->getParticleColors().size(), 1u);
    EXPECT_TRUE(log.sink().contains("PARSE ERROR in json/color_2.json"));
}

TEST_F(DrawScenePage, PagePicturesOfTheWrongSizeAreRefusedByName) {
    // A line art larger than the page would make every canvas texture as
    // large; a colour image or mask must lie pixel for pixel over it.
    const struct {
        const char* name;
        const char* file;
        int width, height;
        const char* logged;
    } cases[] = {
        {"line art past the page", "images/draw/panel/line/2/01.png", 769, 1024, "line/2/01.png failed: image size 769x1024 is larger"},
        {"colour image of another size", "images/draw/panel/color/2/01.png", kPageW, kPageH + 1,
         "color/2/01.png failed: image size 96x129 is not the expected 96x128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each picture is one pixel too large in one direction, 769 wide or 129 high, so a check
        // that is off by one would let it through.
        dir.write(c.file, solidPng(c.width, c.height, {0, 0, 0, 255}));
        engine::FileUtils::getInstance()->purgeCachedEntries();
        engine::ScopedLogCapture log;
        ASSERT_TRUE(open());
        // The expected text includes the end of the path and both sizes, so the log has to say
        // which picture was refused and why.
        EXPECT_TRUE(log.contains(c.logged));
        // Shows that the refused line art did not set the page size after all.
        EXPECT_LE(layer->getPageSize().width, CanvasLayout::kPageWidth);
        // The page still takes a stroke (in its middle, clear of the strip).
        layer->strokes().setPaintMode(PAINT_CRAYON);
        const int mx = static_cast<int>(layer->getPageSize().width / 2);
        const int my = static_cast<int>(layer->getPageSize().height / 2);
        fingers.tap(onCanvas({static_cast<float>(mx), static_cast<float>(my)}));
        EXPECT_EQ(Pixels(layer->getPaintTexture()).alpha(mx, my), 255);
        engine::Director::resetForTesting();
        // Textures are cached under their full path, and the cases write different pictures to the
        // same paths. A texture left from this case could be used in place of the restored file.
        engine::TextureCache::getInstance()->removeAllTextures();
        setWindow(1080, 1920);
        writeContent();
    }
}

TEST_F(DrawScenePage, KoreanLineArtOnlyForPhotoFrames) {
    dir.write("images/draw/panel/line/1/01_kr.png", solidPng(kPageW, kPageH, {0, 0, 0, 0}));
    dir.write("images/draw/panel/color/1/01_kr.png", solidPng(kPageW, kPageH, {0, 0, 0, 255}));
    dir.write("images/draw/panel/line/2/01_kr.png", solidPng(kPageW, kPageH, {0, 0, 0, 0}));
    // Set before open(), which chooses the pictures. It is a global, and TearDown clears it so
    // that later tests start without a language.
    UserDataManager::g_strSpecificLanguageCode = "ko";
    ASSERT_TRUE(open(1, 0, (dir / "photo.png")));
    EXPECT_EQ(layer->getColorImagePath(), "images/draw/panel/color/1/01_kr.png");
    // The language stays "ko" for the second page, so the plain file name there is due to the
    // category.
    engine::Director::resetForTesting();
    setWindow(1080, 1920);
    ASSERT_TRUE(open(2, 0));
    EXPECT_EQ(layer->getColorImagePath(), "images/draw/panel/color/2/01.png");
}

// The expected values come from CanvasLayout itself, whose numbers the geometry table checks; what
// is tested here is that the scene's nodes follow them in both classes.
TEST_F(DrawScenePage, CanvasAndChromeFollowTheLayoutClass) {
    for (const auto& size : {std::make_pair(1080, 1920), std::make_pair(1536, 2048)}) {
        SCOPED_TRACE(size.first);
        engine::Director::resetForTesting();
        setWindow(static_cast<float>(size.first), static_cast<float>(size.second));
        ASSERT_TRUE(open());
        const CanvasLayout expected = CanvasLayout::forWindow(size.first, size.second);
        // The effect and drag nodes must share the canvas's placement exactly, or a point on the
        // page would land elsewhere on the screen in each of them.
        for (engine::Node* n : {layer->getCanvas(), layer->getEffectNode(), layer->getDragNode()}) {
            EXPECT_EQ(n->getPosition(), expected.canvasPosition);
            EXPECT_EQ(n->getAnchorPoint(), expected.canvasAnchor);
            EXPECT_FLOAT_EQ(n->getScale(), expected.canvasScale);
        }
        EXPECT_EQ(layer->getCanvas()->getContentSize(), engine::Size(kPageW, kPageH));
        // The knob: placed by its corner 40 x 40 at its design spot, slid by
        // its centre.
        engine::Sprite* knob = layer->getKnob();
        ASSERT_NE(knob, nullptr);
        const float D = expected.designHeight;
        // Design positions count down from the top, while the node's y counts up from the bottom,
        // hence D minus the distance and minus the knob's height of 40. On a phone x is 105, the
        // lower end of the wiper range.
        const Vec2 corner = expected.phone ? Vec2(105, D - 100 - 40) : Vec2(1442, D - 510 - 40);
        EXPECT_EQ(knob->getPosition(), corner);
        EXPECT_EQ(knob->isFlipY(), !expected.phone);
        // The strip sits 280 design units up and is placed in screen units, so it needs the
        // factor. The UI layer carries the scale itself, which is why its content height stays D.
        EXPECT_FLOAT_EQ(layer->getStripLayer()->getPositionY(), 280 * expected.uiScale);
        EXPECT_FLOAT_EQ(layer->getUILayer()->getScale(), expected.uiScale);
        EXPECT_FLOAT_EQ(layer->getUILayer()->getContentSize().height, D);
    }
}

}  // namespace
}  // namespace drawtest

namespace drawtest {
namespace {

// Left and right halves meet at x = 48, so the samples at 10 and 80 lie well inside one half each.
TEST_F(DrawScenePage, ImageLoadedIntoARenderTextureReplacesItsPixels) {
    // Left half opaque green, right half fully transparent: the transparent
    // half must clear what was there, not blend over it.
    dir.write("saved.png", png(kPageW, kPageH, [](int x, int) {
                  return x < kPageW / 2 ? Rgba{0, 200, 0, 255} : Rgba{0, 0, 0, 0};
              }));
    ASSERT_TRUE(open());
    // Opaque red beforehand makes both mistakes visible: blending would leave alpha 255 on the
    // right, and a load that did nothing would leave red on the left.
    layer->getPaintTexture()->clear(1, 0, 0, 1);
    layer->loadImageToRenderTexture("saved.png", layer->getPaintTexture());
    Pixels paint(layer->getPaintTexture());
    EXPECT_EQ(paint.at(10, 10).g, 200);
    EXPECT_EQ(paint.at(10, 10).r, 0);
    EXPECT_EQ(paint.alpha(80, 10), 0);
    // The picture must not stay in the texture cache, where a saved file written again under the
    // same name could be answered with its old pixels.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(engine::FileUtils::getInstance()->fullPathForFilename("saved.png")),
              nullptr);

    // A file that does not load leaves the texture as it was.
    layer->loadImageToRenderTexture("missing.png", layer->getPaintTexture());
    // Reads the texture anew, because Pixels copies the data when it is built and the earlier
    // object would show the old state whatever happened.
    EXPECT_EQ(Pixels(layer->getPaintTexture()).at(10, 10).g, 200);
}

}  // namespace
}  // namespace drawtest
