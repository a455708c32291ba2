// The tool bar and the palette strip on the generated content pack, driven
// by touches through the dispatcher as a child's finger would: what a new
// page opens with, lists that come back with their last choice, colours
// from the palette, repeated taps, the bars collapsing and coming back,
// stickers pulled out of the strip, sounds, and memory over many switches.
#include <gtest/gtest.h>

#include <cmath>

#include "BrushTool.h"
#include "DrawSceneFixture.h"
#include "DrawTabTwo.h"
#include "ToolType.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/AppEnvironment.h"

namespace drawtest {
namespace {

using engine::Vec2;

// Counts the node itself and, by recursion, its whole subtree, so a single leaf gives 1. The last
// test compares this number for the scene before and after many tool switches.
size_t nodeCount(const engine::Node* node) {
    size_t n = 1;
    for (const auto& child : node->getChildren()) n += nodeCount(child.get());
    return n;
}

class ToolStrip : public DrawSceneTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("images/draw/panel/line");
        DrawSceneTest::SetUp();
        // The test folder first: a palette of its own over the pack's.
        testsupport::searchContentPack({dir.path()});
        // Several sounds depend on the language, so it is fixed here; the test that needs other
        // languages sets them itself before it opens a page.
        UserDataManager::it()->setCurrentLanguageCode("en");
    }
    void TearDown() override {
        // The language lives on a singleton that outlasts the fixture. Without this step the
        // choice would leak into the next test of the process.
        UserDataManager::it()->setCurrentLanguageCode("");
        DrawSceneTest::TearDown();
    }
    void writeContent() override {
        // Leaves both JSON objects open; the closing braces are added when the file is written.
        // Colour i is (20i, 200 - 15i, 7i), so color1 is #14b907 and color10 is #c83246. No two
        // are alike, so a palette index that is off by one shows up as a wrong colour. Going far
        // beyond 10 entries would push red past 255 and out of its two hex digits.
        std::string colors = R"({"colors":{"count":10)";
        for (int i = 1; i <= 10; ++i) {
            char c[40];
            std::snprintf(c, sizeof c, R"(,"color%d":"#%02x%02x%02x")", i, 20 * i, 200 - 15 * i, 7 * i);
            colors += c;
        }
        dir.write("json/color_2.json", colors + "}}");
    }

    DrawTabTwo* strip() const { return layer->getTabTwo(); }
    engine::TableView* table() const { return strip()->getTableView(); }
    void frames(float seconds, float step = 0.1f) {
        // The small tolerance absorbs the rounding of repeated float additions. Without it a sum
        // that ends just below the target would run one frame too many; frames(0.7f) means seven
        // steps of 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine::Director::getInstance()->mainLoop(step);
    }

    // One finger; a frame of no time after each event lets what it started
    // (a queued stroke, a list reload) happen without moving any clock.
    void down(const Vec2& world) {
        // Remembered because up() takes no position of its own: a finger is lifted where it was
        // last put or moved.
        at = world;
        finger.down(world);
    }
    void move(const Vec2& world) {
        at = world;
        finger.move(world);
    }
    void up() { finger.up(at); }
    void tap(const Vec2& world) {
        down(world);
        up();
    }
    void tapTool(int tool) {
        engine::Node* item = layer->getToolMenu()->getChildByTag(tool);
        // A fatal assertion leaves only this helper, not the test that called it, so the test runs
        // on and later checks may fail as a consequence.
        ASSERT_NE(item, nullptr);
        const engine::Size s = item->getContentSize();
        // Going through the button's own transform keeps the tap on its centre whatever the window
        // scale and wherever the bar stands at that moment.
        tap(item->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    // Scrolls cell idx into view and taps its lower part, where the table
    // takes the touch.
    void tapCell(unsigned idx) {
        const float x = table()->offsetFromIndex(idx).x;
        const float minX = table()->minContainerOffset().x;
        // Aims to put the cell's left edge 600 units into the strip, held within the scroll range.
        // A cell at x = 1000 gives offset -400; one at x = 300 would give +300 and is held at 0;
        // cells near the far end stop at minX.
        table()->setContentOffset(Vec2(std::max(minX, std::min(0.f, 600.f - x)), 0));
        // The frame comes between the scroll and the lookup so the table can bring in the cells
        // for its new offset. No time passes, so waits such as the collapse timer are not
        // shortened.
        engine::Director::getInstance()->mainLoop(0.f);
        engine::TableViewCell* cell = table()->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr) << "cell " << idx;
        tap(cell->convertToWorldSpace(Vec2(strip()->cellWidth(idx) / 2, 100)));
    }
    float itemY(unsigned idx) const {
        engine::TableViewCell* cell = table()->cellAtIndex(idx);
        engine::Node* item = cell ? cell->getChildByTag(DrawTabTwo::kItemTag) : nullptr;
        // NaN stands for a cell that is not in use or has no item. It equals nothing, so every
        // EXPECT_FLOAT_EQ on it fails instead of passing by accident.
        return item ? item->getPosition().y : NAN;
    }
    int playsOf(const std::string& name) const { return plays(name); }
    // Read from the layer on each call, because some tests open the page again under another
    // window size.
    float u() const { return layer->getLayout().uiScale; }

    testsupport::TouchDriver finger{0, 0.f};
    Vec2 at;
};

TEST_F(ToolStrip, NewPageOpensOnTheMagicCrayonAndItsFirstStrokeRevealsTheColourImage) {
    ASSERT_TRUE(open(2, 0));
    ASSERT_NE(strip(), nullptr);
    EXPECT_EQ(strip()->getListType(), TOOL_CRAYON);
    // A selection code is the list type times 100 plus the cell index: 101 is cell 1 of the crayon
    // list, and 305 further down is cell 5 of the glitter list.
    EXPECT_EQ(strip()->getSelectionCode(), 101);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_MAGIC);
    EXPECT_EQ(table()->getCellsUsed().size() > 3, true);
    // The chosen item stands at -80 and the others at -160, so the height alone tells which cell
    // is selected.
    EXPECT_FLOAT_EQ(itemY(1), -80.f);
    for (unsigned lowered : {0u, 2u, 3u}) EXPECT_FLOAT_EQ(itemY(lowered), -160.f) << "cell " << lowered;
    auto* magic = dynamic_cast<BrushTool*>(table()->cellAtIndex(1)->getChildByTag(DrawTabTwo::kItemTag));
    ASSERT_NE(magic, nullptr);
    EXPECT_TRUE(magic->isHandShown());
    // The crayon button is the chosen one.
    auto* crayon = dynamic_cast<engine::MenuItem*>(layer->getToolMenu()->getChildByTag(TOOL_CRAYON));
    auto* brush = dynamic_cast<engine::MenuItem*>(layer->getToolMenu()->getChildByTag(TOOL_BRUSH));
    // The button of the open list is disabled and the others stay enabled; that is how the menu
    // marks the current tool.
    EXPECT_FALSE(crayon->isEnabled());
    EXPECT_TRUE(brush->isEnabled());

    // A dab in the middle of the page shows the colour image there.
    const engine::Size page = layer->getPageSize();
    const Vec2 c(page.width / 2, page.height / 2);
    // Empties the textures first, so the pixel read below can come only from this one tap.
    clearTextures();
    tap(onCanvas(c));
    engine::Image colour;
    ASSERT_TRUE(colour.initWithFile(engine::FileUtils::getInstance()->fullPathForFilename(layer->getColorImagePath())));
    const Rgba painted = Pixels(layer->getPaintTexture()).at(int(c.x), int(c.y));
    // The image file and the page may differ in size, so the page point is scaled into the image:
    // on a page 1000 wide with an image 500 wide, x = 400 reads column 200.
    const int sx = int(c.x * colour.width() / page.width), sy = int(c.y * colour.height() / page.height);
    // Page y counts upwards while the image's rows start at the top, hence the flip: with 100
    // rows, sy = 30 reads row 69. Each pixel takes four bytes.
    const uint8_t* want = colour.data() + (static_cast<size_t>(colour.height() - 1 - sy) * colour.width() + sx) * 4;
    // Full coverage is required before the colours are compared; a half transparent dab would hold
    // weaker values than the image.
    ASSERT_EQ(painted.a, 255);
    EXPECT_NEAR(painted.r, want[0], 3);
    EXPECT_NEAR(painted.g, want[1], 3);
    EXPECT_NEAR(painted.b, want[2], 3);
}

// The strip's lower area lies over the page's bottom edge: a finger there
// works the strip and never paints; just above it, the page takes it.
TEST_F(ToolStrip, TheStripsOwnAreaIsKeptFromThePageBeneath) {
    for (const auto& size : {std::make_pair(1080.f, 1920.f), std::make_pair(1536.f, 2048.f)}) {
        SCOPED_TRACE(std::to_string(int(size.first)) + "x" + std::to_string(int(size.second)));
        // Each size starts from a fresh director, so nothing of the previous page or window
        // carries over into this round.
        engine::Director::resetForTesting();
        setWindow(size.first, size.second);
        ASSERT_TRUE(open(2, 0));
        tapCell(2);
        ASSERT_EQ(layer->strokes().paintMode(), PAINT_CRAYON);
        const engine::Rect page(Vec2(), layer->getPageSize());
        struct Case {
            float stripY;
            bool paints;
        };
        // One stroke 40 units below the edge of the strip's own area and one 40 above it. A change
        // of kOwnAreaTop moves both along.
        for (const Case c : {Case{DrawTabTwo::kOwnAreaTop - 40, false}, Case{DrawTabTwo::kOwnAreaTop + 40, true}}) {
            SCOPED_TRACE(c.stripY);
            clearTextures();
            const Vec2 from = layer->getStripLayer()->convertToWorldSpace(Vec2(700, c.stripY));
            const Vec2 to = layer->getStripLayer()->convertToWorldSpace(Vec2(900, c.stripY));
            // Shows that the stroke really starts over the page. Otherwise the case that expects
            // no paint would pass simply because the finger missed the paper.
            ASSERT_TRUE(page.containsPoint(layer->getCanvas()->convertToNodeSpace(from)));
            down(from);
            move(to);
            up();
            // Any pixel with some alpha counts as ink, which is enough here: the question is
            // whether the page received the stroke, not how it looks.
            const int inked =
                Pixels(layer->getPaintTexture()).countIf([](const Rgba& p) { return p.a != 0; });
            EXPECT_EQ(inked > 0, c.paints) << inked;
        }
    }
}

TEST_F(ToolStrip, AListComesBackWithItsLastChoice) {
    ASSERT_TRUE(open(2, 0));
    tapTool(TOOL_GLITTER);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_GLITTER);
    tapCell(5);
    EXPECT_EQ(strip()->getSelectionCode(), 305);
    // One play in total, although the list was already opened with a choice of its own: opening a
    // list is silent for this sound, choosing a cell is not.
    EXPECT_EQ(playsOf("tool/glitter_select"), 1);
    tapTool(TOOL_CRAYON);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_MAGIC);
    EXPECT_EQ(strip()->getSelectionCode(), 101);
    tapTool(TOOL_GLITTER);
    EXPECT_EQ(strip()->getSelectionCode(), 305);
    // The layer's table of last choices counts tools from 0, while tool types count from 1, hence
    // the subtraction.
    EXPECT_EQ(layer->getSelectIndex(TOOL_GLITTER - 1), 5);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_GLITTER);
    ASSERT_NE(layer->strokes().patternSource(), nullptr);
    // The tiles cover the page in one texture.
    EXPECT_EQ(layer->strokes().patternSource()->getContentSize().width, layer->getPageSize().width);
    EXPECT_FLOAT_EQ(itemY(5), -80.f);
    EXPECT_FLOAT_EQ(itemY(4), -160.f);
}

