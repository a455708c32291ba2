// The page list: its strip, crayons and buttons, the thumbnail preload, the
// table's cells with their fade-in, the tap on a frame and its effect.
#include "MainListLayer.h"

#include <cmath>

#include "ColoringApp.h"
#include "ImageButton.h"
#include "FileUtil.h"
#include "LocalUtil.h"
#include "LumoUtil.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "bridge/QxGameUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "common/strutil.h"

namespace {

// Tag of this layer's log lines.
constexpr const char* kTag = "MainListLayer";
// Everything is laid out on a width of 1536 units and the layer is scaled as a whole, so the
// positions and sizes in this class are design units, not window ones.
constexpr float kDesignWidth = 1536.f;
// Frames of a cell, by column count.
constexpr float kRowHeight3 = 600.f, kFooterHeight3 = 375.f;
constexpr float kRowHeight4 = 480.f, kFooterHeight4 = 300.f;
// The sparks are looked up in the effect's ring by the tags 1 to 24.
constexpr int kSparkCount = 24;

void playEffect(const char* name) { SoundManager::it()->playEffect(name, SoundManager::kEffectVolume); }

// A thumbnail the colouring scene saved has its fixed size; one of the pack
// is an ordinary picture.
engine::ImageBounds thumbnailBounds(const std::string& path) {
    // Tells the two kinds apart by the writable directory's prefix. This works because
    // thumbnailFor returns saved pictures with their full path and the pack's with a relative one.
    if (strutil::startsWith(path, engine::FileUtils::getInstance()->getWritablePath())) {
        return engine::ImageBounds::exactly(FileUtil::kThumbWidth, FileUtil::kThumbHeight);
    }
    return engine::TextureCache::fileBounds();
}

}  // namespace

engine::RefPtr<MainListLayer> MainListLayer::create() {
    auto layer = engine::makeRef<MainListLayer>();
    return layer->init() ? layer : nullptr;
}

MainListLayer::MainListLayer() = default;

