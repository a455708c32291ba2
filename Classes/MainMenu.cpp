// The main menu: building the screen, the idle animations (clouds, icons,
// camera), the camera hint, touches on the menu, opening a category with its
// zoom and closing it again, and leaving for the chosen page.
#include "MainMenu.h"

#include <algorithm>
#include <climits>

#include "CameraScene.h"
#include "ColoringApp.h"
#include "ImageButton.h"
#include "DrawScene.h"
#include "FileUtil.h"
#include "LocalUtil.h"
#include "LumoTransition_CrossFade.h"
#include "LumoUtil.h"
#include "MainMenuLayout.h"
#include "MultiLangUtil.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "bridge/QxGamePush.h"
#include "bridge/QxGameWebLog.h"
#include "common/strutil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Menu.h"

using engine::RefPtr;
using engine::Vec2;
using namespace mainmenu;

namespace {

constexpr const char* kTag = "MainMenu";
constexpr const char* kCameraButtonFrame = "images/mainmenu/button_camera_frame.png";
constexpr const char* kHintPicture = "images/mainmenu/cameraPopup/popup_01_en.png";
// Draw order inside icons_: the category pictures lie at 0, the animated icons start at 151
// (category number plus 150), the hint bubble sits at 180, a chosen picture is raised to 500 and
// its burst effect plays over it at 600.
constexpr int kIconZ = 150;
constexpr int kZoomZ = 500;
constexpr int kZoomEffectZ = 600;
constexpr int kHintZ = 180;

void playEffect(const char* name) { SoundManager::it()->playEffect(name, SoundManager::kEffectVolume); }

// A raw draw of the shared generator, for "random mod n".
int randomNumber() { return LumoUtil::random_int(INT_MAX); }

// Gives null for a null node, so callers can pass a layout that failed to load or has already gone
// and test just the result.
engine::TimelineManager* timelinesOf(engine::Node* node) {
    return node ? engine::LayoutReader::timelineManagerOf(node) : nullptr;
}

}  // namespace

