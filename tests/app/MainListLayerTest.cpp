// The page list on the generated pack, with a recording owner: columns and
// cells by window shape, pages per section, which picture a frame shows,
// the preload before the table, the fade-in that gives touches back, taps
// on frames and on empty places, the way back at the remembered offset,
// the crayons' drag rule and the wheel. Fingers go through the host's touch
// entries at window coordinates.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FileUtil.h"
#include "MainListLayer.h"
#include "MenuPackFixture.h"
#include "common/strutil.h"
#include "engine/base/Log.h"

namespace menutest {
namespace {

using engine::RefPtr;

// Stands in for the menu that owns the list. Each callback that matters is written down as text in
// order of arrival, so a test can compare the whole history at once and also notice calls that
// should not have come. The list pointer has to be set before readiness is reported.
struct Owner : MainListLayerDelegate {
    std::vector<std::string> calls;
    MainListLayer* list = nullptr;
    bool popup = false;
    bool buildWhenReady = true;
    // Whether every thumbnail was in the texture cache when readiness came.
    bool allCachedWhenReady = false;

    void backToHome(int from) override { calls.push_back(strutil::format("home %d", from)); }
    int showPopup(int kind, std::string) override { return kind; }
    void readyThumblist(int from) override {
        calls.push_back(strutil::format("ready %d", from));
        // The cache is checked before the table is built, because building cells could load
        // pictures by itself and hide a preload that reported too early.
        allCachedWhenReady = true;
        for (int p = 0; p < list->getPageCount(); ++p) {
            const std::string path = MainListLayer::thumbnailFor(list->getSectionIndex(), p);
            // Textures are cached under the full path, so a path relative to the pack has to be
            // resolved before the lookup.
            const std::string key = engine::FileUtils::getInstance()->fullPathForFilename(path);
            if (!engine::TextureCache::getInstance()->textureForKey(key)) allCachedWhenReady = false;
        }
        // The list does not build its table after a preload until the owner asks. Tests clear this
        // switch to look at the state in between.
        if (buildWhenReady) list->createThumbList();
    }
    void selectThumbList(int section, int page) override {
        calls.push_back(strutil::format("select %d %d", section, page));
    }
    bool isShowPopup() override { return popup; }
};

// A picture as the colouring scene saves one (only its size matters here).
engine::Image savedThumbnail(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    engine::FileUtils::getInstance()->getWritablePath();
    engine::Image image;
    image.initWithRawData(width, height, pixels.data(), false);
    return image;
}

class MainListTest : public MenuPackTest {
protected:
    void build() {
        auto s = engine::Scene::create();
        list = MainListLayer::create();
        // In a helper, ASSERT leaves only the helper: the calling test goes on.
        ASSERT_NE(list, nullptr);
        owner.list = list.get();
        // The delegate is set before the scene runs, so the owner is in place from the first
        // frame.
        list->setDelegate(&owner);
        s->addChild(list.get(), 0, 3);
        run(s.get());
    }
    // As the owner opens a category: slide up, preload, build when ready.
    void open(int section) {
        // The section comes first because the preload takes its pages from it. The second true
        // asks for the preload and the fade-in, during which settleLoads leads to the owner's
        // ready call and so to the table. Callers that need touches still have to wait for the
        // fade to end.
        list->setSectionIndex(section);
        list->moveLayer("list", false);
        list->readyThumbList(true, true);
        settleLoads();
        list->setTouchable(true);
    }
    // The frame showing page p (hidden ones too), or null when its row is
    // not on screen.
    engine::Sprite* frameOf(int page) const {
        if (!list->getTable()) return nullptr;
        for (const auto& cell : list->getTable()->getCellsUsed()) {
            for (const auto& child : cell->getChildren()) {
                auto* s = dynamic_cast<engine::Sprite*>(child.get());
                // A frame's tag is its page number, counted from 0. The footer shares the cell
                // with the frames, so it is ruled out by its own tag.
                if (s && s->getTag() == page && child->getTag() != MainListLayer::kTagFooter) return s;
            }
        }
        return nullptr;
    }
    // A node's position is given in its parent's space, so the parent does the conversion. The
    // node must have one.
    engine::Vec2 onScreen(engine::Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    void tapAt(engine::Vec2 p) const { fingers->tap(p.x, p.y); }
    // Fingers drag the list until its end is on screen.
    void scrollToEnd() const {
        // One drag may not reach the end, so three are made. The two seconds let the table come to
        // rest, as a position read while it moves would be out of date by the time of the tap.
        for (int i = 0; i < 3; ++i) fingers->drag(width * 0.5f, height * 0.2f, width * 0.5f, height * 0.8f, 20);
        seconds(2.f);
    }
    // Hidden places in an unfilled row are skipped, so the opacity checks cover only frames that a
    // user can see.
    std::vector<engine::Sprite*> visibleFrames() const {
        std::vector<engine::Sprite*> out;
        for (const auto& cell : list->getTable()->getCellsUsed())
            for (const auto& child : cell->getChildren())
                if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->isVisible() && s->getTag() < 999)
                    out.push_back(s);
        return out;
    }