// The table and the effect's timeline both call back into this layer, so both are cut off before
// the children go. Unused textures are dropped last, when the removed sprites no longer hold them.
MainListLayer::~MainListLayer() {
    hideThumbList();
    delegate_ = nullptr;
    if (effect_) {
        if (auto* t = engine::LayoutReader::timelineManagerOf(effect_.get())) t->setDelegate(nullptr);
    }
    unschedule(&MainListLayer::rotateBigWheel);
    removeAllChildren(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Any section other than 1 and 2 has 20 pages.
int MainListLayer::pageCountFor(int section) { return section == 1 ? 21 : section == 2 ? 26 : 20; }

// Windows of 3:4 or wider get four columns: 768 x 1024 is exactly 0.75 and gets 4, 1080 x 1920 is
// 0.5625 and gets 3. A height of 0 gives 3 without dividing.
int MainListLayer::columnsFor(float width, float height) {
    return height > 0.f && width / height >= 0.75f ? 4 : 3;
}

// Looks for the child's own saved picture first, then for a Korean one in section 1, then takes
// the pack's. The lookup runs anew on each call, so a picture saved since then shows up when the
// cells are next filled.
std::string MainListLayer::thumbnailFor(int section, int page) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string saved = FileUtil::writablePath(FileUtil::thumbName(section, page));
    if (files->isFileExist(saved)) return saved;
    // The Korean picture is used only if it is really there; otherwise the common one below
    // serves.
    if (section == 1 && UserDataManager::it()->getCurrentLanguageCode() == "ko") {
        const std::string korean = strutil::format("images/list/thumb/%d/%02d_kr.png", section, page + 1);
        const std::string full = files->fullPathForFilename(korean);
        if (!full.empty() && files->isFileExist(full)) return korean;
    }
    // The pack's files count from 1 while pages count from 0: section 2, page 0 is
    // "images/list/thumb/2/01.png". The name of a saved picture uses the page as it is.
    return strutil::format("images/list/thumb/%d/%02d.png", section, page + 1);
}

// Builds everything except the table, which createThumbList makes later. Strip, crayons,
// background, menu and label hang in container_, so moveLayer can slide them together; the tap
// effect is the layer's own child and stays out of that slide. Most missing pictures are
// tolerated, which is why these members are tested for null throughout the class.
bool MainListLayer::init() {
    if (!Layer::init()) return false;
    container_ = engine::Node::create();
    container_->setAnchorPoint(engine::Vec2(0, 0));
    container_->setPosition(0, kContainerMainY);
    addChild(container_.get(), 1);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    columns_ = columnsFor(win.width, win.height);
    // A 768 x 1024 window gives scale 0.5 and a design height of 2048. The width is always 1536
    // units; only the height varies with the window's shape.
    scale_ = win.width / kDesignWidth;
    designWidth_ = kDesignWidth;
    designHeight_ = win.height / scale_;

    strip_ = engine::Sprite::create("images/mainmenu/main_bottom_1.png");
    // The strip hangs from y = 0 down to -stripHeight. Background and version label are placed by
    // this height, which is 0 without the picture.
    const float stripHeight = strip_ ? strip_->getContentSize().height : 0.f;
    const float stripWidth = strip_ ? strip_->getContentSize().width : designWidth_;
    if (strip_) {
        strip_->setAnchorPoint(engine::Vec2(0, 1));
        strip_->setPosition(0, 0);
        container_->addChild(strip_.get(), 1);
    }

    crayon1_ = LumoUtil::loadLayout("animation/main_crayon_01.ccbi", this);
    crayon2_ = LumoUtil::loadLayout("animation/main_crayon_02.ccbi", this);
    // Counted up even when a crayon is missing, so the second keeps z 3. Both lie above the strip
    // at 1 and beneath the list background at 5.
    int z = 2;
    for (auto* crayon : {crayon1_.get(), crayon2_.get()}) {
        if (crayon) {
            crayon->setAnchorPoint(engine::Vec2(0.5f, 0));
            crayon->setPosition(800, -600);
            container_->addChild(crayon, z);
        }
        ++z;
    }

    // An invisible, disabled menu item that serves only as a rectangle: the layer's touch handlers
    // test its bounding box themselves. Centred on x = 800 and 950 wide, it reaches from 325 to
    // 1275, and from -290 up to -40.
    auto areaNormal = engine::Sprite::create("images/white.png", engine::Rect(0, 0, 950, 250));
    if (areaNormal) {
        auto areaPressed = engine::Sprite::createWithTexture(areaNormal->getTexture(), engine::Rect(0, 0, 950, 250));
        crayonArea_ = engine::MenuItemSprite::create(areaNormal.get(), areaPressed.get(), nullptr,
                                                     [this](engine::Ref* s) { uiHandler(s); });
        crayonArea_->setTag(kTagCrayonArea);
        crayonArea_->setAnchorPoint(engine::Vec2(0.5f, 0));
        crayonArea_->setPosition(800, -290);
        crayonArea_->setOpacity(0);
        crayonArea_->setEnabled(false);
    }

    // Chooses the crayon shown at the start, silently.
    showCrayonAnimation(false);

    // The null test matters: building a std::string from a null pointer is undefined.
    const char* store = ColoringApp::getEnvironmentValue("publishstore", "");
    const bool partner = std::string(store ? store : "") == "ondrik";
    if (auto bg = engine::Sprite::create(partner ? "images/list/list_bg_for_ondrik.png" : "images/list/list_bg.png")) {
        bg->setAnchorPoint(engine::Vec2(0, 1));
        bg->setPosition(0, -stripHeight);
        container_->addChild(bg.get(), 5);
    }

    wheel_ = engine::Sprite::create("images/mainmenu/bigwheel.png");
    if (wheel_ && strip_) {
        // The wheel is the strip's child, so this position is in the strip's space and the wheel
        // moves with it.
        wheel_->setPosition(1359, 180);
        strip_->addChild(wheel_.get());
    }

    homeButton_ = makeImageButton("images/ui/home_btn.png", "images/ui/home_btn_t.png", engine::Vec2(-17, -4),
                              [this](engine::Ref* s) { uiHandler(s); });
    if (homeButton_) {
        homeButton_->setTag(kTagHomeButton);
        // Hidden until createThumbList shows it together with the list.
        homeButton_->setVisible(false);
        homeButton_->setAnchorPoint(engine::Vec2(0, 1));
        homeButton_->setPosition(34, -35);
    }
    // Only items that could be made go into the menu.
    std::vector<engine::MenuItem*> items;
    if (homeButton_) items.push_back(homeButton_.get());
    if (crayonArea_) items.push_back(crayonArea_.get());
    auto menu = engine::Menu::create(items);
    // The menu must stay at the container's origin: the touch handlers compare points in container
    // space with the bounding box of crayonArea_, which is in menu space.
    menu->setAnchorPoint(engine::Vec2(0, 0));
    menu->setPosition(0, 0);
    container_->addChild(menu.get(), 10);

    // An interval of 0 runs the wheel's step on every frame.
    schedule(&MainListLayer::rotateBigWheel, 0.f);

    // Scaling about the lower-left corner keeps the layer's origin in the window's corner.
    setAnchorPoint(engine::Vec2(0, 0));
    setScale(scale_);

    effect_ = LumoUtil::loadLayout("animation/list_t_effect.ccbi", this);
    if (effect_) {
        effect_->setVisible(false);
        addChild(effect_.get(), 3);
    }

    const std::string version = strutil::format("%s v%s", LocalUtil::shareInstance()->getStoreName().c_str(),
                                                QxGameUtils::sharedInstance()->getAppVersion().c_str());
    versionLabel_ = engine::Label::create(version, "system", 40);
    if (versionLabel_) {
        versionLabel_->setAnchorPoint(engine::Vec2(1, 0));
        // Ten units in from the strip's right end and ten above its lower edge; z 9 keeps the
        // label in front of the background.
        versionLabel_->setPosition(stripWidth - 10, 10 - stripHeight);
        versionLabel_->setOpacity(64);
        container_->addChild(versionLabel_.get(), 9);
    }
    // The layer's own handler sees every touch first (it registers before
    // the table), so the tap test has the start point.
    setTouchEnabled(true);
    return true;
}

// Call this before readyThumbList: the page count set here decides how many pictures are loaded
// and how many rows the table has.
void MainListLayer::setSectionIndex(int section) {
    sectionIndex_ = section;
    pageCount_ = pageCountFor(section);
}

// --- preloading and building the table -----------------------------------------

void MainListLayer::readyThumbList(bool load, bool animate) {
    // Has three outcomes. Without load only the home button is hidden. With load but no animation
    // the table is built at once and the pictures are read as its cells are filled. With both, all
    // pictures are loaded first and the delegate hears readyThumblist when the last is in; the
    // table is not built here in that case.
    animateEntry_ = animate;
    if (!load) {
        if (homeButton_) homeButton_->setVisible(false);
        return;
    }
    if (!animate) {
        createThumbList();
        return;
    }
    loadedCount_ = 0;
    thumbnails_.clear();
    // Each preload gets its own number. If hideThumbList or a new preload raises it from 5 to 6,
    // callbacks still carrying 5 neither store a texture nor count.
    const unsigned generation = ++preloadGeneration_;
    // The callbacks hold a reference, so the layer outlives loads that are still on their way.
    engine::RefPtr<MainListLayer> self(this);
    for (int p = 0; p < pageCount_; ++p) {
        // A picture that fails to load still counts: the frame then shows
        // nothing, and the list is not held back for ever.
        const std::string path = thumbnailFor(sectionIndex_, p);
        engine::TextureCache::getInstance()->addImageAsync(
            path, thumbnailBounds(path), [self, generation](engine::Texture2D* texture) {
                // Holding the textures keeps them in use, so removeUnusedTextures does not drop
                // them before the cells show them.
                if (generation == self->preloadGeneration_ && texture) self->thumbnails_.emplace_back(texture);
                self->readyThumbCallback(generation);
            });
    }
    // With no pages no callback would ever come, so the delegate is told here.
    if (pageCount_ == 0 && delegate_) delegate_->readyThumblist(0);
}

// Reports once, when the count reaches the number of pages: for 21 pages the 21st callback does
// it, whatever order the loads finish in.
void MainListLayer::readyThumbCallback(unsigned generation) {
    if (generation != preloadGeneration_) return;
    ++loadedCount_;
    if (loadedCount_ == pageCount_ && delegate_) delegate_->readyThumblist(0);
}

// Shows the home button, then makes the table or refills the existing one. With animateEntry_ the
// table takes no touches until the last frame has faded in; without it the list opens at the
// offset stored when a page was last chosen.
void MainListLayer::createThumbList() {
    if (homeButton_) {
        if (animateEntry_) {
            homeButton_->stopAllActions();
            homeButton_->setOpacity(0);
            homeButton_->setVisible(true);
            // The button takes no taps while it fades in; homeBtnShowHandler enables it at the
            // end.
            homeButton_->setEnabled(false);
            homeButton_->runAction(engine::Sequence::create(
                {engine::EaseOut::create(engine::FadeIn::create(0.5f), 0.5f),
                 engine::CallFunc::create([this] { homeBtnShowHandler(); })}));
        } else {
            homeButton_->setOpacity(255);
            homeButton_->setVisible(true);
        }
    }
    // Must be set before the table is filled: tableCellAtIndex reads fading_ to decide whether a
    // frame fades, and each fade it starts adds to pendingFades_.
    fading_ = animateEntry_;
    pendingFades_ = 0;

    if (!table_) {
        table_ = engine::TableView::create(this, engine::Size(designWidth_, designHeight_ - 300));
        if (!table_) {
            engine::logDebug(kTag, "the page table could not be made");
            return;
        }
        table_->setAnchorPoint(engine::Vec2(0, 1));
        table_->setDirection(engine::ScrollDirection::Vertical);
        table_->setPosition(0, -designHeight_);
        table_->setDelegate(this);
        // The first build (bottom-up) is done again through the reuse
        // queue; that second build starts the fade-in.
        table_->setVerticalFillOrder(engine::VerticalFillOrder::TopDown);
        // Same z as the list background but added later, so the table draws over it.
        container_->addChild(table_.get(), 5);
    } else {
        table_->reloadData();
        table_->setVisible(true);
    }

    if (animateEntry_) {
        table_->setTouchEnabled(false);
        // Nothing to fade (a category without pictures): touches must not
        // wait for a fade that never ends.
        if (pendingFades_ == 0) {
            fading_ = false;
            table_->setTouchEnabled(true);
        }
    } else {
        table_->setTouchEnabled(true);
        table_->setContentOffset(UserDataManager::it()->getListOffset(), false);
    }
    // Comes after the cells are filled, so the textures they show are in use and stay.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Drops the preloaded pictures and the table. The table loses its delegate and data source before
// it is taken apart, so it cannot ask this layer for cells meanwhile. Without a table only the
// preload is cancelled.
void MainListLayer::hideThumbList() {
    // Loads still on their way count for nothing now.
    ++preloadGeneration_;
    thumbnails_.clear();
    if (!table_) return;
    table_->setDelegate(nullptr);
    table_->setDataSource(nullptr);
    table_->removeAllChildren(true);
    table_->removeFromParent(true);
    table_ = nullptr;
    // The copy was a child of the table's container and has gone with it.
    selectionCopy_ = nullptr;
}

// Refills the cells, for instance to pick up a newly saved picture, and puts the scroll position
// back so the list does not jump.
void MainListLayer::refreshThumbList() {
    if (!table_) return;
    const engine::Vec2 offset = table_->getContentOffset();
    table_->reloadData();
    table_->setContentOffset(offset, false);
}

// --- cells -------------------------------------------------------------------------

unsigned MainListLayer::numberOfCellsInTableView(engine::TableView*) {
    // Pages rounded up to full rows, plus one cell for the footer: 20 pages in 3 columns give 22 /
    // 3 = 7 rows and 8 cells, 21 pages in 4 columns give 24 / 4 = 6 rows and 7 cells.
    return static_cast<unsigned>((pageCount_ + columns_ - 1) / columns_ + 1);
}

// The last cell is the footer with its own height. With 21 pages the whole list is 7 x 600 + 375 =
// 4575 units high in 3 columns and 6 x 480 + 300 = 3180 in 4.
engine::Size MainListLayer::tableCellSizeForIndex(engine::TableView* table, unsigned idx) {
    const bool footer = idx + 1 == numberOfCellsInTableView(table);
    if (columns_ == 3) return engine::Size(designWidth_, footer ? kFooterHeight3 : kRowHeight3);
    return engine::Size(designWidth_, footer ? kFooterHeight4 : kRowHeight4);
}

// Falls back to an empty sprite when the picture is missing, so callers need no null test.
engine::RefPtr<engine::Sprite> MainListLayer::newFrame(float rotation) const {
    auto frame = engine::Sprite::create("images/list/list_icon.png");
    if (!frame) frame = engine::Sprite::create();
    frame->setScale(columnScale());
    frame->setRotation(rotation);
    return frame;
}

// Fills a new cell or one from the reuse queue. Each cell, the footer too, carries columns_
// frames, so the queue can hand any cell to any row; frames beyond the last page are only hidden.
// A frame's tag is its page, which tableCellTouched reads back. Only reused cells take part in the
// fade-in.
engine::RefPtr<engine::TableViewCell> MainListLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::RefPtr<engine::TableViewCell> cell = table ? table->dequeueCell() : nullptr;
    const int row = static_cast<int>(idx);
    if (!cell) {
        cell = engine::TableViewCell::create();
        for (int c = 0; c < columns_; ++c) {
            // One of -7.5, -6.5, ..., 6.5 degrees.
            const float rotation = static_cast<float>(LumoUtil::random_int(15)) - 7.5f;
            auto frame = newFrame(rotation);
            if (columns_ == 3) {
                // The columns stand 492.8 units apart around the middle: x is 275.2, 768 and
                // 1260.8.
                frame->setPosition(static_cast<float>((c - 1) * 352 * 1.4 + designWidth_ * 0.5), 280);
            } else {
                // Four columns stand 369.6 units apart: x is 213.6, 583.2, 952.8 and 1322.4.
                frame->setPosition(static_cast<float>(designWidth_ * 0.5 + (c - 1.5) * 352 * 1.05), 240);
            }
            // Row 2, column 1 of three columns is page 7.
            const int page = c + row * columns_;
            frame->setTag(page);
            cell->addChild(frame.get());
            makeListThumb(page, frame.get());
        }
    } else {
        // The frames were added before any footer, so they are the first columns_ children.
        const auto& children = cell->getChildren();
        for (int c = 0; c < columns_ && c < static_cast<int>(children.size()); ++c) {
            auto* frame = dynamic_cast<engine::Sprite*>(children[static_cast<size_t>(c)].get());
            if (!frame) continue;
            const int page = c + row * columns_;
            frame->setTag(page);
            frame->setVisible(true);
            engine::Sprite* picture = makeListThumb(page, frame);
            if (!picture) continue;
            // A fade left over from the cell's earlier row would go on changing the opacity set
            // below.
            frame->stopAllActions();
            picture->stopAllActions();
            if (fading_) {
                fadeInFrame(frame, picture);
            } else {
                frame->setOpacity(255);
                picture->setOpacity(255);
            }
        }
        while (cell->getChildByTag(kTagFooter)) cell->removeChildByTag(kTagFooter, true);
    }
    // Added afresh each time, because the reuse branch strips the footer from a cell that may now
    // become an ordinary row.
    if (idx + 1 == numberOfCellsInTableView(table)) {
        const bool china = LocalUtil::shareInstance()->isChinaVersion();
        if (auto footer = engine::Sprite::create(china ? "images/list/coloring_bounce_zh.png"
                                                       : "images/list/coloring_bounce.png")) {
            footer->setAnchorPoint(engine::Vec2(0.5f, 0));
            footer->setPosition(designWidth_ * 0.5f, 50);
            cell->addChild(footer.get(), 0, kTagFooter);
        }
    }
    return cell;
}

void MainListLayer::fadeInFrame(engine::Sprite* frame, engine::Sprite* picture) {
    // A random wait makes the frames appear scattered: a draw of 250 gives 0.75 s, and the frame
    // is fully visible at 1.05 s. Frame and picture share the delay and so appear together.
    const float delay = static_cast<float>(LumoUtil::random_int(500)) / 1000.f + 0.5f;
    frame->setOpacity(0);
    picture->setOpacity(0);
    // Only the frame's sequence reports its end, so each frame counts once in pendingFades_.
    frame->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(0.3f),
                                               engine::CallFunc::create([this] { aniFinishedHandler(); })}));
    picture->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(0.3f)}));
    ++pendingFades_;
}