// Returns null when initWithIndex fails, so the caller must check before handing the scene to the
// director.
RefPtr<engine::Scene> MainMenu::scene(int section, bool fresh) {
    auto scene = engine::Scene::create();
    auto layer = engine::makeRef<MainMenu>();
    if (!scene || !layer->initWithIndex(section, fresh)) {
        engine::logDebug(kTag, "the main menu did not initialise");
        return nullptr;
    }
    scene->addChild(layer.get(), 0, kLayerTag);
    return scene;
}

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() {
    stopAllActions();
    unschedule(&MainMenu::animateBGObject);
    QxGameMsgBox::sharedInstance()->removeHandler(this);
    // These objects keep a plain pointer to the menu as their delegate, and a reference held
    // elsewhere could let one outlive it. The pointers are cleared first, so a late end of
    // animation or button press cannot reach a destroyed menu.
    for (auto* node : {zoomEffect_.get(), hint_.get(), creditClosing_.get()})
        if (auto* t = timelinesOf(node)) t->setDelegate(nullptr);
    if (popup_) popup_->setDelegate(nullptr);
    if (kidsLock_) kidsLock_->setDelegate(nullptr);
    if (list_) list_->setDelegate(nullptr);
    removeAllChildren(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool MainMenu::init() { return Layer::init(); }

// Categories count from 1 and the vector from 0. The result is null for a number out of range and
// also for a category whose animated layout did not load.
engine::Node* MainMenu::getIcon(int category) const {
    return category >= 1 && category <= static_cast<int>(iconNodes_.size()) ? iconNodes_[category - 1].get() : nullptr;
}

engine::Sprite* MainMenu::getCategoryPicture(int category) const {
    return icons_ ? dynamic_cast<engine::Sprite*>(icons_->getChildByTag(category)) : nullptr;
}

// Builds the whole screen in one of two states. A fresh menu shows the icons and perhaps the
// camera hint; otherwise the menu starts as if the given category had already been opened. The
// order matters: pictures come before the icons that copy their positions, and icons come before
// the photo, idle and camera steps that look them up.
bool MainMenu::initWithIndex(int section, bool fresh) {
    if (!init()) return false;
    fresh_ = fresh;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    winW_ = win.width;
    winH_ = win.height;
    // The background is scaled to fill the window's width, the icons to 95% of its height and then
    // centred. For a canvas of 1536 by 2048 in a window of 768 by 1024, s_ is 0.5, k_ is 0.475,
    // designH is 2048 and iconX is (768 - 729.6) / 2 = 19.2.
    s_ = winW_ / kCanvasWidth;
    k_ = (static_cast<double>(winH_) / kCanvasHeight) * 0.95;
    const float s = static_cast<float>(s_), k = static_cast<float>(k_);
    const float designH = static_cast<float>(winH_ / s_);
    const float iconX = static_cast<float>((winW_ - k_ * kCanvasWidth) * 0.5);

    background_ = engine::Layer::create();
    background_->setAnchorPoint(Vec2(0, 0));
    background_->setPosition(0, 0);
    background_->setTag(kTagBackground);
    background_->setScale(s);

    icons_ = engine::Layer::create();
    // locateSprite reads this height to turn offsets from the top into positions, so it has to be
    // set before the first picture is placed.
    icons_->setContentSize(engine::Size(kCanvasWidth, kCanvasHeight));
    icons_->setAnchorPoint(Vec2(0, 0));
    icons_->setTag(kTagIcons);
    icons_->setScale(k);
    icons_->setPosition(iconX, 0);

    if (auto sky = engine::Sprite::create("images/white.png", engine::Rect(0, 0, kCanvasWidth, designH))) {
        sky->setColor(engine::Color3B(201, 251, 255));
        sky->setAnchorPoint(Vec2(0, 0));
        sky->setPosition(0, 0);
        background_->addChild(sky.get(), 0, kTagSky);
    }
    if (auto top = engine::Sprite::create("images/mainmenu/main_bg_cloud_top.png")) {
        top->setAnchorPoint(Vec2(0.5f, 1));
        top->setPosition(768, designH);
        background_->addChild(top.get(), 5);
    }
    if (auto title = engine::Sprite::create(MultiLangUtil::getMultiLanguageFilePath("images/mainmenu/title/main_title_en.png"))) {
        title->setAnchorPoint(Vec2(0.5f, 1));
        title->setPosition(768, designH - 33);
        background_->addChild(title.get(), 7, kTagTitle);
    }

    auto handler = [this](engine::Ref* sender) { uiHandler(sender); };
    settingsButton_ = makeImageButton("images/mainmenu/setup_btn.png", "images/mainmenu/setup_btn_t.png", Vec2(-50, 1), handler);
    if (settingsButton_) {
        settingsButton_->setTag(kTagSettingsButton);
        settingsButton_->setAnchorPoint(Vec2(1, 1));
        settingsButton_->setPosition(kCanvasWidth - 20, designH - 21);
    }
    if (auto spot = engine::Sprite::create("images/white.png", engine::Rect(0, 0, 100, 100))) {
        spot->setColor(engine::Color3B(255, 0, 0));
        // Opacity 0 hides the spot, yet it still works as a menu item. Hiding it with setVisible
        // would normally stop it from taking touches as well.
        spot->setOpacity(0);
        auto pressed = engine::Sprite::createWithTexture(spot->getTexture(), engine::Rect(0, 0, 100, 100));
        // The spot stays invisible when pressed too.
        pressed->setOpacity(0);
        creditSpot_ = engine::MenuItemSprite::create(spot.get(), pressed.get(), nullptr, handler);
        creditSpot_->setTag(kTagCreditSpot);
        creditSpot_->setAnchorPoint(Vec2(0, 0));
        creditSpot_->setPosition(kCreditSpotX, kCreditSpotY);
    }
    homeButton_ = makeImageButton("images/ui/home_btn.png", "images/ui/home_btn_t.png", Vec2(-17, -4), handler);
    if (homeButton_) {
        homeButton_->setTag(kTagHomeButton);
        homeButton_->setAnchorPoint(Vec2(0, 1));
        homeButton_->setPosition(20, designH - 21);
        // Without an app instance the button stays hidden, like in an app that is not for Ondrik.
        ColoringApp* app = ColoringApp::getInstance();
        homeButton_->setVisible(app && app->isForOndrik());
    }
    std::vector<engine::MenuItem*> items;
    // A button whose picture is missing is left out, so the menu is built from those that exist.
    for (auto* item : {settingsButton_.get(), creditSpot_.get(), homeButton_.get()})
        if (item) items.push_back(item);
    auto menu = engine::Menu::create(items);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(0, 0);
    background_->addChild(menu.get(), 8);

    list_ = MainListLayer::create();
    // The list is used without null checks from here on, so its failure ends the set-up, whereas a
    // missing picture just leaves a gap.
    if (!list_) return false;
    list_->setTag(kTagList);
    list_->setDelegate(this);
    // Added from back to front: the background, then the list, then the category icons over both.
    addChild(background_.get());
    addChild(list_.get(), 0, kTagList);
    addChild(icons_.get());

    for (int i = 0; i < kCategoryCount; ++i)
        locateSprite(kCategoryButtons[i].picture, kCategoryButtons[i].x, kCategoryButtons[i].y, i + 1, kTagIcons);

    for (int i = 1; i <= kCategoryCount; ++i) {
        RefPtr<engine::Node> icon = LumoUtil::loadLayout(strutil::format("animation/main/main_icon_%02d.ccbi", i), this);
        if (!icon) {
            engine::logDebug(kTag, "category %d has no animated icon", i);
            // The empty entry keeps the vector in step with the category numbers; without it
            // getIcon would return the wrong icon for the categories that follow.
            iconNodes_.push_back(nullptr);
            continue;
        }
        // The picture's centre comes from the button table, so the animated icon covers exactly
        // the picture that takes its touches.
        if (engine::Sprite* picture = getCategoryPicture(i)) icon->setPosition(picture->getPosition());
        icon->setTag(i);
        iconNodes_.push_back(icon);
        icons_->addChild(icon.get(), i + kIconZ);
    }

    checkCustomButton();
    animateButtons();
    makeCameraSeq();

    // onTouchBegan tests presses against this rectangle's bounding box. At depth 0 it is drawn
    // beneath the animated icons.
    if (auto spot = engine::Sprite::create("images/white.png", engine::Rect(0, 0, kCameraSpotW, kCameraSpotH))) {
        spot->setAnchorPoint(Vec2(0, 0));
        spot->setPosition(kCameraSpotX, kCameraSpotY);
        spot->setOpacity(50);
        icons_->addChild(spot.get(), 0, kTagCameraSpot);
    }

    if (auto cloud = engine::TextureCache::getInstance()->addImage("images/mainmenu/main_bg_cloud_1.png")) {
        // The four clouds share one texture, and their scale also sets their speed in
        // animateBGObject, so the big ones seem nearer.
        const float scales[4] = {0.2f, 0.4f, 0.6f, 1.0f};
        for (int j = 0; j < 4; ++j) {
            auto sprite = engine::Sprite::createWithTexture(cloud.get());
            // With designH 2048 this gives heights from 400 to 1647. The max keeps the divisor at
            // 1 or more when designH is 800 or less, where the remainder would otherwise divide by
            // zero or use a negative number.
            const int y = randomNumber() % std::max(1, static_cast<int>(designH) - 800) + 400;
            const int x = randomNumber() % 1536;
            sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
            sprite->setScale(scales[j]);
            background_->addChild(sprite.get(), j + 1, kTagCloud + j);
        }
    }

    if (engine::Node* icon = getIcon(1))
        if (engine::Node* star = icon->getChildByTag(2)) star->setVisible(false);

    // The hint comes back on each fresh menu until the camera spot has been pressed, since
    // onTouchBegan is what records that it has been used.
    if (fresh_) {
        if (UserDataManager::it()->isOpenCameraAnimationInfo()) {
            if (cameraIcon_) cameraIcon_->setVisible(true);
        } else {
            showCameraAni();
        }
    } else {
        // Sets up at once what selectMenu reaches through its animation: the table built, the list
        // touchable and the icons parked one window height up and hidden. The section must be set
        // before readyThumbList, which builds the table for it.
        inList_ = true;
        list_->setSectionIndex(section);
        list_->readyThumbList(true, false);
        list_->setTouchable(true);
        icons_->setVisible(false);
        if (creditSpot_) creditSpot_->setEnabled(false);
        // Moves the background up until just its lowest kBackgroundListPeek units remain in view
        // at the top of the window. selectMenu slides it to the same height.
        background_->setPosition(0, static_cast<float>(winH_ - s_ * kBackgroundListPeek));
        icons_->setPosition(iconX, winH_);
        list_->moveLayer("list", false);
        if (!LocalUtil::shareInstance()->isChinaVersion()) showReviewDlg();
    }
    schedule(&MainMenu::animateBGObject, 0.f);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void MainMenu::onEnter() { Layer::onEnter(); }

void MainMenu::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    QxGamePush::sharedInstance()->registerServiceAtFirstTime();
    QxGamePush::sharedInstance()->unregisterService();
}

void MainMenu::onExit() { Layer::onExit(); }

// Takes the picture's top left corner, with y measured downwards from the parent's top, and
// converts it to a centre with y upwards. A picture of 200 by 100 at (10, 20) in a parent 2048
// high is centred at (110, 1978). A picture that cannot be loaded adds nothing.
void MainMenu::locateSprite(const std::string& name, float x, float y, int tag, int parentTag) {
    engine::Node* parent = getChildByTag(parentTag);
    if (parentTag == kTagIcons) parent = icons_.get();
    if (!parent) return;
    auto sprite = engine::Sprite::create(strutil::format("images/mainmenu/%s.png", name.c_str()));
    if (!sprite) return;
    float reference = winW_ > 0 ? winH_ / winW_ * kCanvasWidth : 0.f;
    if (parent == icons_.get()) {
        reference = parent->getContentSize().height;
        // Pictures among the icons stay transparent: they serve as touch areas under the animated
        // icons and become visible while selectMenu zooms them.
        sprite->setOpacity(0);
    }
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(x + size.width * 0.5f, reference - y - size.height * 0.5f);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(sprite.get(), 0, tag);
}

// Puts the saved photo into category 1, both in its animated icon and in the picture used for the
// zoom. It can run again after the photo changes, because photos from an earlier run are removed
// first. A missing or unreadable file brings the icon's stock drawing back.
void MainMenu::checkCustomButton() {
    engine::Node* icon = getIcon(1);
    engine::Node* inner = icon ? icon->getChildByTag(1) : nullptr;
    if (!inner) return;
    // The pack's button 1 has a frame (tag 3) for the photo to show through.
    engine::Node* frame = icon->getChildByTag(kTagPhotoFrame);
    const std::string file = FileUtil::writablePath("customButton.jpg");
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        inner->setVisible(true);
        if (frame) frame->setVisible(false);
        return;
    }
    inner->setVisible(false);
    // A new photo under the same name must be read again.
    engine::TextureCache::getInstance()->removeTextureForKey(file);
    auto photo = engine::Sprite::create(file);
    if (!photo) {
        inner->setVisible(true);
        if (frame) frame->setVisible(false);
        return;
    }
    if (frame) frame->setVisible(true);
    // A photo 680 units wide becomes 333 wide, times the scale of the drawing it replaces.
    photo->setScale(inner->getScale() * 333.f / 680.f);
    photo->setPosition(inner->getPosition());
    while (icon->getChildByTag(kTagPhoto)) icon->removeChildByTag(kTagPhoto);
    icon->addChild(photo.get(), -1, kTagPhoto);

    engine::Sprite* picture = getCategoryPicture(1);
    if (!picture) return;
    while (picture->getChildByTag(kTagPhoto)) picture->removeChildByTag(kTagPhoto);
    // The zoom shows the category picture and not the animated icon, so the picture needs its own
    // copy of the photo. It shares the texture, which saves a second read of the file.
    auto copy = engine::Sprite::createWithTexture(photo->getTexture());
    copy->setAnchorPoint(Vec2(0.5f, 0.5f));
    copy->setScale(photo->getScale());
    const engine::Size size = picture->getContentSize();
    copy->setPosition(static_cast<float>(size.width * 0.49), static_cast<float>(size.height * 0.61));
    // Opacity is set separately for this child, here and in selectMenu, so it has to start as
    // transparent as the picture it belongs to.
    copy->setOpacity(0);
    picture->addChild(copy.get(), -1, kTagPhoto);
    if (auto framed = engine::TextureCache::getInstance()->addImage("images/mainmenu/main_btn_01_custom.png"))
        picture->setTexture(framed.get(), engine::Rect(Vec2(), framed->getContentSize()));
}

// --- idle animations ------------------------------------------------------------------

void MainMenu::animateBGObject(float) {
    // Works in background units. Each call moves a cloud left by 5 times its scale, so the
    // full-size one goes 5 units and the smallest 1. The step counts calls and not elapsed time,
    // so the speed follows the frame rate.
    const int designH = static_cast<int>(winH_ / s_);
    for (int j = 0; j < 4; ++j) {
        engine::Node* cloud = background_->getChildByTag(kTagCloud + j);
        if (!cloud) continue;
        const float half = cloud->getContentSize().width * cloud->getScale() * 0.5f;
        float x = cloud->getPositionX() - 5.f * cloud->getScale();
        float y = cloud->getPositionY();
        // A cloud wraps once it is wholly past the left edge and returns just outside the right
        // one, so the jump is not seen. It gets a new height, between 400 and 1797 when designH is
        // 2048.
        if (x < -half) {
            x = kCanvasWidth + half;
            y = static_cast<float>(randomNumber() % std::max(1, designH - 650) + 400);
        }
        cloud->setPosition(x, y);
    }
}

// An endless loop: icon 1 plays each time, perhaps with one other, and the last action calls this
// again after 1 or 2 seconds. The stop at the top keeps a single loop running but also cancels
// whatever else was run as an action on this layer.
void MainMenu::animateButtons() {
    stopAllActions();
    if (engine::Node* first = getIcon(1)) LumoUtil::runAnimationForSequenceName(first, "mainIcon", false);
    const int r = randomNumber(), q = randomNumber();
    // Another icon joins when q is even and r is not a multiple of 11, about 45% of the time. A
    // remainder of 4 picks icon 5; remainder 0 would pick icon 1, which is already playing.
    if (q % 2 == 0 && r % 11 != 0)
        if (engine::Node* other = getIcon(r % 11 + 1)) LumoUtil::runAnimationForSequenceName(other, "mainIcon", false);
    runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(randomNumber() % 2 + 1)),
                                        engine::CallFunc::create([this] { animateButtons(); })}));
}