    Owner owner;
    RefPtr<MainListLayer> list;
};

TEST_F(MainListTest, ColumnsFollowTheWindowShape) {
    struct Case {
        float w, h;
        int columns;
    } cases[] = {{1080, 1920, 3}, {1536, 2048, 4}, {1200, 1600, 4}, {1199, 1600, 3}, {2048, 1536, 4}};
    // The shape decides, not the size: 1200 x 1600 is exactly 0.75 and gets 4 columns, while 1199
    // x 1600 falls just under and gets 3. A window wider than tall also gets 4.
    for (const Case& c : cases) EXPECT_EQ(MainListLayer::columnsFor(c.w, c.h), c.columns) << c.w << "x" << c.h;
}

TEST_F(MainListTest, CellsRowsAndFooterByColumnCount) {
    struct Case {
        float w, h;
        unsigned cells;
        float row, footer;
    } cases[] = {{1080, 1920, 8, 600, 375}, {1536, 2048, 6, 480, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // Both window sizes run in one test, so the director is reset to keep the first pass's
        // scene and size out of the second.
        engine::Director::resetForTesting();
        setWindow(c.w, c.h);
        build();
        open(7);
        engine::TableView* table = list->getTable();
        ASSERT_NE(table, nullptr);
        // Section 7 has 20 pages. Three columns need 7 rows and four need 5, and the footer adds
        // one cell: 8 and 6.
        EXPECT_EQ(list->numberOfCellsInTableView(table), c.cells);
        for (unsigned i = 0; i + 1 < c.cells; ++i) EXPECT_EQ(list->tableCellSizeForIndex(table, i).height, c.row);
        EXPECT_EQ(list->tableCellSizeForIndex(table, c.cells - 1).height, c.footer);
        // The width is 1536 for both windows, since cells are laid out in design units and not in
        // window points.
        EXPECT_EQ(list->tableCellSizeForIndex(table, 0).width, 1536.f);
    }
}

TEST_F(MainListTest, SectionsShowTheirPageCountsAndTheFooterRowHoldsNoPage) {
    build();
    for (auto [section, pages] : {std::pair{1, 21}, {2, 26}, {7, 20}}) {
        SCOPED_TRACE(section);
        // The table of the section before is taken down first. On the first pass there is none
        // yet.
        list->hideThumbList();
        open(section);
        EXPECT_EQ(list->getLoadedCount(), pages);
        // Every cell as the table would build it: visible frames carry the
        // pages 0..pages-1 once each; the last row has none and the footer.
        std::multiset<int> shown;
        const unsigned cells = list->numberOfCellsInTableView(list->getTable());
        for (unsigned i = 0; i < cells; ++i) {
            // Rows are asked for directly, so those the table has not put on screen are covered
            // too.
            RefPtr<engine::TableViewCell> cell = list->tableCellAtIndex(nullptr, i);
            for (const auto& child : cell->getChildren())
                if (child->isVisible() && child->getTag() != MainListLayer::kTagFooter) shown.insert(child->getTag());
            EXPECT_EQ(cell->getChildByTag(MainListLayer::kTagFooter) != nullptr, i + 1 == cells);
        }
        // These four checks together prove the set: as many entries as pages, none twice, the
        // lowest 0 and the highest pages - 1, which leaves no room for a gap.
        EXPECT_EQ(static_cast<int>(shown.size()), pages);
        EXPECT_EQ(*shown.begin(), 0);
        EXPECT_EQ(*shown.rbegin(), pages - 1);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size());
    }
}

TEST_F(MainListTest, AFrameShowsTheSavedThumbnailOrTheStockPicture) {
    const std::string saved = FileUtil::writablePath("customThumb_07_03.png");
    // The file has to exist before the list opens, because the preload picks the path for each
    // page.
    ASSERT_TRUE(savedThumbnail(FileUtil::kThumbWidth, FileUtil::kThumbHeight).savePNG(saved));
    EXPECT_EQ(MainListLayer::thumbnailFor(7, 3), saved);
    // Stock files are numbered from 1 and saved ones carry the page index: page 2 shows 03.png,
    // while customThumb_07_03 belongs to page 3, whose stock picture is 04.png.
    EXPECT_EQ(MainListLayer::thumbnailFor(7, 2), "images/list/thumb/7/03.png");
    EXPECT_EQ(MainListLayer::thumbnailFor(7, 4), "images/list/thumb/7/05.png");

    build();
    open(7);
    // The picture is a child of the frame, found by its own tag. A null result covers both a row
    // off screen and a frame without a picture.
    auto pictureOf = [&](int page) {
        engine::Sprite* frame = frameOf(page);
        return frame ? dynamic_cast<engine::Sprite*>(frame->getChildByTag(MainListLayer::kTagPicture)) : nullptr;
    };
    auto* texSaved = engine::TextureCache::getInstance()->textureForKey(saved);
    auto* texStock = engine::TextureCache::getInstance()->textureForKey(
        engine::FileUtils::getInstance()->fullPathForFilename("images/list/thumb/7/04.png"));
    ASSERT_NE(pictureOf(3), nullptr);
    EXPECT_EQ(pictureOf(3)->getTexture(), texSaved);
    EXPECT_NE(pictureOf(3)->getTexture(), texStock);
    ASSERT_NE(pictureOf(2), nullptr);
    EXPECT_EQ(pictureOf(2)->getTexture(), engine::TextureCache::getInstance()->textureForKey(
                                              engine::FileUtils::getInstance()->fullPathForFilename("images/list/thumb/7/03.png")));
}

TEST_F(MainListTest, ASavedThumbnailOfAnotherSizeIsRefusedByName) {
    // A damaged or foreign file under a thumbnail's name must not become a
    // texture of whatever size it claims.
    const std::string saved = FileUtil::writablePath("customThumb_07_03.png");
    ASSERT_TRUE(savedThumbnail(FileUtil::kThumbWidth + 1, FileUtil::kThumbHeight * 2).savePNG(saved));
    // The capture starts before the list is built, so it sees what the preload logs.
    engine::ScopedLogCapture log;
    build();
    open(7);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(saved), nullptr);
    EXPECT_TRUE(log.contains("customThumb_07_03.png failed: image size 338x896 is not the expected 337x448"));
    // The refusal costs only the texture: the frame itself is still laid out.
    ASSERT_NE(frameOf(3), nullptr);
}

TEST_F(MainListTest, KoreanPicturesOnlyInSectionOne) {
    // The pack letters pages 5, 10 and 19 of section 1 in Korean.
    UserDataManager::it()->setCurrentLanguageCode("ko");
    // Page index 4 is picture 05, one of the lettered ones. Index 3 has no Korean picture and
    // keeps the plain name, and so does section 2 even in Korean.
    EXPECT_EQ(MainListLayer::thumbnailFor(1, 4), "images/list/thumb/1/05_kr.png");
    EXPECT_EQ(MainListLayer::thumbnailFor(1, 3), "images/list/thumb/1/04.png");
    EXPECT_EQ(MainListLayer::thumbnailFor(2, 4), "images/list/thumb/2/05.png");
    UserDataManager::it()->setCurrentLanguageCode("en");
    EXPECT_EQ(MainListLayer::thumbnailFor(1, 4), "images/list/thumb/1/05.png");
}

TEST_F(MainListTest, TheTableComesOnlyAfterEveryThumbnailIsCached) {
    build();
    owner.buildWhenReady = false;
    list->setSectionIndex(2);
    list->readyThumbList(true, true);
    // Readiness is not reported from within readyThumbList. It comes only once the loads have
    // settled.
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(list->getTable(), nullptr);
    settleLoads();
    ASSERT_EQ(owner.calls, std::vector<std::string>{"ready 0"});
    EXPECT_TRUE(owner.allCachedWhenReady);
    EXPECT_EQ(list->getTable(), nullptr);
}

TEST_F(MainListTest, CellsFadeInAndGiveTouchesBackWhenTheLastFadeEnds) {
    build();
    open(7);
    ASSERT_NE(list->getTable(), nullptr);
    EXPECT_TRUE(list->isFading());
    // The count covers fades still running. It has to reach 0 before the table and the home button
    // accept touches.
    EXPECT_GT(list->getPendingFades(), 0);
    EXPECT_FALSE(list->getTable()->isTouchEnabled());
    for (engine::Sprite* f : visibleFrames()) EXPECT_EQ(f->getOpacity(), 0);
    EXPECT_EQ(list->getHomeButton()->getOpacity(), 0);
    EXPECT_FALSE(list->getHomeButton()->isEnabled());

    // A tap while the cells fade in chooses nothing.
    engine::Sprite* frame = frameOf(1);
    ASSERT_NE(frame, nullptr);
    tapAt(onScreen(frame));
    seconds(1.4f);
    // The history still holds only the ready call, so the early tap was dropped and not kept for
    // later.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ready 0"});

    EXPECT_FALSE(list->isFading());
    EXPECT_EQ(list->getPendingFades(), 0);
    EXPECT_TRUE(list->getTable()->isTouchEnabled());
    for (engine::Sprite* f : visibleFrames()) EXPECT_EQ(f->getOpacity(), 255);
    EXPECT_EQ(list->getHomeButton()->getOpacity(), 255);
    EXPECT_TRUE(list->getHomeButton()->isEnabled());
}

TEST_F(MainListTest, TappingAFrameChoosesItsPageAfterTheEffectAndKeepsTheOffset) {
    build();
    open(7);
    // The fade has to be over first, or the table would ignore the tap.
    seconds(1.4f);
    scrollToEnd();
    // Read before the tap, to be compared with what is stored for the way back.
    const engine::Vec2 offset = list->getTable()->getContentOffset();
    // Page 18 is on the last row of pages, so it is in a used cell only after the scroll.
    engine::Sprite* frame = frameOf(18);
    ASSERT_NE(frame, nullptr);
    tapAt(onScreen(frame));
    EXPECT_EQ(plays("page_select"), 1);
    ASSERT_NE(list->getSelectionCopy(), nullptr);
    EXPECT_EQ(list->getSelectionCopy()->getRotation(), frame->getRotation());
    EXPECT_TRUE(list->getEffectNode()->isVisible());
    // With the table's touches off, a second tap during the effect cannot choose another page.
    EXPECT_FALSE(list->getTable()->isTouchEnabled());
    EXPECT_EQ(owner.calls.back(), "ready 0");  // not before the effect has played
    seconds(1.f);
    EXPECT_EQ(owner.calls.back(), "select 7 18");
    EXPECT_EQ(list->getSelectionCopy(), nullptr);
    EXPECT_EQ(UserDataManager::it()->getListOffset(), offset);
}

TEST_F(MainListTest, TapsOnTheEmptyPlacesOfTheLastRowsDoNothing) {
    build();
    open(7);  // 3 columns: row 6 holds pages 18, 19 and an empty place
    seconds(1.2f);
    scrollToEnd();
    // Places are tagged row * 3 + column even where no page exists: 20 is the third place of row
    // 6, and 22 the middle one of the footer row, row 7.
    engine::Sprite* empty = frameOf(20);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isVisible());
    tapAt(onScreen(empty));
    engine::Sprite* footerRowPlace = frameOf(22);
    ASSERT_NE(footerRowPlace, nullptr);
    tapAt(onScreen(footerRowPlace));
    seconds(1.f);
    EXPECT_EQ(plays("page_select"), 0);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"ready 0"});
    // An ignored tap must not leave the table locked as a real choice does.
    EXPECT_TRUE(list->getTable()->isTouchEnabled());
}