// Puts the page's picture into the frame, reusing the sprite already there, and shows or hides the
// frame by whether the page exists. After a preload the texture comes from the cache; otherwise it
// is loaded here and now. Returns null when the frame has no picture, so callers must test the
// result.
engine::Sprite* MainListLayer::makeListThumb(int page, engine::Sprite* frame) {
    if (!frame) return nullptr;
    auto* picture = dynamic_cast<engine::Sprite*>(frame->getChildByTag(kTagPicture));
    if (page < pageCount_) {
        const std::string path = thumbnailFor(sectionIndex_, page);
        auto texture = engine::TextureCache::getInstance()->addImage(path, thumbnailBounds(path));
        if (picture) {
            // The rectangle is set along with the texture because a saved thumbnail and one of the
            // pack may differ in size.
            if (texture) picture->setTexture(texture.get(), engine::Rect(engine::Vec2(), texture->getContentSize()));
        } else if (auto fresh = texture ? engine::Sprite::createWithTexture(texture.get()) : nullptr) {
            fresh->setAnchorPoint(engine::Vec2(0, 0));
            fresh->setPosition(15, 13);
            frame->addChild(fresh.get(), 0, kTagPicture);
            picture = fresh.get();
        }
        frame->setVisible(true);
    } else {
        frame->setVisible(false);
    }
    return picture;
}