// Leaves cameraIcon_ null when category 1 has no icon or the first frame is missing, so the code
// that shows or hides it checks for null.
void MainMenu::makeCameraSeq() {
    engine::Node* icon = getIcon(1);
    if (!icon) return;
    if (engine::Node* star = icon->getChildByTag(2)) star->setVisible(false);
    cameraIcon_ = engine::Sprite::create("images/mainmenu/camera/camera0001.png");
    if (!cameraIcon_) return;
    cameraIcon_->setAnchorPoint(Vec2(1, 1));
    cameraIcon_->setPosition(kCameraIconX, kCameraIconY);
    icon->addChild(cameraIcon_.get());
    std::vector<RefPtr<engine::SpriteFrame>> frames;
    for (int f = 1; f <= kCameraFrames; ++f)
        frames.push_back(engine::SpriteFrame::create(strutil::format("images/mainmenu/camera/camera%04d.png", f)));
    auto animation = engine::Animation::create(std::move(frames), kCameraFrameSeconds, true);
    // A spawn lasts as long as its longest part. When kCameraCycleSeconds exceeds the playing time
    // of the frames, the remainder becomes a pause before the next round.
    cameraIcon_->runAction(engine::RepeatForever::create(
        engine::Spawn::create({engine::Animate::create(animation), engine::DelayTime::create(kCameraCycleSeconds)})));
}

