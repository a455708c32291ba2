// The main menu on the generated pack, driven by fingers at window
// coordinates: opening a category (the zoom, the list built only when its
// thumbnails and the zoom allow), going back (also during the zoom), the
// back key over the list and the popups, the credit panel, choosing a page,
// coming back to a category, the camera hint and the custom photo, and the
// texture cache and node count over opening and closing every category.
// What needs the Java host (web log, toasts, message boxes, the property
// store) is tested in tests/host/app/MainMenuHostTest.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DataManager.h"
#include "DrawScene.h"
#include "FileUtil.h"
#include "MainMenu.h"
#include "MenuPackFixture.h"
#include "common/strutil.h"
#include "engine/base/Ref.h"
#include "engine/director/HostEntries.h"
#include "engine/render/Image.h"

namespace menutest {
namespace {

using engine::RefPtr;
using engine::Vec2;

int countNodes(engine::Node* n) {
    if (!n) return 0;
    int count = 1;
    for (const auto& c : n->getChildren()) count += countNodes(c.get());
    return count;
}

class MainMenuTest : public MenuPackTest {
protected:
    void SetUp() override {
        MenuPackTest::SetUp();
        if (IsSkipped()) return;
        MainMenu::resetForTesting();
    }
    MainMenu* open(int section = 0, bool fresh = true) {
        RefPtr<engine::Scene> s = MainMenu::scene(section, fresh);
        if (!s) return nullptr;
        run(s.get());
        menu = static_cast<MainMenu*>(s->getChildByTag(MainMenu::kLayerTag));
        return menu;
    }
    Vec2 onScreen(engine::Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    void tap(Vec2 p) const { fingers->tap(p.x, p.y); }
    void tapCategory(int c) const { tap(onScreen(menu->getCategoryPicture(c))); }
    // Frames until the list has built its table and faded it in.
    void untilListReady(float maxSeconds = 5.f) const {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            engine::TableView* t = menu->getList()->getTable();
            if (t && t->isTouchEnabled() && !menu->getZoomEffect() && !menu->getList()->isFading()) return;
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            frames(1);
        }
    }
    bool allThumbnailsCached(int section) const {
        for (int p = 0; p < MainListLayer::pageCountFor(section); ++p) {
            const std::string key =
                engine::FileUtils::getInstance()->fullPathForFilename(MainListLayer::thumbnailFor(section, p));
            if (!engine::TextureCache::getInstance()->textureForKey(key)) return false;
        }
        return true;
    }
    engine::Sprite* frameOf(int page) const {
        for (const auto& cell : menu->getList()->getTable()->getCellsUsed())
            for (const auto& child : cell->getChildren())
                if (child->getTag() == page) return dynamic_cast<engine::Sprite*>(child.get());
        return nullptr;
    }
    void tapHomeButton() const { tap(onScreen(menu->getList()->getHomeButton()) + Vec2(40, -40)); }

    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, ATouchOnCategoryThreeOpensItsListOnceThumbnailsAndZoomAllow) {
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    seconds(0.5f);
    engine::Sprite* picture = menu->getCategoryPicture(3);
    const Vec2 home = picture->getPosition();
    tapCategory(3);
    EXPECT_TRUE(menu->isInList());
    EXPECT_EQ(menu->getList()->getSectionIndex(), 3);
    EXPECT_EQ(menu->getList()->getMode(), "list");
    EXPECT_EQ(menu->getZoomPicture(), picture);
    EXPECT_FALSE(menu->getIcon(3)->isVisible());
    EXPECT_EQ(plays("button_splash"), 1);
    EXPECT_EQ(plays("category_select"), 1);

    // The thumbnails load long before the zoom reaches its effect; the
    // table waits for both.
    bool sawEffectFirst = false;
    for (int i = 0; i < 240 && !menu->getList()->getTable(); ++i) {
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        frames(1);
        if (menu->getList()->getTable()) {
            sawEffectFirst = menu->getZoomEffect() != nullptr;
            EXPECT_TRUE(allThumbnailsCached(3));
            EXPECT_GE(i, 95);  // 1.0 s move, 0.5 s wait, 0.2 s fade
        }
    }
    ASSERT_NE(menu->getList()->getTable(), nullptr);
    EXPECT_TRUE(sawEffectFirst);
    EXPECT_EQ(plays("tool/sticker_stick"), 1);

    untilListReady();
    EXPECT_EQ(menu->getZoomPicture(), nullptr);
    EXPECT_FALSE(menu->getIconLayer()->isVisible());
    EXPECT_TRUE(menu->getList()->isTouchable());
    EXPECT_EQ(picture->getPosition(), home);
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_TRUE(menu->getIcon(3)->isVisible());
}

TEST_F(MainMenuTest, TheListsHomeButtonDuringTheZoomUndoesItAtOnce) {
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    engine::Sprite* picture = menu->getCategoryPicture(5);
    const Vec2 home = picture->getPosition();
    tapCategory(5);
    // The home button is usable once it has faded in, while the zoom
    // effect still plays.
    for (int i = 0; i < 300; ++i) {
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        frames(1);
        if (menu->getList()->getHomeButton()->isEnabled() && menu->getList()->getHomeButton()->isVisible()) break;
    }
    ASSERT_NE(menu->getZoomEffect(), nullptr);
    tapHomeButton();
    EXPECT_EQ(menu->getZoomEffect(), nullptr);
    EXPECT_EQ(menu->getZoomPicture(), nullptr);
    EXPECT_TRUE(menu->getIconLayer()->isVisible());
    EXPECT_EQ(picture->getPosition(), home);
    EXPECT_EQ(picture->getScale(), 1.f);
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_TRUE(menu->getIcon(5)->isVisible());
    EXPECT_FALSE(menu->getList()->isTouchable());
    seconds(1.1f);
    EXPECT_FALSE(menu->isInList());
    EXPECT_EQ(menu->getList()->getTable(), nullptr);
    EXPECT_EQ(menu->getList()->getMode(), "main");
    EXPECT_EQ(menu->getIconLayer()->getPositionY(), 0.f);
    EXPECT_EQ(menu->getBackgroundLayer()->getPositionY(), 0.f);
}

TEST_F(MainMenuTest, BackKeyClosesTheKidsLockThenThePopupThenTheList) {
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    tap(onScreen(menu->getSettingsButton()) + Vec2(-40, -40));
    ASSERT_NE(menu->getPopup(), nullptr);
    EXPECT_EQ(menu->getPopup()->getKind(), Popups::kSettings);
    // A category under the popup does not open.
    tapCategory(4);
    EXPECT_FALSE(menu->isInList());
    menu->showKidsLock("link_facebook");  // "lock_facebook" defaults to locked
    ASSERT_NE(menu->getKidsLock(), nullptr);
    engine::hostBackKey();
    EXPECT_EQ(menu->getKidsLock(), nullptr);
    EXPECT_NE(menu->getPopup(), nullptr);
    engine::hostBackKey();
    EXPECT_EQ(menu->getPopup(), nullptr);

    tapCategory(4);
    ASSERT_TRUE(menu->isInList());
    untilListReady();
    engine::hostBackKey();  // as the list's home button
    EXPECT_EQ(plays("button_splash"), 3);  // settings, category, home
    EXPECT_FALSE(menu->getList()->getHomeButton()->isVisible());
    seconds(1.1f);
    EXPECT_FALSE(menu->isInList());
    EXPECT_EQ(menu->getList()->getTable(), nullptr);
}

TEST_F(MainMenuTest, TheCreditPanelStandsByTheWindowSize) {
    EXPECT_EQ(MainMenu::creditPosition(1536, 2048), Vec2(1536 - 180, 230));
    EXPECT_EQ(MainMenu::creditPosition(2048, 2732), Vec2(2048 - 180, 230));
    EXPECT_EQ(MainMenu::creditPosition(1080, 1920), Vec2(1080 - 90, 115));
    EXPECT_EQ(MainMenu::creditPosition(1536, 2047), Vec2(1536 - 90, 115));
    setWindow(1536, 2048);
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    tap(onScreen(menu->getCreditSpot()) + Vec2(30, 30));
    ASSERT_NE(menu->getCreditPanel(), nullptr);
    EXPECT_EQ(menu->getCreditPanel()->getPosition(), Vec2(1536 - 180, 230));
    tap(onScreen(menu->getCreditSpot()) + Vec2(30, 30));
    EXPECT_EQ(menu->getCreditPanel(), nullptr);
    EXPECT_NE(menu->getCreditClosing(), nullptr);
    seconds(0.5f);
    EXPECT_EQ(menu->getCreditClosing(), nullptr);
    EXPECT_EQ(plays("tool/pogak"), 2);
}

TEST_F(MainMenuTest, ChoosingAPageOpensItInTheColouringScene) {
    setWindow(540, 960);  // a phone's shape, drawn quicker
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    tapCategory(2);
    untilListReady();
    engine::Sprite* frame = frameOf(1);
    ASSERT_NE(frame, nullptr);
    tap(onScreen(frame));
    EXPECT_EQ(plays("page_select"), 1);
    seconds(0.9f);  // the selection effect
    ASSERT_NE(menu->getPopup(), nullptr);
    EXPECT_EQ(menu->getPopup()->getKind(), Popups::kLoading);
    // The loading layer's half second, then the cross-fade.
    DrawScene* page = nullptr;
    for (int i = 0; i < 120 && !page; ++i) {
        frames(1);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running) page = dynamic_cast<DrawScene*>(running->getChildByTag(DrawScene::kLayerTag));
    }
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getCategory(), 2);
    EXPECT_EQ(page->getPageIndex(), 1);
}

