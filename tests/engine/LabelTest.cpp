// System-font labels drawn into a render texture and read back: ink of the
// label's colour, sizes that follow the text, line breaks, wrapping and
// alignment, fonts of the content pack, CJK fall-back, missing and broken
// fonts, text changes and lost contexts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLContextRecovery.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "support/DrawHelpers.h"
#include "support/GLTest.h"
#include "support/HeadlessGL.h"

using namespace engine;

namespace {

const char* const kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// What a label left in a target: inked pixels, their colour and extent.
struct Ink {
    int pixels = 0;      // alpha above 128
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    long sumX = 0;
    int maxAlpha = 0;
    bool allOfColour = true;  // every inked pixel is the expected colour, premultiplied
    double centreX() const { return pixels ? static_cast<double>(sumX) / pixels : -1; }
};

Ink inkOf(RenderTexture* rt, Color3B colour) {
    Ink ink;
    const std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
    const int w = rt->getFrameBuffer()->width(), h = rt->getFrameBuffer()->height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            ink.maxAlpha = std::max<int>(ink.maxAlpha, p[3]);
            if (p[3] <= 128) continue;
            ++ink.pixels;
            ink.sumX += x;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
            const int want[3] = {colour.r * p[3] / 255, colour.g * p[3] / 255, colour.b * p[3] / 255};
            for (int c = 0; c < 3; ++c) ink.allOfColour = ink.allOfColour && std::abs(p[c] - want[c]) <= 2;
        }
    }
    return ink;
}

class LabelTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
    }
    void TearDown() override {
        LabelFont::getInstance()->setSystemFontPaths(LabelFont::defaultSystemFontPaths());
        FileUtils::getInstance()->reset();
        Director::resetForTesting();
        GLTest::TearDown();
    }
    // Draws the label with its bottom-left corner at (4, 4) of a fresh target.
    Ink draw(Label* label, Color3B colour = Color3B::WHITE, int w = 400, int h = 200) {
        target_ = RenderTexture::create(w, h);
        EXPECT_TRUE(target_);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(4, 4);
        target_->beginWithClear(0, 0, 0, 0);
        label->visit();
        target_->end();
        return inkOf(target_.get(), colour);
    }
    RefPtr<RenderTexture> target_;
};

TEST_F(LabelTest, DrawsInkOfItsColourInsideItsBox) {
    auto label = Label::create("Hello, crayons!", "system", 32);
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->hasFont());
    const Color3B red(230, 40, 20);
    label->setColor(red);
    const Ink ink = draw(label.get(), red);
    EXPECT_GT(ink.pixels, 150);
    EXPECT_TRUE(ink.allOfColour);
    const Size s = label->getContentSize();
    EXPECT_GE(ink.minX, 4);
    EXPECT_LE(ink.maxX, 4 + s.width);
    EXPECT_GE(ink.minY, 4);
    EXPECT_LE(ink.maxY, 4 + s.height);
    // Cap height of a 32-pixel font is well over half of it.
    EXPECT_GT(ink.maxY - ink.minY, 18);
}

TEST_F(LabelTest, OpacityScalesTheInk) {
    auto label = Label::create("Opacity", "system", 40);
    ASSERT_TRUE(label);
    label->setOpacity(64);
    const Ink ink = draw(label.get());
    EXPECT_GE(ink.maxAlpha, 60);
    EXPECT_LE(ink.maxAlpha, 68);
}

TEST_F(LabelTest, ContentSizeFollowsTheText) {
    auto size = [](const std::string& text) { return Label::create(text, "system", 24)->getContentSize(); };
    const Size one = size("w"), three = size("www"), twoLines = size("www\nw"), threeLines = size("w\nw\nw");
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 20);
    EXPECT_GT(three.width, 2.5f * one.width);
    // Lines stack; the widest one sets the width.
    EXPECT_EQ(twoLines.width, three.width);
    EXPECT_NEAR(twoLines.height, 2 * one.height, 1.f);
    EXPECT_NEAR(threeLines.height, 3 * one.height, 1.f);
    EXPECT_EQ(size("www\r\nw"), twoLines);
    // A bigger font is a bigger label.
    EXPECT_GT(Label::create("www", "system", 48)->getContentSize().width, 1.8f * three.width);
}