// --- the camera hint ------------------------------------------------------------------

engine::Texture2D* MainMenu::hintTexture() const {
    auto texture = engine::TextureCache::getInstance()->addImage(MultiLangUtil::getMultiLanguageFilePath(kHintPicture));
    return texture.get();  // the cache keeps it
}

void MainMenu::showCameraAni() {
    // The small camera and the bubble take turns: the camera returns when the bubble has finished
    // closing.
    if (cameraIcon_) cameraIcon_->setVisible(false);
    if (hint_) hint_->removeFromParent(true);
    hintClosing_ = false;
    hint_ = LumoUtil::loadLayout("animation/main_camera_popup_open.ccbi", this);
    if (!hint_) return;
    if (auto* bubble = dynamic_cast<engine::Sprite*>(hint_->getChildByTag(1)))
        if (engine::Texture2D* t = hintTexture()) bubble->setTexture(t, engine::Rect(Vec2(), t->getContentSize()));
    // In a fresh menu the voice starts after 0.5 s and the bubble closes 3 s later, 3.5 s in all.
    // After a return to a menu that was opened on the list, it closes silently after 3 s.
    if (fresh_) {
        hint_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { delayCameraVoice(); })}));
    } else {
        hint_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(3.0f), engine::CallFunc::create([this] { hideCameraAni(); })}));
    }
    hint_->setPosition(kHintX, kHintY);
    icons_->addChild(hint_.get(), kHintZ);
}

