// Finishing a picture on the generated pack, driven by fingers and the back
// key: the done button starts one finish however often it is pressed, the
// celebration shows the picture as coloured in its frame, the done menu is
// made once and its share button follows the storage answer, the back key
// walks back from the share panel, the Korean share panel, and the page's
// files on leaving and when the app goes to the background, read again by
// the list and by the next visit. What reaches the host (web log, share,
// toast, message box) is in tests/host/app/DoneSequenceHostTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DoneSequence.h"
#include "DrawScene.h"
#include "DrawSceneFixture.h"
#include "FileUtil.h"
#include "MainMenu.h"
#include "MenuPackFixture.h"
#include "Popups.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/TestPermissionBackend.h"
#include "engine/render/Image.h"

namespace {

using engine::Vec2;

bool exists(const std::string& path) { return engine::FileUtils::getInstance()->isFileExist(path); }

std::string lastPaint(int c, int p) { return FileUtil::writablePath(FileUtil::lastPaintName(c, p)); }
std::string lastSticker(int c, int p) { return FileUtil::writablePath(FileUtil::lastStickerName(c, p)); }
std::string thumb(int c, int p) { return FileUtil::writablePath(FileUtil::thumbName(c, p)); }

// Pixels of `after` that differ from `before` by more than one step in a
// channel, where `before` is painted (alpha 16 or more); `painted` counts
// those compared.
int differing(const drawtest::Pixels& before, const drawtest::Pixels& after, int& painted) {
    painted = 0;
    int n = 0;
    if (after.width() != before.width() || after.height() != before.height()) return -1;
    for (int y = 0; y < before.height(); y += 2) {
        for (int x = 0; x < before.width(); x += 2) {
            const auto a = before.at(x, y), b = after.at(x, y);
            if (a.a < 16) continue;
            ++painted;
            if (std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || std::abs(a.a - b.a) > 1)
                ++n;
        }
    }
    return n;
}

class DoneSequenceTest : public menutest::MenuPackTest {
protected:
    void SetUp() override {
        MenuPackTest::SetUp();
        if (IsSkipped()) return;
        previousBackend = engine::PermissionService::getInstance()->backend();
        engine::PermissionService::getInstance()->resetForTesting();
        engine::PermissionService::getInstance()->setBackend(&permissions);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            engine::PermissionService::getInstance()->resetForTesting();
            engine::PermissionService::getInstance()->setBackend(previousBackend);
        }
        MenuPackTest::TearDown();
    }

    DrawScene* openPage(int category = 2, int page = 0) {
        auto s = DrawScene::scene(category, page, "");
        if (!s) return nullptr;
        run(s.get());
        layer = static_cast<DrawScene*>(s->getChildByTag(DrawScene::kLayerTag));
        // The resume's pair, if any, and the strip.
        for (int i = 0; i < 3; ++i) settleLoads();
        return layer;
    }
    DoneSequence& done() const { return layer->doneSequence(); }
    // The next case on a fresh director at the same window size.
    void restart() {
        scene = nullptr;
        layer = nullptr;
        engine::Director::resetForTesting();
        setWindow(width, height);
    }