TEST_F(MainMenuTest, ComingBackToACategoryShowsItsListAtTheRememberedOffset) {
    UserDataManager::it()->setListOffset(Vec2(0, -1200));
    ASSERT_TRUE(open(7, false));
    frames(1);
    MainListLayer* list = menu->getList();
    ASSERT_NE(list->getTable(), nullptr);
    EXPECT_EQ(list->getSectionIndex(), 7);
    EXPECT_EQ(list->getTable()->getContentOffset(), Vec2(0, -1200));
    EXPECT_FALSE(list->isFading());
    EXPECT_TRUE(list->getTable()->isTouchEnabled());
    EXPECT_TRUE(list->getHomeButton()->isVisible());
    EXPECT_EQ(list->getHomeButton()->getOpacity(), 255);
    EXPECT_FALSE(menu->getIconLayer()->isVisible());
    EXPECT_FLOAT_EQ(menu->getBackgroundLayer()->getPositionY(), height - width / 1536.f * 295);
    EXPECT_TRUE(menu->isInList());

    // New configuration reloads the list where it stands: a frame on
    // screen picks up a thumbnail saved meanwhile.
    engine::Node* frame = nullptr;
    for (const auto& child : list->getTable()->getCellsUsed().front()->getChildren())
        if (child->isVisible() && child->getTag() < MainListLayer::kTagFooter) frame = child.get();
    ASSERT_NE(frame, nullptr);
    const int page = frame->getTag();
    const std::string saved = FileUtil::writablePath(FileUtil::thumbName(7, page));
    std::vector<uint8_t> pixels(static_cast<size_t>(FileUtil::kThumbWidth) * FileUtil::kThumbHeight * 4, 200);
    engine::Image copy;
    ASSERT_TRUE(copy.initWithRawData(FileUtil::kThumbWidth, FileUtil::kThumbHeight, pixels.data(), false));
    ASSERT_TRUE(copy.savePNG(saved));
    DataManager::shareInstance()->parseData(R"({"config":[{"k":"review_counter","v":"3"}]})");
    EXPECT_EQ(list->getTable()->getContentOffset(), Vec2(0, -1200));
    bool showsSaved = false;
    for (const auto& cell : list->getTable()->getCellsUsed())
        for (const auto& child : cell->getChildren())
            if (child->getTag() == page)
                if (auto* picture = dynamic_cast<engine::Sprite*>(child->getChildByTag(MainListLayer::kTagPicture)))
                    showsSaved = picture->getTexture() == engine::TextureCache::getInstance()->textureForKey(saved);
    EXPECT_TRUE(showsSaved);
    DataManager::shareInstance()->clearDatas();
}