TEST_F(MainListTest, ComingBackShowsTheRememberedOffsetWithoutFade) {
    UserDataManager::it()->setListOffset(engine::Vec2(0, -900));
    build();
    list->setSectionIndex(7);
    // With false as the second argument the table is there after one frame, with no wait for loads
    // and no fade. The owner gets no ready call either: the history further down holds only the
    // way home.
    list->readyThumbList(true, false);
    list->setTouchable(true);
    list->moveLayer("list", false);
    frames(1);
    ASSERT_NE(list->getTable(), nullptr);
    EXPECT_EQ(list->getTable()->getContentOffset(), engine::Vec2(0, -900));
    EXPECT_FALSE(list->isFading());
    EXPECT_TRUE(list->getTable()->isTouchEnabled());
    EXPECT_TRUE(list->getHomeButton()->isVisible());
    EXPECT_EQ(list->getHomeButton()->getOpacity(), 255);
    ASSERT_FALSE(visibleFrames().empty());
    for (engine::Sprite* f : visibleFrames()) EXPECT_EQ(f->getOpacity(), 255);
    EXPECT_FALSE(list->getVersionLabel()->isVisible());
    EXPECT_EQ(list->getContainer()->getPositionY(), list->getDesignHeight() - 13);

    // The home button by finger: sound, hidden, and the owner goes home.
    seconds(0.1f);
    // The tap is shifted from the button's position so that it lands within its area.
    tapAt(onScreen(list->getHomeButton()) + engine::Vec2(30, -30));
    EXPECT_EQ(plays("button_splash"), 1);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"home 0"});
    EXPECT_FALSE(list->getHomeButton()->isVisible());
    // Going back to "main" reverses what "list" did: the version label shows again and the
    // container returns to its main height.
    list->moveLayer("main", false);
    EXPECT_TRUE(list->getVersionLabel()->isVisible());
    EXPECT_EQ(list->getContainer()->getPositionY(), MainListLayer::kContainerMainY);
}