TEST_F(ToolStrip, PaletteCrayonsCarryTheirColourIntoTheStroke) {
    ASSERT_TRUE(open(2, 0));
    ASSERT_EQ(layer->getPalette().size(), 10u);
    EXPECT_EQ(table()->getCellsUsed().empty(), false);
    // Two cells come before the palette colours, so 10 colours make 12 cells and cell n shows
    // palette entry n - 2: cell 11 is entry 9, cell 2 is entry 0.
    EXPECT_EQ(strip()->numberOfCellsInTableView(table()), 12u);
    tapCell(11);
    EXPECT_EQ(strip()->getSelectionCode(), 111);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_CRAYON);
    const engine::Color3B want = layer->getPalette()[9];
    EXPECT_EQ(layer->strokes().crayonColor(), want);
    EXPECT_FLOAT_EQ(itemY(11), -80.f);
    EXPECT_FLOAT_EQ(itemY(10), -160.f);  // its neighbour stays down

    clearTextures();
    const engine::Size page = layer->getPageSize();
    const Vec2 c(page.width / 2, page.height / 2);
    tap(onCanvas(c));
    const Rgba p = Pixels(layer->getPaintTexture()).at(int(c.x), int(c.y));
    // Alpha is the divisor in the checks below, so it must not be zero. Dividing by it undoes the
    // premultiplication: red 200 at alpha 128 is stored as 100, and 100 * 255 / 128 gives 199,
    // which is inside the tolerance of 4.
    ASSERT_GT(p.a, 0);
    // Premultiplied: compare the colour, not its coverage.
    EXPECT_NEAR(p.r * 255 / p.a, want.r, 4);
    EXPECT_NEAR(p.g * 255 / p.a, want.g, 4);
    EXPECT_NEAR(p.b * 255 / p.a, want.b, 4);

    // The brush list has the same cells and keeps a colour of its own.
    tapTool(TOOL_BRUSH);
    EXPECT_EQ(strip()->numberOfCellsInTableView(table()), 12u);
    tapCell(2);
    EXPECT_EQ(layer->strokes().brushColor(), layer->getPalette()[0]);
    // Crayon and brush keep separate colours; choosing a brush must leave the crayon's colour as
    // it was.
    EXPECT_EQ(layer->strokes().crayonColor(), want);
}