TEST_F(LabelTest, SetStringRendersAgainWithoutKeepingOldTextures) {
    auto label = Label::create("1", "system", 30);
    ASSERT_TRUE(label);
    const size_t cached = TextureCache::getInstance()->size();
    const float narrow = label->getContentSize().width;
    for (const char* text : {"12", "123", "1234", "12345"}) label->setString(text);
    EXPECT_EQ(label->getString(), "12345");
    EXPECT_GT(label->getContentSize().width, 4 * narrow);
    EXPECT_EQ(TextureCache::getInstance()->size(), cached);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(draw(label.get()).pixels, 0);
    EXPECT_EQ(TextureCache::getInstance()->size(), cached - 1);
    label->setString("back");
    EXPECT_EQ(TextureCache::getInstance()->size(), cached);
    label.reset();
    EXPECT_EQ(TextureCache::getInstance()->size(), cached - 1);
}

TEST_F(LabelTest, AlignsLinesInsideItsDimensions) {
    // The box is 300 x 120 with its bottom-left corner at (4, 4); target y
    // grows upwards.
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        double minCentreX, maxCentreX;  // of the ink
        int minInkY, maxInkY;           // the ink stays within these rows
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 4, 80, 4 + 40, 4 + 120},
        {TextHAlignment::Center, TextVAlignment::Center, 4 + 150 - 25, 4 + 150 + 25, 4 + 10, 4 + 110},
        {TextHAlignment::Right, TextVAlignment::Bottom, 4 + 300 - 80, 4 + 300, 4, 4 + 80},
    };
    for (const auto& c : cases) {
        auto label = Label::create("abc\nab", "system", 28, Size(300, 120), c.h, c.v);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getContentSize(), Size(300, 120));
        const Ink ink = draw(label.get());
        const int which = static_cast<int>(c.h);
        EXPECT_GT(ink.centreX(), c.minCentreX) << which;
        EXPECT_LT(ink.centreX(), c.maxCentreX) << which;
        EXPECT_GE(ink.minY, c.minInkY) << which;
        EXPECT_LE(ink.maxY, c.maxInkY) << which;
    }
}

TEST_F(LabelTest, WrapsWordsToTheWidth) {
    auto oneLine = Label::create("sun moon star", "system", 24);
    auto wrapped = Label::create("sun moon star", "system", 24, Size(90, 0), TextHAlignment::Left);
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_GT(oneLine->getContentSize().width, 90);
    EXPECT_EQ(wrapped->getContentSize().width, 90);
    // Three words, each on its own line.
    EXPECT_NEAR(wrapped->getContentSize().height, 3 * oneLine->getContentSize().height, 1.f);
    const Ink ink = draw(wrapped.get());
    EXPECT_LE(ink.maxX, 4 + 90);
    // A word longer than the box is cut between letters, not lost.
    auto longWord = Label::create("abcdefghijklmnop", "system", 24, Size(60, 0), TextHAlignment::Left);
    EXPECT_GE(longWord->getContentSize().height, 3 * oneLine->getContentSize().height - 1);
    EXPECT_LE(draw(longWord.get()).maxX, 4 + 60);
}

TEST_F(LabelTest, KoreanJapaneseAndChineseComeFromTheCjkFont) {
    if (!std::filesystem::exists(kCjkFont)) GTEST_SKIP() << "no CJK font installed";
    // Characters the first font lacks would all show its one "missing" box;
    // real glyphs differ from each other.
    std::vector<std::vector<uint8_t>> seen;
    for (const char* text : {"\xED\x95\x9C", "\xEA\xB8\x80", "\xE3\x81\x82", "\xE4\xB8\xAD"}) {  // 한 글 あ 中
        auto label = Label::create(text, "system", 40);
        ASSERT_TRUE(label);
        const Ink ink = draw(label.get(), Color3B::WHITE, 64, 64);
        EXPECT_GT(ink.pixels, 60) << text;
        std::vector<uint8_t> px = target_->getFrameBuffer()->readPixels();
        for (const auto& other : seen) EXPECT_NE(px, other) << text;
        seen.push_back(px);
    }
    // Mixed scripts on one line.
    auto mixed = Label::create("Crayon \xED\x81\xAC\xEB\xA0\x88\xEC\x9A\x94", "system", 30);  // 크레요
    EXPECT_GT(mixed->getContentSize().width, Label::create("Crayon ", "system", 30)->getContentSize().width + 60);
}

// A label of malformed bytes draws; how they decode is tested with the codec
// (tests/unit/Utf8Test.cpp).
TEST_F(LabelTest, MalformedUtf8BecomesReplacementCharacters) {
    auto label = Label::create("\xFF\xFE ok \xC3", "system", 20);
    ASSERT_TRUE(label);
    EXPECT_GT(draw(label.get()).pixels, 0);
}