TEST_F(MainListTest, CrayonsPlayOnAWideDragAndRearmAfterTwoSeconds) {
    build();
    seconds(2.1f);  // the silent opening crayon has re-armed
    // Places are given in the 1536-wide design and scaled to the window: at a width of 1080 the
    // factor is 0.703, and 800 becomes 562.5.
    const float s = width / 1536.f;
    // The crayon area's middle, in window points ("main" mode).
    const float x = 800 * s, y = (MainListLayer::kContainerMainY - 165) * s;
    // Either of two sounds may answer a drag, so their plays are added up and only the growth of
    // the sum is checked.
    const int before = plays("crayon_touch1") + plays("yay_main");
    fingers->drag(x, y, x + 25, y + 200, 5);  // mostly vertical: not 30 across
    EXPECT_EQ(plays("crayon_touch1") + plays("yay_main"), before);
    // Lifting inside the area plays; the drag that follows within 2 s does not.
    fingers->drag(x, y, x + 80, y, 5);
    EXPECT_EQ(plays("crayon_touch1") + plays("yay_main"), before + 1);
    fingers->drag(x, y, x + 80, y, 5);
    EXPECT_EQ(plays("crayon_touch1") + plays("yay_main"), before + 1);
    seconds(2.1f);
    fingers->drag(x, y, x + 80, y, 5);
    EXPECT_EQ(plays("crayon_touch1") + plays("yay_main"), before + 2);
    // Under a popup the area does nothing.
    owner.popup = true;
    // Waiting until the crayons are armed again leaves the popup as the only reason for silence.
    seconds(2.1f);
    fingers->drag(x, y, x + 80, y, 5);
    EXPECT_EQ(plays("crayon_touch1") + plays("yay_main"), before + 2);
}

TEST_F(MainListTest, TheWheelTurnsOneDegreePerFrameAtAnyFrameTime) {
    build();
    const float start = list->getWheel()->getRotation();
    // Ten frames of 1/20 s turn the wheel by 10 degrees. The step is tied to the frame and not to
    // the time passed, and the rotation value goes down.
    for (int i = 0; i < 10; ++i) engine::Director::getInstance()->mainLoop(1.f / 20);
    EXPECT_FLOAT_EQ(list->getWheel()->getRotation(), start - 10.f);
    EXPECT_TRUE(list->getVersionLabel()->isVisible());
}

}  // namespace
}  // namespace menutest