TEST_F(ToolStrip, TouchingTheChosenItemAgainPlaysNothingAndChangesNothing) {
    ASSERT_TRUE(open(2, 0));
    struct Case {
        int tool;
        unsigned item;
    };
    for (const Case c : {Case{TOOL_CRAYON, 1}, Case{TOOL_GLITTER, 3}, Case{TOOL_PATTERN, 2}}) {
        SCOPED_TRACE(c.tool);
        if (c.tool != strip()->getListType()) tapTool(c.tool);
        // The crayon case needs no first tap, since a new page already has item 1 chosen. The
        // other cases choose their item here, so that the tap after clearCalls() is the repeated
        // one.
        if (c.item != 1) tapCell(c.item);
        const int mode = layer->strokes().paintMode();
        engine::Sprite* source = layer->strokes().patternSource();
        recording->clearCalls();
        tapCell(c.item);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a recorded call that begins with "play " returns 0 and fails.
        for (const auto& call : recording->calls()) EXPECT_NE(call.rfind("play ", 0), 0u) << call;
        EXPECT_EQ(layer->strokes().paintMode(), mode);
        // Compares the pointer, not the look: a repeated tap must not build the pattern sprite
        // anew, even an identical one.
        EXPECT_EQ(layer->strokes().patternSource(), source);
        EXPECT_EQ(strip()->getSelectionCode(), c.tool * 100 + int(c.item));
    }
}