    static Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    void tap(engine::Node* node) const {
        ASSERT_NE(node, nullptr);
        fingers->tap(centreOf(node));
    }
    engine::Node* topButton(int tag) const {
        return layer->getUILayer()->getChildByTag(DrawScene::kTopMenuTag)->getChildByTag(tag);
    }
    // A magic-crayon stroke across the middle of the page.
    void stroke() const {
        const engine::Size page = layer->getPageSize();
        const Vec2 a = layer->getCanvas()->convertToWorldSpace(Vec2(page.width * 0.2f, page.height * 0.45f));
        const Vec2 b = layer->getCanvas()->convertToWorldSpace(Vec2(page.width * 0.8f, page.height * 0.55f));
        fingers->drag(a.x, a.y, b.x, b.y, 12);
        engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
        frames(2);
    }
    // Done pressed, and the celebration played until the share panel or
    // the message box would follow.
    void finish() const {
        tap(topButton(DrawScene::kDoneButtonTag));
        seconds(0.3f);   // the dimmer, then the finish
        seconds(1.5f);   // the fade, the frame dropping in
        seconds(2.0f);   // the praise, then the share hint or panel
    }
    std::vector<int> shareTags() const {
        std::vector<int> tags;
        if (!done().getShareButtons()) return tags;
        for (const auto& child : done().getShareButtons()->getChildren()) tags.push_back(child->getTag());
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    int childrenAtZ(int z) const {
        int n = 0;
        for (const auto& child : layer->getChildren()) n += child->getZOrder() == z ? 1 : 0;
        return n;
    }

    engine::TestPermissionBackend permissions;
    engine::PermissionBackend* previousBackend = nullptr;
    DrawScene* layer = nullptr;
};

TEST_F(DoneSequenceTest, TwoQuickDonePressesStartOneFinish) {
    ASSERT_TRUE(openPage());
    stroke();
    engine::Node* doneButton = topButton(DrawScene::kDoneButtonTag);
    tap(doneButton);
    tap(doneButton);  // a frame later, still under the first press's dimmer
    seconds(2.f);
    EXPECT_EQ(plays("done"), 1);
    EXPECT_EQ(permissions.requests().size(), 1u);
    EXPECT_EQ(childrenAtZ(DoneSequence::kDoneMenuZ), 1);
    ASSERT_NE(done().getCelebrationLayer(), nullptr);
    EXPECT_EQ(done().getCelebrationLayer()->getParent(), layer);
    // The dimmer went with the celebration's arrival; the canvas and bars hide.
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    EXPECT_FALSE(layer->getCanvas()->isVisible());
    EXPECT_FALSE(layer->getToolBarLayer()->isVisible());
    EXPECT_FALSE(layer->getStripLayer()->isVisible());
}

// A double tap on done a little slower: the second tap lands where the
// celebration's back button appears while it fades in, and must not end
// the celebration; once the picture is in its frame the button works.
TEST_F(DoneSequenceTest, ADoubleTapOnDoneDoesNotEndTheCelebrationItStarts) {
    ASSERT_TRUE(openPage());
    stroke();
    tap(topButton(DrawScene::kDoneButtonTag));
    seconds(0.3f);
    ASSERT_NE(done().getDoneMenu(), nullptr);
    engine::Node* back = done().getDoneMenu()->getChildByTag(2);
    ASSERT_NE(back, nullptr);
    tap(back);
    seconds(0.3f);
    ASSERT_NE(done().getCelebrationLayer(), nullptr);
    EXPECT_FALSE(layer->getCanvas()->isVisible());
    seconds(1.5f);
    tap(back);
    seconds(0.5f);
    EXPECT_EQ(done().getCelebrationLayer(), nullptr);
    EXPECT_TRUE(layer->getCanvas()->isVisible());
}

TEST_F(DoneSequenceTest, TheCelebrationShowsTheFinishedPictureInItsFrame) {
    for (const auto& size : {std::pair<float, float>{1080, 1920}, {1536, 2048}}) {
        SCOPED_TRACE(size.first);
        setWindow(size.first, size.second);
        ASSERT_TRUE(openPage());
        stroke();
        // The page as the child left it: magenta paint everywhere the line
        // art leaves room.
        layer->getPaintTexture()->clear(1, 0, 1, 1);
        finish();
        engine::Sprite* picture = done().getFinishedPicture();
        ASSERT_NE(picture, nullptr);
        engine::Node* frame = picture->getParent();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getParent(), done().getCrayonCharacter());
        EXPECT_FLOAT_EQ(frame->getScale(), 1.f);  // dropped in and grown

        const engine::Size s = picture->getContentSize();
        const Vec2 lo = picture->convertToWorldSpace(Vec2(0, 0));
        const Vec2 hi = picture->convertToWorldSpace(Vec2(s.width, s.height));
        const engine::Rect frameBox(frame->convertToWorldSpace(Vec2()),
                                    engine::Size(frame->getContentSize().width * frame->getScale() * done().getCelebrationLayer()->getScale(),
                                                 frame->getContentSize().height * frame->getScale() * done().getCelebrationLayer()->getScale()));
        EXPECT_TRUE(frameBox.containsPoint(lo) && frameBox.containsPoint(hi));
        auto screen = testsupport::drawScreen(scene.get(), static_cast<int>(width), static_cast<int>(height));
        ASSERT_NE(screen, nullptr);
        int magenta = 0, total = 0, outside = 0;
        for (int y = 0; y < screen->height(); y += 4) {
            for (int x = 0; x < screen->width(); x += 4) {
                const uint8_t* p = screen->data() + (static_cast<size_t>(y) * screen->width() + x) * 4;
                const bool isMagenta = p[0] > 200 && p[1] < 60 && p[2] > 200;
                const float wy = height - 1 - y;
                const bool inside = x > lo.x && x < hi.x && wy > lo.y && wy < hi.y;
                if (inside) {
                    ++total;
                    magenta += isMagenta ? 1 : 0;
                } else {
                    outside += isMagenta ? 1 : 0;
                }
            }
        }
        ASSERT_GT(total, 100);
        EXPECT_GT(magenta, total / 2) << magenta << " of " << total;
        EXPECT_EQ(outside, 0);
        restart();
    }
}