void MainMenu::delayCameraVoice() {
    // The bubble may have been closed early by a press on the camera spot, and then neither the
    // voice nor a new timer is wanted.
    if (!hint_ || hintClosing_) return;
    hint_->stopAllActions();
    hint_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(3.0f), engine::CallFunc::create([this] { hideCameraAni(); })}));
    // The voice exists here for Korean and English; in other languages the bubble stays silent.
    const std::string language = UserDataManager::it()->getCurrentLanguageCode();
    if (language == "ko") playEffect("touchthecamera_kr");
    else if (language == "en") playEffect("touchthecamera");
}

// Swaps the open bubble for a second layout that plays the closing animation and stores it in
// hint_. Its end arrives in completedAnimationSequenceNamed as "popupClose". Both the timer and a
// press on the camera spot lead here, and hintClosing_ makes the later call do nothing.
void MainMenu::hideCameraAni() {
    if (hintClosing_) return;
    RefPtr<engine::Node> closing = LumoUtil::loadLayout("animation/main_camera_popup_close.ccbi", this);
    if (hint_) hint_->removeFromParent(true);
    hint_ = closing;
    hintClosing_ = true;
    if (!closing) {
        // Without its closing file the bubble just goes.
        completedAnimationSequenceNamed("popupClose");
        return;
    }
    if (auto* bubble = dynamic_cast<engine::Sprite*>(closing->getChildByTag(1)))
        if (engine::Texture2D* t = hintTexture()) bubble->setTexture(t, engine::Rect(Vec2(), t->getContentSize()));
    closing->setPosition(kHintX, kHintY);
    icons_->addChild(closing.get(), kHintZ);
    if (auto* t = timelinesOf(closing.get())) t->setDelegate(this);
}

// Ends three kinds of animation, told apart by name. Whatever is neither "popupClose" nor
// "creditClose", a null name included, counts as the end of the zoom effect and finishes opening
// the category. A new timeline that reports to this menu therefore needs its own branch above
// that.
void MainMenu::completedAnimationSequenceNamed(const char* name) {
    const std::string which = name ? name : "";
    if (which == "popupClose") {
        if (auto* t = timelinesOf(hint_.get())) t->setDelegate(nullptr);
        if (hint_) hint_->removeFromParent(true);
        hint_ = nullptr;
        hintClosing_ = false;
        if (engine::Node* icon = getIcon(1))
            if (engine::Node* star = icon->getChildByTag(2)) star->setVisible(false);
        // The camera spot was pressed while the bubble was on screen, so opening the camera was
        // put off until now. The small camera is not shown again in this case because the menu is
        // about to be left.
        if (cameraPending_) {
            cameraPending_ = false;
            openCameraFromSpot();
        }
        if (cameraIcon_) cameraIcon_->setVisible(true);
        return;
    }
    if (which == "creditClose") {
        if (auto* t = timelinesOf(creditClosing_.get())) t->setDelegate(nullptr);
        if (creditClosing_) creditClosing_->removeFromParent(true);
        creditClosing_ = nullptr;
        return;
    }
    if (auto* t = timelinesOf(zoomEffect_.get())) t->setDelegate(nullptr);
    hideLayers();
}