TEST_F(ToolStrip, ChoicesPlayTheirSounds) {
    ASSERT_TRUE(open(2, 0));
    tapTool(TOOL_PATTERN);
    tapCell(3);
    EXPECT_EQ(playsOf("tool/pogak"), 1);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_PATTERN);
    // Cell 0 of the pattern list is the eraser. It must also drop the pattern source, or the old
    // pattern would stay attached to the strokes.
    tapCell(0);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_ERASER);
    EXPECT_EQ(layer->strokes().patternSource(), nullptr);
    // A crayon cheers with one of four greetings; the raised figure plays its note.
    tapTool(TOOL_CRAYON);
    // Cleared after the switch of lists, so that only the sounds of the cell itself are counted.
    recording->clearCalls();
    tapCell(4);
    int greetings = 0;
    // Which greeting is played is left open, so the plays of all four are added up. A sum of 1
    // means exactly one was heard, and only once.
    for (const char* g : {"tool/yipee", "tool/Yay2", "tool/yahoo", "tool/hahaha"}) greetings += playsOf(g);
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(playsOf("doremi/04"), 1);
}

TEST_F(ToolStrip, ToolSoundsFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* sound;
    };
    // Korean and English have a sticker sound each; Japanese gets button_splash in its place.
    for (const Case c : {Case{"ko", "tool/sticker_kr"}, Case{"en", "tool/sticker"}, Case{"ja", "button_splash"}}) {
        SCOPED_TRACE(c.language);
        UserDataManager::it()->setCurrentLanguageCode(c.language);
        ASSERT_TRUE(open(2, 0));
        recording->clearCalls();
        tapTool(TOOL_STICKER);
        EXPECT_EQ(playsOf(c.sound), 1);
        EXPECT_EQ(strip()->getListType(), TOOL_STICKER);
    }
}