// Every finished frame counts down; the last one ends the fade-in and lets the table scroll and
// take taps again.
void MainListLayer::aniFinishedHandler() {
    if (--pendingFades_ > 0) return;
    pendingFades_ = 0;
    fading_ = false;
    if (table_) table_->setTouchEnabled(true);
}

// --- choosing a page ------------------------------------------------------------------

void MainListLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    if (!cell || !touchStartSeen_) return;
    // Used up at once, so one touch can choose at most one page.
    touchStartSeen_ = false;
    // touchStart_ is in window coordinates; the frames' boxes are in the cell's space.
    const engine::Vec2 p = cell->convertToNodeSpace(touchStart_);
    int page = -1;
    engine::Sprite* touched = nullptr;
    for (const auto& child : cell->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        if (!sprite || !sprite->isVisible() || !sprite->boundingBox().containsPoint(p)) continue;
        page = sprite->getTag();
        touched = sprite;
        break;
    }
    // A tap between the frames leaves page at -1 and ends here.
    if (page < 0 || page >= pageCount_) return;

    playEffect("page_select");
    // Keeps a second page from being chosen while the effect runs.
    table->setTouchEnabled(false);
    removeSelectThumb();

    selectionCopy_ = newFrame(touched->getRotation());
    table->getContainer()->addChild(selectionCopy_.get(), 100);
    engine::Sprite* picture = makeListThumb(page, selectionCopy_.get());
    selectionCopy_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The copy lies in the table's container, not in the cell, so the cell's own height is added:
    // a frame at 280 in a cell at 1200 puts the copy at 1480.
    selectionCopy_->setPosition(touched->getPositionX(), touched->getPositionY() + cell->getPositionY());
    selectionCopy_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(0.3f, 1.3f), engine::FadeTo::create(0.3f, 0)}),
         engine::CallFunc::create([this] { removeSelectThumb(); })}));
    if (picture) picture->runAction(engine::FadeTo::create(0.3f, 0));

    selectedIndex_ = page;
    if (!effect_) {
        // Without the effect there is nothing to wait for.
        completedAnimationSequenceNamed("effect");
        return;
    }
    effect_->setVisible(true);
    // The effect is the layer's child, hence the layer's space here.
    effect_->setPosition(convertToNodeSpace(touchStart_));
    engine::TimelineManager* timelines = engine::LayoutReader::timelineManagerOf(effect_.get());
    // Set before the timeline runs, so its end is reported to completedAnimationSequenceNamed. If
    // it cannot run, that method is called directly and the choice still goes through.
    if (timelines) timelines->setDelegate(this);
    if (!LumoUtil::runAnimationForSequenceName(effect_.get(), "effect", false)) {
        completedAnimationSequenceNamed("effect");
        return;
    }
    // The ring is the effect's child with tag 1; each spark in it has a timeline of its own, which
    // must be started separately.
    if (engine::Node* ring = effect_->getChildByTag(1)) {
        for (int i = 1; i <= kSparkCount; ++i) {
            if (engine::Node* spark = ring->getChildByTag(i))
                LumoUtil::runAnimationForSequenceName(spark, "Default Timeline", false);
        }
    }
}