// --- touches on the menu -----------------------------------------------------------------

bool MainMenu::cameraEnabled() const {
    const char* value = ColoringApp::getEnvironmentValue("camera_enable", "true");
    // A null value counts as off; the letter case of "true" does not matter.
    return strutil::equalsIgnoreCase(value ? value : "", "true");
}

// Acts on the press itself and returns false on each path, so the menu does not claim the touch
// and gets no move or end for it. The camera spot is tested before the categories and wins where
// they overlap.
bool MainMenu::onTouchBegan(engine::Touch* touch) {
    if (inList_ || popup_) return false;
    // Converted into icons_ space, where the bounding boxes of the spot and the pictures are
    // measured.
    const Vec2 p = icons_->convertTouchToNodeSpace(touch);
    engine::Node* spot = icons_->getChildByTag(kTagCameraSpot);
    if (spot && spot->boundingBox().containsPoint(p)) {
        if (!cameraEnabled()) {
            showNoAvailableCameraPopup();
            return false;
        }
        QxGameWebLog::sharedInstance()->log("touchCameraButton", nullptr);
        removeCredit(true);
        // Here inList_ simply means busy: further presses are ignored while the bubble closes and
        // the camera loads. openCameraScene clears it if the camera fails to open.
        inList_ = true;
        UserDataManager::it()->setOpenCameraAnimationInfo();
        // An open bubble is closed first and the camera follows; a bubble already closing just has
        // to finish; with no bubble the camera opens at once.
        if (hint_ && !hintClosing_) {
            cameraPending_ = true;
            hideCameraAni();
        } else if (hint_) {
            cameraPending_ = true;
        } else {
            openCameraFromSpot();
        }
        return false;
    }
    for (int tag = 1; tag <= kCategoryCount; ++tag) {
        engine::Sprite* picture = getCategoryPicture(tag);
        if (!picture || !picture->boundingBox().containsPoint(p)) continue;
        // A press on the open credit panel goes to the panel and does not open the category
        // beneath it.
        if (credit_ && !creditClosing_) {
            if (auto* panel = dynamic_cast<engine::Node*>(credit_->getChildByTag(1))) {
                panel->setAnchorPoint(Vec2(0, 0));
                if (panel->boundingBox().containsPoint(credit_->convertTouchToNodeSpace(touch))) {
                    removeCredit(false);
                    return false;
                }
            }
        }
        // Category 1 is the photo category, so without a camera it shows the notice and does not
        // open.
        if (tag == 1 && !cameraEnabled()) showNoAvailableCameraPopup();
        else selectMenu(tag);
        return false;
    }
    return false;
}

void MainMenu::openCameraFromSpot() {
    openPopup(Popups::kLoading, 0.3f);
    framePath_ = kCameraButtonFrame;
    // The callback holds a reference, so the menu stays alive until the picture has loaded. The
    // texture itself is ignored; whether the camera can open is decided by CameraScene::create.
    RefPtr<MainMenu> self(this);
    engine::TextureCache::getInstance()->addImageAsync(framePath_, [self](engine::Texture2D*) {
        self->completeCameraFrameLoad();
    });
}

void MainMenu::completeCameraFrameLoad() { openCameraScene(CameraScene::kModeCameraButton, 0, 0); }

void MainMenu::setCameraFrameData() { openCameraScene(CameraScene::kModePhotoPage, section_, page_); }

// Replaces the menu with the camera. On failure the loading popup closes and control returns to
// where the request came from: the menu takes presses again for the camera button, the list does
// for a page.
void MainMenu::openCameraScene(int mode, int section, int page) {
    RefPtr<CameraScene> camera = CameraScene::create(mode, section, page, framePath_, photoPath_);
    if (!camera) {
        engine::logDebug(kTag, "the camera scene cannot be opened (frame %s); staying", framePath_.c_str());
        if (popup_) closePopup(Popups::kLoading);
        if (mode == CameraScene::kModeCameraButton) inList_ = false;
        else list_->setTouchable(true);
        return;
    }
    engine::Director::getInstance()->replaceScene(camera.get());
}

// --- opening and closing a category -----------------------------------------------------