TEST_F(LabelTest, FontOfTheContentPackIsTakenFirst) {
    testsupport::TempDir pack;
    ASSERT_TRUE(std::filesystem::create_directories(pack.file("fonts")));
    std::filesystem::copy_file(kMonoFont, pack.file("fonts/mono.ttf"));
    FileUtils::getInstance()->setSearchPaths({pack.path()});
    // Narrow letters are much wider in a monospaced font.
    const float proportional = Label::create("iiiiiiii", "system", 24)->getContentSize().width;
    for (const char* name : {"mono", "mono.ttf", "fonts/mono.ttf"}) {
        auto label = Label::create("iiiiiiii", name, 24);
        ASSERT_TRUE(label);
        EXPECT_GT(label->getContentSize().width, 1.5f * proportional) << name;
    }
}

TEST_F(LabelTest, MissingOrBrokenFontsAreLoggedAndNeverCrash) {
    testsupport::TempDir pack;
    ASSERT_TRUE(std::filesystem::create_directories(pack.file("fonts")));
    ASSERT_TRUE(testsupport::writeBytes(pack.file("fonts/broken.ttf"), {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}));
    FileUtils::getInstance()->setSearchPaths({pack.path()});
    {
        // A broken or absent pack font: said once, and the system font draws.
        ScopedLogCapture capture;
        auto broken = Label::create("Still here", "broken.ttf", 24);
        auto absent = Label::create("Still here", "absent.ttf", 24);
        ASSERT_TRUE(broken && absent);
        EXPECT_TRUE(capture.contains("fonts/broken.ttf could not be opened"));
        EXPECT_TRUE(capture.contains("absent.ttf is not in the content pack"));
        EXPECT_GT(draw(broken.get()).pixels, 50);
        EXPECT_EQ(broken->getContentSize(), absent->getContentSize());
    }
    {
        // No font anywhere: an empty label and one clear line per font name.
        LabelFont::getInstance()->setSystemFontPaths({pack.file("nothing-here.ttf")});
        ScopedLogCapture capture;
        auto label = Label::create("Hello", "system", 24);
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->hasFont());
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
        label->setString("Hello again");
        EXPECT_EQ(draw(label.get()).pixels, 0);
        int lines = 0;
        for (const LogLine& l : capture.sink().lines()) lines += l.message.find("no font for \"system\"") != std::string::npos;
        EXPECT_EQ(lines, 1);
        // With dimensions the box stays, so layouts built around it hold.
        auto boxed = Label::create("Hello", "system", 24, Size(100, 30), TextHAlignment::Center);
        EXPECT_EQ(boxed->getContentSize(), Size(100, 30));
    }
}

TEST_F(LabelTest, OutlandishSizesAreBoundedNotFatal) {
    ScopedLogCapture capture;
    const float nan = std::nanf("");
    const struct {
        float fontSize;
        Size dimensions;
        Size expected;  // zero: only "some text shows"
    } cases[] = {
        {nan, Size(), Size()},
        {-5, Size(), Size()},
        {24, Size(1e20f, 40), Size(8192, 40)},
        {24, Size(200, 1e20f), Size(200, 8192)},
        {1e9f, Size(300, 200), Size(300, 200)},
    };
    for (const auto& c : cases) {
        auto label = Label::create("Big", "system", c.fontSize, c.dimensions, TextHAlignment::Left);
        ASSERT_TRUE(label) << c.fontSize;
        EXPECT_TRUE(label->hasFont()) << c.fontSize;
        if (c.expected.width > 0) {
            EXPECT_EQ(label->getContentSize(), c.expected) << c.fontSize;
        } else {
            EXPECT_GT(label->getContentSize().width, 0) << c.fontSize;
        }
    }
    EXPECT_TRUE(capture.contains("cut to 8192 per side"));
}

TEST_F(LabelTest, SurvivesALostContext) {
    auto label = Label::create("Again", "system", 36);
    auto orphan = Label::create("Orphan", "system", 36);
    ASSERT_TRUE(label && orphan);
    const int before = draw(label.get()).pixels;
    const int orphanBefore = draw(orphan.get()).pixels;
    ASSERT_GT(before, 0);
    // One label's texture was also dropped from the cache, so nothing would
    // reload it; it must make it again from its text.
    TextureCache::getInstance()->removeTexture(orphan->getTexture());

    GLContextRecovery::backupBeforeBackground();
    ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
    GLContextRecovery::recreateAfterContextLoss();

    EXPECT_EQ(draw(label.get()).pixels, before);
    EXPECT_EQ(draw(orphan.get()).pixels, orphanBefore);
}

}  // namespace