// Detaches from the timeline first, so one tap reports once. The scroll offset is stored before
// the delegate is told; createThumbList restores it when the list comes back without animation.
void MainListLayer::completedAnimationSequenceNamed(const char*) {
    if (effect_) {
        if (auto* t = engine::LayoutReader::timelineManagerOf(effect_.get())) t->setDelegate(nullptr);
    }
    if (table_) UserDataManager::it()->setListOffset(table_->getContentOffset());
    if (delegate_) delegate_->selectThumbList(sectionIndex_, selectedIndex_);
}

void MainListLayer::removeSelectThumb() {
    if (!selectionCopy_) return;
    // The member is emptied first, and the local reference keeps the sprite alive until the
    // removal is done, even when the call comes from the sprite's own action.
    engine::RefPtr<engine::Sprite> copy = std::move(selectionCopy_);
    copy->removeFromParent(true);
}

// --- crayons, wheel, buttons, modes ---------------------------------------------------

void MainListLayer::showCrayonAnimation(bool withSound) {
    // Drags call this on many moves in a row; until the timer below has run, further calls do
    // nothing.
    if (!crayonReady_) return;
    crayonReady_ = false;
    const bool first = LumoUtil::random_int(2) == 1;
    if (crayon1_) crayon1_->setVisible(first);
    if (crayon2_) crayon2_->setVisible(!first);
    if (withSound) playEffect(first ? "crayon_touch1" : "yay_main");
    if (engine::Node* shown = first ? crayon1_.get() : crayon2_.get())
        LumoUtil::runAnimationForSequenceName(shown, "mainCrayon", false);
    // Re-armed after 2 s whether or not a crayon played.
    engine::Node* timer = crayonArea_ ? static_cast<engine::Node*>(crayonArea_.get()) : this;
    timer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f), engine::CallFunc::create([this] { setCrayonAniButton(); })}));
}