void MainMenu::selectMenu(int category) {
    if (popup_) return;
    engine::Sprite* picture = getCategoryPicture(category);
    if (!picture) return;
    const std::string id = strutil::format("%d", category);
    QxGameWebLog::sharedInstance()->log("selectPackage", "packageId", id.c_str(), nullptr);
    removeCredit(true);
    playEffect("button_splash");
    if (creditSpot_) creditSpot_->setEnabled(false);
    inList_ = true;

    list_->setSectionIndex(category);
    list_->moveLayer("list", true);
    layersTo(static_cast<float>(winH_ - s_ * kBackgroundListPeek), winH_, false);

    // While zoomPicture_ is set a zoom is under way; readyThumblist and backToHome rely on this.
    zoomPicture_ = picture;
    zoomCategory_ = category;
    // From here the transparent picture stands in for the animated icon, which is hidden until
    // undoZoom.
    picture->setOpacity(255);
    if (engine::Node* photo = picture->getChildByTag(kTagPhoto)) photo->setOpacity(255);
    if (engine::Node* icon = getIcon(category)) icon->setVisible(false);
    savedIconPosition_ = picture->getPosition();
    icons_->reorderChild(picture, kZoomZ);

    const float k = static_cast<float>(k_);
    const engine::Size size = picture->getContentSize();
    // The target is below zero because icons_ itself rises by a window height. With winH_ 1024, k_
    // 0.475 and a picture 400 high, y becomes -1214 and lands at 1024 - 0.475 * 1214, about 447 on
    // screen. The scale makes the picture 70% of the window's width.
    picture->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(1.0f, Vec2(768, -1024 - size.height * k)),
                                engine::ScaleTo::create(1.0f, winW_ / (size.width * k) * 0.7f)}),
         engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { selectMoveFinished(); })}));

    playEffect("category_select");
    // Cleared before the preload starts, so a result left by an earlier opening is not used and
    // one that arrives at once is not wiped.
    thumbsReady_ = false;
    list_->readyThumbList(true, true);
}

// Slides the background and the icons together in one second. Moves still running are stopped
// first, so going back in the middle of opening does not leave two moves pulling at the same
// layer.
void MainMenu::layersTo(float backgroundY, float iconY, bool thenBackMoveFinished) {
    const float iconX = static_cast<float>((winW_ - k_ * kCanvasWidth) * 0.5);
    background_->stopAllActions();
    icons_->stopAllActions();
    background_->runAction(engine::EaseInOut::create(engine::MoveTo::create(1.0f, Vec2(0, backgroundY)), 1.0f));
    RefPtr<engine::FiniteTimeAction> move = engine::EaseInOut::create(engine::MoveTo::create(1.0f, Vec2(iconX, iconY)), 1.0f);
    if (thenBackMoveFinished) {
        icons_->runAction(engine::Sequence::create({move, engine::CallFunc::create([this] { backMoveFinished(); })}));
    } else {
        icons_->runAction(move);
    }
}

void MainMenu::selectMoveFinished() {
    // Going back during the zoom clears zoomPicture_, and then there is nothing left to finish.
    if (!zoomPicture_) return;
    zoomPicture_->stopAllActions();
    icons_->stopAllActions();
    background_->stopAllActions();
    // The photo fades on its own because its opacity is handled apart from its parent's.
    if (engine::Node* photo = zoomPicture_->getChildByTag(kTagPhoto)) photo->runAction(engine::FadeOut::create(0.2f));
    zoomPicture_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(0.2f), engine::ScaleBy::create(0.2f, 1.2f)}),
         engine::CallFunc::create([this] { delayedAnimation(); })}));
}

void MainMenu::delayedAnimation() {
    if (!zoomPicture_) return;
    zoomEffect_ = LumoUtil::loadLayout("animation/main/main_icon_t.ccbi", this);
    if (zoomEffect_) {
        // The effect's end reaches completedAnimationSequenceNamed, whose last branch calls
        // hideLayers.
        if (auto* t = timelinesOf(zoomEffect_.get())) t->setDelegate(this);
        for (int i = 1; i <= 7; ++i) {
            engine::Node* ray = zoomEffect_->getChildByTag(i);
            // The rays are expected to be tagged from 1 without gaps; the first missing one ends
            // the colouring.
            if (!ray) break;
            if (engine::Node* star = ray->getChildByTag(1)) star->setColor(kCategoryColours[zoomCategory_ - 1]);
        }
        // Makes 700 units of the effect span the window's width, but with a scale of at least 2.2.
        // A window of 768 with k_ 0.475 gives about 2.31; one of 750 with k_ 0.619 would give
        // 1.73, so 2.2 is used.
        zoomEffect_->setScale(std::max(static_cast<float>(winW_ / (k_ * 700)), 2.2f));
        zoomEffect_->setPosition(zoomPicture_->getPositionX() + 50, zoomPicture_->getPositionY());
        icons_->addChild(zoomEffect_.get(), kZoomEffectZ);
        playEffect("tool/sticker_stick");
    }
    // The thumbnails finished loading during the zoom, so the table can be built behind the
    // effect. If they are still loading, hideLayers or readyThumblist builds it later.
    if (thumbsReady_) {
        thumbsReady_ = false;
        list_->createThumbList();
    }
    // A missing effect file has no end to wait for.
    if (!zoomEffect_) hideLayers();
}

void MainMenu::readyThumblist(int) {
    // A preload that ends after the child went back builds nothing.
    if (!inList_) return;
    // During a zoom the arrival is just noted, to keep the table's construction out of the moving
    // picture. With no zoom running the table is built immediately.
    thumbsReady_ = true;
    if (!zoomPicture_) {
        thumbsReady_ = false;
        list_->createThumbList();
    }
}