TEST_F(ToolStrip, TheFirstToolOtherThanTheCrayonCollapsesTheBars) {
    struct Case {
        float w, h;
        bool collapses;
    };
    // Width over height is 0.5625 and 0.75 for the sizes that collapse and 0.667 for the one that
    // does not. The odd one lies between the others, so a single limit on the ratio cannot
    // reproduce this table.
    for (const Case c : {Case{1080, 1920, true}, Case{1536, 2048, true}, Case{1280, 1920, false}}) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        engine::Director::resetForTesting();
        setWindow(c.w, c.h);
        ASSERT_TRUE(open(2, 0));
        const Vec2 stripHome = layer->getStripLayer()->getPosition();
        tapTool(TOOL_CRAYON);
        // Longer than the three-second wait, so a timer wrongly started by the crayon would have
        // run out by now.
        frames(4.f);
        EXPECT_FALSE(layer->isCollapseArmed());
        EXPECT_EQ(layer->getToolBarLayer()->getPosition(), Vec2(0, 0));
        tapTool(TOOL_BRUSH);
        // Half a second covers the movement only: the first collapse does not wait the three
        // seconds that later ones do.
        frames(0.5f);
        if (c.collapses) {
            EXPECT_TRUE(layer->isCollapseArmed());
            EXPECT_FALSE(layer->isTabExpanded());
            // Bar and strip both travel 280 layout units times the scale. The bar goes from 0 down
            // to -280, the strip from 280 down to 0.
            EXPECT_FLOAT_EQ(layer->getToolBarLayer()->getPosition().y, -280 * u());
            EXPECT_FLOAT_EQ(layer->getStripLayer()->getPosition().y, 0);
            // These two children of the strip layer swap visibility when the bars collapse.
            EXPECT_FALSE(layer->getStripLayer()->getChildByTag(301)->isVisible());
            EXPECT_TRUE(layer->getStripLayer()->getChildByTag(302)->isVisible());
        } else {
            // With the half second before, this is well past the three-second wait, so a delayed
            // collapse would be caught too.
            frames(4.f);
            EXPECT_TRUE(layer->isTabExpanded());
            EXPECT_EQ(layer->getToolBarLayer()->getPosition(), Vec2(0, 0));
            EXPECT_EQ(layer->getStripLayer()->getPosition(), stripHome);
            // Even the handle moves nothing.
            const engine::Rect h = strip()->getHandle()->boundingBox();
            tap(layer->getStripLayer()->convertToWorldSpace(Vec2(h.getMidX(), h.getMidY())));
            frames(1.f);
            EXPECT_EQ(layer->getStripLayer()->getPosition(), stripHome);
        }
    }
}