void MainListLayer::rotateBigWheel(float) {
    // One degree per frame, whatever the frame time.
    if (wheel_) wheel_->setRotation(wheel_->getRotation() - 1.f);
}

void MainListLayer::homeBtnShowHandler() {
    if (homeButton_) homeButton_->setEnabled(true);
}

// Button taps are ignored while the delegate shows a popup. The crayon area has no case here,
// since the touch handlers serve it.
void MainListLayer::uiHandler(engine::Ref* sender) {
    if (delegate_ && delegate_->isShowPopup()) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == kTagHomeButton) onClickHomeBtn();
}

// readyThumbList(false, ...) hides the button, so a second tap stops at the visibility test. The
// table itself is left as it is.
void MainListLayer::onClickHomeBtn() {
    if (!homeButton_ || !homeButton_->isVisible()) return;
    playEffect("button_splash");
    readyThumbList(false, true);
    if (delegate_) delegate_->backToHome(0);
}

// "list" lifts the container by nearly the whole design height, 2035 units for a height of 2048,
// which brings what hangs below its origin into view. Any other mode returns it to its place on
// the main menu.
void MainListLayer::moveLayer(const std::string& mode, bool animated) {
    mode_ = mode;
    const bool list = mode == "list";
    if (versionLabel_) versionLabel_->setVisible(!list);
    const float y = list ? designHeight_ - 13.f : kContainerMainY;
    // An earlier slide still running would otherwise pull the container to its old target.
    container_->stopAllActions();
    if (animated) {
        container_->runAction(engine::EaseInOut::create(engine::MoveTo::create(1.0f, engine::Vec2(0, y)), 1.0f));
    } else {
        container_->setPosition(0, y);
    }
}