// Puts the chosen picture back as a transparent touch area in its old place, size and depth, and
// shows its animated icon again. Both the normal end of opening and an early return use it, and it
// does nothing harmful when no zoom is running.
void MainMenu::undoZoom() {
    if (auto* t = timelinesOf(zoomEffect_.get())) t->setDelegate(nullptr);
    if (zoomEffect_) zoomEffect_->removeFromParent(true);
    zoomEffect_ = nullptr;
    if (!zoomPicture_) return;
    if (engine::Node* photo = zoomPicture_->getChildByTag(kTagPhoto)) photo->stopAllActions();
    icons_->reorderChild(zoomPicture_.get(), 0);
    if (engine::Node* icon = getIcon(zoomCategory_)) icon->setVisible(true);
    zoomPicture_->stopAllActions();
    zoomPicture_->setPosition(savedIconPosition_);
    zoomPicture_->setScale(1.0f);
    zoomPicture_->setOpacity(0);
    zoomPicture_ = nullptr;
}

// Last step of opening. The icon that undoZoom shows again stays out of sight because the whole
// icon layer is hidden, and the list takes touches from now on. If the thumbnails are still
// loading, the cleared zoomPicture_ lets readyThumblist build the table itself.
void MainMenu::hideLayers() {
    if (thumbsReady_) {
        thumbsReady_ = false;
        list_->createThumbList();
    }
    undoZoom();
    icons_->setVisible(false);
    list_->setTouchable(true);
}

// Starts the slide back to the menu. inList_ stays true until backMoveFinished, so presses on the
// moving icons are ignored for that second.
void MainMenu::backToHome(int) {
    if (popup_) return;
    list_->setTouchable(false);
    icons_->setVisible(true);
    if (creditSpot_) creditSpot_->setEnabled(true);
    list_->moveLayer("main", true);
    layersTo(0, 0, true);
    // Back during the zoom: the picture goes home at once.
    if (zoomEffect_ || zoomPicture_) {
        // Drops a finished preload that has not been used, so that it cannot build a table for a
        // category being left.
        thumbsReady_ = false;
        undoZoom();
        icons_->setVisible(true);
        list_->setTouchable(false);
    }
}

void MainMenu::backMoveFinished() {
    background_->stopAllActions();
    icons_->stopAllActions();
    inList_ = false;
    // The list lets go of its table before unused textures are dropped; in the other order its
    // pictures would still count as in use and stay in memory.
    list_->hideThumbList();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    if (engine::Node* icon = getIcon(1))
        if (engine::Node* star = icon->getChildByTag(2)) star->setVisible(false);
    if (!UserDataManager::it()->isOpenCameraAnimationInfo()) showCameraAni();
    else if (cameraIcon_) cameraIcon_->setVisible(true);
}

// --- choosing a page ------------------------------------------------------------------------

void MainMenu::selectThumbList(int section, int page) {
    section_ = section;
    page_ = page;
    photoPath_.clear();
    if (section == 1) {
        // Pages count from 0 and the files from 1, so page 2 uses "03.png", or "03_kr.png" in
        // Korean if that file exists.
        framePath_ = strutil::format("images/draw/panel/line/%d/photo/%02d.png", 1, page + 1);
        if (UserDataManager::it()->getCurrentLanguageCode() == "ko") {
            const std::string korean = strutil::format("images/draw/panel/line/%d/photo/%02d_kr.png", 1, page + 1);
            if (engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->fullPathForFilename(korean)))
                framePath_ = korean;
        }
        openPopup(Popups::kLoading, 0.3f);
        // Keeps the menu alive until the frame has loaded, as in openCameraFromSpot.
        RefPtr<MainMenu> self(this);
        engine::TextureCache::getInstance()->addImageAsync(framePath_, [self](engine::Texture2D*) {
            self->setCameraFrameData();
        });
        return;
    }
    readyForNextScene();
}

void MainMenu::readyForNextScene() {
    openPopup(Popups::kLoading, 0.1f);
    // Half a second, so the loading layer is drawn before the heavy build.
    // A timer, not an action: the icons' idle loop stops this layer's actions.
    scheduleOnce([this](float) { moveToNextScene(); }, "MainMenu.moveToNextScene", 0.5f);
}

// Runs from the timer set in readyForNextScene. If the page cannot be built, the loading popup
// closes and the list takes touches again, so another page can be chosen.
void MainMenu::moveToNextScene() {
    RefPtr<engine::Scene> next = DrawScene::scene(section_, page_, photoPath_);
    if (!next) {
        engine::logDebug(kTag, "page %d:%d cannot be opened; staying on the list", section_, page_);
        if (popup_) closePopup(Popups::kLoading);
        list_->setTouchable(true);
        return;
    }
    engine::Director::getInstance()->replaceScene(LumoTransition_CrossFade::create(0.3f, next.get()).get());
}