TEST_F(MainMenuTest, TheCameraHintSpeaksAndClosesOnAFreshStart) {
    ASSERT_TRUE(open());
    ASSERT_NE(menu->getHintBubble(), nullptr);
    EXPECT_FALSE(menu->getCameraIcon()->isVisible());
    // No photo yet: button 1 is its own picture, without the photo's frame.
    EXPECT_TRUE(menu->getIcon(1)->getChildByTag(1)->isVisible());
    EXPECT_FALSE(menu->getIcon(1)->getChildByTag(MainMenu::kTagPhotoFrame)->isVisible());
    seconds(0.6f);
    EXPECT_EQ(plays("touchthecamera"), 1);
    seconds(3.0f);
    seconds(0.5f);  // the closing file's end
    EXPECT_EQ(menu->getHintBubble(), nullptr);
    EXPECT_TRUE(menu->getCameraIcon()->isVisible());
}

TEST_F(MainMenuTest, ASavedPhotoShowsOnButtonOneAndZoomsWithIt) {
    engine::Image photo;
    ASSERT_TRUE(photo.initWithFile(engine::FileUtils::getInstance()->fullPathForFilename("images/list/thumb/2/01.png")));
    ASSERT_TRUE(photo.saveJPEG(FileUtil::writablePath("customButton.jpg")));
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    engine::Node* icon = menu->getIcon(1);
    EXPECT_FALSE(icon->getChildByTag(1)->isVisible());
    ASSERT_NE(icon->getChildByTag(MainMenu::kTagPhoto), nullptr);
    // Framed by the button, not a bare photo on the sky.
    ASSERT_NE(icon->getChildByTag(MainMenu::kTagPhotoFrame), nullptr);
    EXPECT_TRUE(icon->getChildByTag(MainMenu::kTagPhotoFrame)->isVisible());
    engine::Sprite* picture = menu->getCategoryPicture(1);
    engine::Node* copy = picture->getChildByTag(MainMenu::kTagPhoto);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->textureForKey(
                                         engine::FileUtils::getInstance()->fullPathForFilename("images/mainmenu/main_btn_01_custom.png")));
    tapCategory(1);
    EXPECT_EQ(menu->getZoomPicture(), picture);
    EXPECT_EQ(copy->getOpacity(), 255);
}