TEST_F(ToolStrip, ArmedBarsCollapseThreeSecondsAfterTheLastTouchAndComeBackOnTheHandle) {
    ASSERT_TRUE(open(2, 0));
    tapTool(TOOL_GLITTER);
    frames(0.5f);
    ASSERT_FALSE(layer->isTabExpanded());
    // The handle brings them back; the timer starts when the strip arrives.
    const engine::Rect h = strip()->getHandle()->boundingBox();
    tap(layer->getStripLayer()->convertToWorldSpace(Vec2(h.getMidX(), h.getMidY())));
    // The state changes at the tap itself, before the bars have moved; the positions are checked
    // only after they had time to arrive.
    EXPECT_TRUE(layer->isTabExpanded());
    frames(0.4f);
    EXPECT_FLOAT_EQ(layer->getStripLayer()->getPosition().y, 280 * u());
    EXPECT_FLOAT_EQ(layer->getToolBarLayer()->getPosition().y, 0);
    frames(2.f);
    tapCell(4);  // a choice restarts the wait
    // By now 4.5 seconds have passed since the bars arrived but only 2.5 since the choice. If
    // tapCell(4) had not restarted the wait, they would be down already.
    frames(2.5f);
    EXPECT_TRUE(layer->isTabExpanded());
    // Brings the time since the choice to 3.2 seconds, just over the wait.
    frames(0.7f);
    EXPECT_FALSE(layer->isTabExpanded());
}

TEST_F(ToolStrip, StickersArePulledOutVerticallyAndTheListScrollsSideways) {
    ASSERT_TRUE(open(2, 0));
    tapTool(TOOL_STICKER);
    ASSERT_EQ(strip()->numberOfCellsInTableView(table()), 37u);
    EXPECT_NEAR(table()->minContainerOffset().x, -7088.1f, 0.05f);
    engine::TableViewCell* cell = table()->cellAtIndex(2);
    ASSERT_NE(cell, nullptr);
    const Vec2 onSticker = cell->convertToWorldSpace(Vec2(strip()->cellWidth(2) / 2, 190));

    // Sideways: the list scrolls, nothing is pulled.
    down(onSticker);
    // Ten steps of 30 units to the left with a constant rise of 2, so the movement is clearly
    // sideways and stays far below the height that pulls a sticker.
    for (int i = 1; i <= 10; ++i) move(onSticker + Vec2(-30.f * i, 2));
    up();
    EXPECT_LT(table()->getContentOffset().x, -100.f);
    EXPECT_EQ(layer->strokes().draggedSticker(), nullptr);
    // Gives the scroll time to run out, so that it does not disturb the offset set next.
    frames(1.f);

    // Past an end, then up by more than 30 points: sticker 3 comes out and
    // the list goes back inside its bounds.
    table()->setContentOffset(Vec2(-7300, 0));
    engine::Director::getInstance()->mainLoop(0.f);
    engine::TableViewCell* last = table()->cellAtIndex(35);
    ASSERT_NE(last, nullptr);
    const Vec2 start = last->convertToWorldSpace(Vec2(strip()->cellWidth(35) / 2, 190));
    recording->clearCalls();
    down(start);
    // Touching a sticker already switches the paint mode; the sticker itself appears only once the
    // finger has risen far enough, so 20 units give none and 45 do.
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_STICKER);
    move(start + Vec2(0, 20));
    EXPECT_EQ(layer->strokes().draggedSticker(), nullptr);
    move(start + Vec2(0, 45));
    ASSERT_NE(layer->strokes().draggedSticker(), nullptr);
    EXPECT_FLOAT_EQ(layer->strokes().draggedSticker()->getScale(), 0.72f);
    EXPECT_EQ(playsOf("tool/sticker_select"), 1);
    frames(0.3f);
    EXPECT_NEAR(table()->getContentOffset().x, -7088.f, 0.5f);

    // Dropped on the page it lands in the sticker texture only, at 0.72.
    clearTextures();
    const engine::Size page = layer->getPageSize();
    const Vec2 centre = layer->getCanvas()->convertToWorldSpace(Vec2(page.width / 2, page.height / 2));
    move(centre);
    // Taken before the finger is lifted, because the drop ends the drag and the sticker may be
    // gone afterwards.
    const float stickerWidth = layer->strokes().draggedSticker()->getContentSize().width;
    up();
    frames(0.1f);
    const Pixels stickers(layer->getStickerTexture());
    const auto box = stickers.box([](const Rgba& p) { return p.a > 0; });
    ASSERT_GE(box[0], 0);
    // The picture's own opaque part, scaled by 0.72.
    engine::Image picture;
    // Files count from 1 and cells from 0, so cell 35 carries picture 36.
    ASSERT_TRUE(picture.initWithFile(
        engine::FileUtils::getInstance()->fullPathForFilename("images/draw/source/sticker/sticker_icon_36.png")));
    // Starts as an empty range that the first opaque pixel replaces. The right edge is exclusive:
    // opaque columns 10 to 89 give 10 and 90, a width of 80.
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.data()[(static_cast<size_t>(y) * picture.width() + x) * 4 + 3] == 0) continue;
            left = std::min(left, x), right = std::max(right, x + 1);
        }
    }
    // Converts picture pixels to the sprite's units: a sprite 200 wide from a picture of 100
    // pixels, 80 of them opaque, gives 160, and about 115 on the page after the scale of 0.72.
    const float opaque = stickerWidth * static_cast<float>(right - left) / static_cast<float>(picture.width());
    EXPECT_NEAR(box[2] - box[0], opaque * 0.72f, 4.f);
    EXPECT_EQ(Pixels(layer->getPaintTexture()).countIf([](const Rgba& p) { return p.a > 0; }), 0);
}