void MainListLayer::setTouchable(bool on) {
    touchable_ = on;
    // Cells still fading in keep the table still; the last fade gives
    // touches back.
    if (table_) table_->setTouchEnabled(on && !fading_);
}

// --- touches ----------------------------------------------------------------------------

bool MainListLayer::onTouchBegan(engine::Touch* touch) {
    touchStartSeen_ = false;
    const engine::Vec2 p = container_->convertTouchToNodeSpace(touch);
    if (crayonArea_ && crayonArea_->boundingBox().containsPoint(p) && !(delegate_ && delegate_->isShowPopup())) {
        touchStart_ = touch->getLocation();
        return true;
    }
    if (touchable_) {
        touchStart_ = touch->getLocation();
        touchStartSeen_ = true;
    }
    return false;
}

// More than 30 units sideways from the start plays a crayon. The start point is not moved along,
// so a long drag keeps asking and crayonReady_ sets the pace.
void MainListLayer::onTouchMoved(engine::Touch* touch) {
    if (std::fabs(touchStart_.x - touch->getLocation().x) > 30.f) showCrayonAnimation(true);
}

// A plain tap plays on release, provided the finger is still on the area and no popup has opened
// meanwhile.
void MainListLayer::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2 p = container_->convertTouchToNodeSpace(touch);
    if (crayonArea_ && crayonArea_->boundingBox().containsPoint(p) && !(delegate_ && delegate_->isShowPopup()))
        showCrayonAnimation(true);
}
