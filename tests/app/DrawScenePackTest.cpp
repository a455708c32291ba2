// Every page of every category of the generated content pack opens in both
// layout classes with all its files found: a missing picture, colour file or
// layout file shows up as a file-utilities or texture log line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "DrawSceneFixture.h"
#include "engine/base/Log.h"
#include "support/AppEnvironment.h"

namespace drawtest {
namespace {

// Opens pages of the content pack through DrawScene and checks both what the opened layer holds
// and what was logged on the way. The fixture lets the base class start the app environment on its
// temporary folder before it turns to the pack. The parameterised test gets a category from the
// suite at the bottom, takes its page count here and walks the pages in two window sizes. A second
// test scribbles on one page and compares sampled pixels of the paint texture with the colour
// image.
int pagesIn(int category) { return category == 1 ? 21 : category == 2 ? 26 : 20; }

class DrawScenePackPage : public DrawSceneTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("images/draw/panel/line");
        DrawSceneTest::SetUp();
        testsupport::searchContentPack();
    }
    // Does not call the base version: its tiny pictures and colour files could otherwise stand in
    // for ones the pack lacks.
    void writeContent() override {
        // The factors keep the gradient inside a byte: 63 * 4 = 252 and 47 * 5 = 235.
        dir.write("photo.png", png(64, 48, [](int x, int y) { return Rgba{uint8_t(x * 4), uint8_t(y * 5), 128, 255}; }));
    }
};

class DrawScenePack : public DrawScenePackPage, public ::testing::WithParamInterface<int> {};

// Case-sensitive substring match on the message alone, so a reworded log line in the loading code
// has to be followed here or the check goes blind.
bool isMissingFileLine(const engine::LogLine& line) {
    const std::string& m = line.message;
    return m.find("not found") != std::string::npos || m.find("cannot") != std::string::npos ||
           m.find("failed") != std::string::npos || m.find("PARSE ERROR") != std::string::npos ||
           m.find("no line art") != std::string::npos || m.find("without a photo") != std::string::npos;
}

TEST_P(DrawScenePack, EveryPageOpensInBothLayoutsWithAllItsFiles) {
    const int category = GetParam();
    // Category 1 is the photo frames; without a photo they would log a line that counts as a
    // missing file.
    const std::string photo = category == 1 ? dir / "photo.png" : "";
    for (const auto& size : {std::make_pair(1080.f, 1920.f), std::make_pair(1536.f, 2048.f)}) {
        for (int page = 0; page < pagesIn(category); ++page) {
            SCOPED_TRACE(std::to_string(category) + ":" + std::to_string(page) + " at " +
                         std::to_string(static_cast<int>(size.first)));
            engine::Director::resetForTesting();
            engine::TextureCache::getInstance()->removeUnusedTextures();
            setWindow(size.first, size.second);
            // Declared inside the loop and before open(), so it holds the loading lines of this
            // page and not those of an earlier one.
            engine::ScopedLogCapture log;
            ASSERT_TRUE(open(category, page, photo));
            for (const auto& line : log.sink().lines()) {
                EXPECT_FALSE(isMissingFileLine(line)) << line.tag << ": " << line.message;
            }
            EXPECT_NE(layer->getLineArt(), nullptr);
            EXPECT_NE(layer->strokes().patternSource(), nullptr);
            EXPECT_NE(layer->strokes().stampSprite(), nullptr);
            EXPECT_NE(layer->getKnob(), nullptr);
            EXPECT_NE(layer->getParticleSystem(), nullptr);
            EXPECT_FALSE(layer->getPalette().empty());
            EXPECT_FALSE(layer->getParticleColors().empty());
            if (category == 1) {
                EXPECT_NE(layer->getPhotoSprite(), nullptr);
            }
            if (::testing::Test::HasFailure()) return;  // one page's story is enough
        }
    }
}

// A magic scribble on a real page shows the page's colour image where the
// finger went. With COLORING_TEST_SHOTS set to a folder, the whole screen is
// saved there to be looked at.
TEST_F(DrawScenePackPage, MagicScribbleRevealsTheColourImage) {
    for (const auto& size : {std::make_pair(1080.f, 1920.f), std::make_pair(1536.f, 2048.f)}) {
        engine::Director::resetForTesting();
        setWindow(size.first, size.second);
        ASSERT_TRUE(open(2, 0));
        ASSERT_EQ(layer->strokes().paintMode(), PAINT_MAGIC);
        engine::Vec2 at(150, 700);
        fingers.down(onCanvas(at));
        // Sixty moves of 8 take x from 150 to 630 while y swings between 450 and 950.
        for (int i = 1; i <= 60; ++i) {
            at = engine::Vec2(150.f + 8 * i, 700.f + 250 * std::sin(i / 6.f));
            fingers.move(onCanvas(at));
        }
        fingers.up(onCanvas(at));

        engine::Image colour;
        ASSERT_TRUE(colour.initWithFile(engine::FileUtils::getInstance()->fullPathForFilename(
            layer->getColorImagePath())));
        Pixels paint(layer->getPaintTexture());
        int covered = 0, matching = 0;
        for (int y = 0; y < paint.height(); y += 3) {
            for (int x = 0; x < paint.width(); x += 3) {
                const Rgba p = paint.at(x, y);
                // Partly covered pixels at the stroke's edge mix colour with transparency and
                // cannot be compared directly.
                if (p.a != 255) continue;
                ++covered;
                // Pixels counts y from the bottom, the image data from the top row: y = 0 reads
                // the last row. The index needs a colour image as large as the paint texture.
                const uint8_t* c = colour.data() + (static_cast<size_t>(paint.height() - 1 - y) * colour.width() + x) * 4;
                if (c[3] == 255 && std::abs(p.r - c[0]) <= 2 && std::abs(p.g - c[1]) <= 2 && std::abs(p.b - c[2]) <= 2)
                    ++matching;
            }
        }
        // Without a minimum, a stroke that painted nothing would pass the next line as 0 == 0.
        EXPECT_GT(covered, 1000);
        EXPECT_EQ(matching, covered);

        if (const char* shots = std::getenv("COLORING_TEST_SHOTS")) {
            auto screen = engine::RenderTexture::create(static_cast<int>(size.first), static_cast<int>(size.second));
            screen->beginWithClear(0, 0, 0, 1);
            scene->visit();
            screen->end();
            screen->saveToFile(std::string(shots) + "/magic_" + std::to_string(static_cast<int>(size.first)) + ".png");
        }
    }
}

// The end of Range is exclusive, so the categories are 1 to 11.
INSTANTIATE_TEST_SUITE_P(Categories, DrawScenePack, ::testing::Range(1, 12));

}  // namespace
}  // namespace drawtest