TEST_F(DoneSequenceTest, ASecondFinishReusesTheDoneMenuAndItsShareButtonFollowsTheStorageAnswer) {
    UserDataManager::it()->setOpenShareAnimationInfo();
    for (bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        if (granted) permissions.grant(engine::kPermissionStorage);
        else permissions.refuse(engine::kPermissionStorage);
        ASSERT_TRUE(openPage());
        stroke();
        finish();
        engine::Menu* menu = done().getDoneMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(layer->isSavedToAlbum(), granted);
        EXPECT_EQ(done().getSharePanel() != nullptr, granted);

        // Back to colouring: the celebration goes, the menu hides and stays.
        tap(done().getDoneButton(DoneSequence::kBackButton));
        frames(1);
        EXPECT_EQ(done().getCelebrationLayer(), nullptr);
        EXPECT_EQ(done().getSharePanel(), nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(layer->getCanvas()->isVisible());
        EXPECT_TRUE(layer->getStripLayer()->isVisible());

        stroke();
        tap(topButton(DrawScene::kDoneButtonTag));
        seconds(0.3f);
        EXPECT_EQ(done().getDoneMenu(), menu);
        EXPECT_EQ(childrenAtZ(DoneSequence::kDoneMenuZ), 1);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(done().getDoneButton(DoneSequence::kShareButton)->isVisible(), granted);
        seconds(3.5f);
        EXPECT_EQ(done().getSharePanel() != nullptr, granted);
        restart();
    }
}

TEST_F(DoneSequenceTest, TheBackKeyClosesTheSharePanelThenReturnsToColouring) {
    UserDataManager::it()->setOpenShareAnimationInfo();
    ASSERT_TRUE(openPage());
    stroke();
    finish();
    ASSERT_NE(done().getSharePanel(), nullptr);
    ASSERT_NE(done().getShareButtons(), nullptr);

    engine::hostBackKey();
    EXPECT_EQ(done().getSharePanel(), nullptr);
    EXPECT_NE(done().getPanelClosing(), nullptr);
    seconds(0.5f);
    EXPECT_EQ(done().getPanelClosing(), nullptr);
    EXPECT_EQ(done().getShareButtons(), nullptr);
    EXPECT_NE(done().getCelebrationLayer(), nullptr);

    engine::hostBackKey();
    frames(1);
    EXPECT_EQ(done().getCelebrationLayer(), nullptr);
    EXPECT_FALSE(done().getDoneMenu()->isVisible());
    EXPECT_TRUE(layer->getCanvas()->isVisible());
    EXPECT_TRUE(layer->getToolBarLayer()->isVisible());
    // Colouring again: a stroke reaches the canvas.
    const int before = layer->undoStore().index();
    stroke();
    EXPECT_EQ(layer->undoStore().index(), before + 1);
}

TEST_F(DoneSequenceTest, TheSharePanelOffersTargetsByLanguage) {
    UserDataManager::it()->setOpenShareAnimationInfo();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    struct Case {
        const char* language;
        std::vector<int> targets;
        const char* facebookLabel;
        const char* thirdLabel;
    };
    for (const Case& c : {Case{"en", {0, 2, 4}, "facebook.png", "instagram.png"},
                          Case{"ko", {0, 3, 4}, "facebook_kr.png", "kakao_kr.png"}}) {
        SCOPED_TRACE(c.language);
        UserDataManager::it()->setCurrentLanguageCode(c.language);
        ASSERT_TRUE(openPage());
        stroke();
        finish();
        EXPECT_EQ(shareTags(), c.targets);
        auto labelOf = [&](int tag) -> engine::Texture2D* {
            engine::Node* button = done().getShareButtons()->getChildByTag(tag);
            if (!button) return nullptr;
            for (const auto& child : button->getChildren()) {
                if (auto* s = dynamic_cast<engine::Sprite*>(child.get()); s && s->getPosition() == Vec2(110, -35))
                    return s->getTexture();
            }
            return nullptr;
        };
        const std::string dirName = "images/done/share_popup02/";
        EXPECT_EQ(labelOf(0), cache->addImage(dirName + c.facebookLabel).get());
        EXPECT_EQ(labelOf(c.targets[1]), cache->addImage(dirName + c.thirdLabel).get());
        restart();
    }
}

TEST_F(DoneSequenceTest, LeavingWritesThePageOnlyAfterAStrokeAndTheListAndNextVisitShowIt) {
    // Without a stroke nothing is written.
    ASSERT_TRUE(openPage(2, 1));
    tap(topButton(DrawScene::kListButtonTag));
    seconds(0.4f);
    EXPECT_FALSE(exists(lastPaint(2, 1)));
    EXPECT_FALSE(exists(thumb(2, 1)));
    seconds(0.5f);
    auto* menu = dynamic_cast<MainMenu*>(engine::Director::getInstance()->getRunningScene()->getChildByTag(MainMenu::kLayerTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isInList());

    // With strokes the pair and the thumbnail are written on leaving.
    ASSERT_TRUE(openPage(2, 0));
    stroke();
    stroke();
    drawtest::Pixels before(layer->getPaintTexture());
    engine::hostBackKey();
    seconds(0.4f);
    EXPECT_TRUE(exists(lastPaint(2, 0)));
    EXPECT_TRUE(exists(lastSticker(2, 0)));
    EXPECT_TRUE(exists(thumb(2, 0)));
    seconds(0.5f);
    menu = dynamic_cast<MainMenu*>(engine::Director::getInstance()->getRunningScene()->getChildByTag(MainMenu::kLayerTag));
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3; ++i) settleLoads();
    // The list's top row, where the page is.
    engine::TableView* table = menu->getList()->getTable();
    ASSERT_NE(table, nullptr);
    table->setContentOffset(Vec2(0, table->minContainerOffset().y));
    frames(1);

    // The list shows the saved thumbnail for the page...
    bool showsSaved = false;
    engine::Node* frameOfPage = nullptr;
    for (const auto& cell : table->getCellsUsed()) {
        for (const auto& child : cell->getChildren()) {
            if (child->getTag() != 0 || !child->isVisible()) continue;
            if (auto* picture = dynamic_cast<engine::Sprite*>(child->getChildByTag(MainListLayer::kTagPicture))) {
                showsSaved = picture->getTexture() == engine::TextureCache::getInstance()->textureForKey(thumb(2, 0));
                frameOfPage = child.get();
            }
        }
    }
    EXPECT_TRUE(showsSaved);
    ASSERT_NE(frameOfPage, nullptr);

    // ... and a tap on it opens the page as it was left.
    tap(frameOfPage);
    DrawScene* reopened = nullptr;
    for (int i = 0; i < 240 && !reopened; ++i) {
        frames(1);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running) reopened = dynamic_cast<DrawScene*>(running->getChildByTag(DrawScene::kLayerTag));
    }
    ASSERT_NE(reopened, nullptr);
    for (int i = 0; i < 3; ++i) settleLoads();
    ASSERT_NE(reopened, layer);
    int painted = 0;
    EXPECT_EQ(differing(before, drawtest::Pixels(reopened->getPaintTexture()), painted), 0);
    EXPECT_GT(painted, 100);
}

TEST_F(DoneSequenceTest, GoingToTheBackgroundAfterStrokesSavesThePageForTheNextLaunch) {
    ASSERT_TRUE(openPage(2, 2));
    // Nothing changed: nothing written.
    engine::NotificationCenter::getInstance()->postNotification("come_to_background");
    engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
    EXPECT_FALSE(exists(lastPaint(2, 2)));

    stroke();
    drawtest::Pixels before(layer->getPaintTexture());
    engine::NotificationCenter::getInstance()->postNotification("come_to_background");
    engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
    EXPECT_TRUE(exists(lastPaint(2, 2)));
    EXPECT_TRUE(exists(lastSticker(2, 2)));
    EXPECT_TRUE(exists(thumb(2, 2)));

    // A new process on the same data: nothing of this one is left but files.
    restart();
    engine::TextureCache::getInstance()->removeAllTextures();
    ASSERT_TRUE(openPage(2, 2));
    int painted = 0;
    EXPECT_EQ(differing(before, drawtest::Pixels(layer->getPaintTexture()), painted), 0);
    EXPECT_GT(painted, 100);
}

}  // namespace