TEST_F(ToolStrip, ATouchBesideTheStickersPullsNoneLeftFromAnEarlierTouch) {
    ASSERT_TRUE(open(2, 0));
    tapTool(TOOL_STICKER);
    engine::TableViewCell* cell = table()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    tap(cell->convertToWorldSpace(Vec2(strip()->cellWidth(1) / 2, 190)));  // on a sticker, no pull
    // Then a pull that starts above every sticker.
    const Vec2 above = cell->convertToWorldSpace(Vec2(strip()->cellWidth(1) / 2, 330));
    down(above);
    // Rises 80 units, far more than a pull needs. A sticker remembered from the tap before would
    // come out here.
    move(above + Vec2(0, 80));
    up();
    EXPECT_EQ(layer->strokes().draggedSticker(), nullptr);
}

TEST_F(ToolStrip, SwitchingToolsAndScrollingKeepsTexturesAndNodesLevel) {
    ASSERT_TRUE(open(2, 0));
    auto round = [&] {
        for (int tool = TOOL_CRAYON; tool <= TOOL_STICKER; ++tool) {
            tapTool(tool);
            const float minX = table()->minContainerOffset().x;
            // Steps through the whole list with a short frame at each stop, so cells are brought
            // in and given up all along the way.
            for (float x = 0; x > minX; x -= 300.f) {
                table()->setContentOffset(Vec2(x, 0));
                engine::Director::getInstance()->mainLoop(0.02f);
            }
            table()->setContentOffset(Vec2(0, 0));
            engine::Director::getInstance()->mainLoop(0.02f);
        }
        // Each round ends on the list it began with, and unused textures are then dropped, so the
        // counts compare equal states.
        tapTool(TOOL_CRAYON);
        engine::TextureCache::getInstance()->removeUnusedTextures();
    };
    // The first round only warms up: whatever is made once and kept is in the baseline, and growth
    // after it means something piles up.
    round();
    const size_t textures = engine::TextureCache::getInstance()->size();
    const size_t nodes = nodeCount(scene.get());
    // Nineteen rounds follow the first. Each has five real switches, as its opening tap on the
    // crayon finds that list already open.
    for (int i = 1; i < 20; ++i) round();  // 100 tool switches in all
    EXPECT_EQ(engine::TextureCache::getInstance()->size(), textures);
    EXPECT_EQ(nodeCount(scene.get()), nodes);
    std::printf("after the first round: %zu textures, %zu nodes\n", textures, nodes);
}

}  // namespace
}  // namespace drawtest