// The menu and three lists on a phone and a tablet: every frame of the
// lists lies inside the window across. With MENU_SCREENSHOT_DIR set, each
// screen is also written there as a PNG to look at.
TEST_F(MainMenuTest, TheMenuAndThreeListsFitPhoneAndTablet) {
    const char* shots = std::getenv("MENU_SCREENSHOT_DIR");
    for (auto [w, h] : {std::pair{1080.f, 1920.f}, {1536.f, 2048.f}}) {
        SCOPED_TRACE(w);
        engine::Director::resetForTesting();
        setWindow(w, h);
        UserDataManager::it()->setOpenCameraAnimationInfo();
        ASSERT_TRUE(open());
        seconds(1.f);
        const std::string size = strutil::format("%dx%d", static_cast<int>(w), static_cast<int>(h));
        if (shots) screenshot(strutil::format("%s/menu_%s.png", shots, size.c_str()));
        for (int c : {1, 4, 9}) {
            tapCategory(c);
            untilListReady();
            seconds(0.2f);
            ASSERT_NE(menu->getList()->getTable(), nullptr);
            for (const auto& cell : menu->getList()->getTable()->getCellsUsed()) {
                for (const auto& child : cell->getChildren()) {
                    if (!child->isVisible() || child->getTag() >= MainListLayer::kTagFooter) continue;
                    const engine::Rect box = engine::Rect(cell->convertToWorldSpace(child->boundingBox().origin),
                                                          engine::Size(child->boundingBox().size.width * w / 1536.f, 0));
                    EXPECT_GE(box.origin.x, 0.f) << "page " << child->getTag();
                    EXPECT_LE(box.origin.x + box.size.width, w) << "page " << child->getTag();
                }
            }
            if (shots) {
                screenshot(strutil::format("%s/list_%d_%s.png", shots, c, size.c_str()));
                // The end of the list with its footer row.
                menu->getList()->getTable()->setContentOffset(Vec2(0, 0));
                frames(1);
                screenshot(strutil::format("%s/list_%d_%s_end.png", shots, c, size.c_str()));
            }
            tapHomeButton();
            seconds(1.2f);
        }
        scene = nullptr;
    }
}

// Opening and closing every category twice leaves the texture cache and the
// scene graph as they were (the counts go to the issue notes; set
// COLORING_MEMORY_REPORT to print them).
TEST_F(MainMenuTest, OpeningAndClosingEveryCategoryTwiceReturnsToTheBaseline) {
    setWindow(540, 960);  // a phone's shape, drawn quicker
    UserDataManager::it()->setOpenCameraAnimationInfo();
    ASSERT_TRUE(open());
    seconds(1.f);
    const size_t textures = engine::TextureCache::getInstance()->size();
    const int nodes = countNodes(scene.get());
    const long live = engine::Ref::liveCount();
    size_t peakTextures = textures;
    int peakNodes = nodes;
    for (int round = 0; round < 2; ++round) {
        for (int c = 1; c <= 11; ++c) {
            SCOPED_TRACE(c);
            tapCategory(c);
            untilListReady();
            ASSERT_NE(menu->getList()->getTable(), nullptr);
            peakTextures = std::max(peakTextures, engine::TextureCache::getInstance()->size());
            peakNodes = std::max(peakNodes, countNodes(scene.get()));
            tapHomeButton();
            seconds(1.2f);
            ASSERT_FALSE(menu->isInList());
        }
    }
    seconds(0.1f);
    EXPECT_EQ(engine::TextureCache::getInstance()->size(), textures);
    EXPECT_EQ(countNodes(scene.get()), nodes);
    if (std::getenv("COLORING_MEMORY_REPORT")) {
        std::printf("baseline: %zu textures, %d nodes, %ld live objects; with a list open at most %zu textures, %d nodes; "
                    "after 22 openings: %zu textures, %d nodes, %ld live objects\n",
                    textures, nodes, live, peakTextures, peakNodes, engine::TextureCache::getInstance()->size(),
                    countNodes(scene.get()), engine::Ref::liveCount());
    }
}

}  // namespace
}  // namespace menutest
