// The finishing sequence of the colouring scene: the top buttons, the
// celebration and its buttons, the share panel behind the kids lock, the
// back key and leaving for the page list.
#include "DoneSequence.h"

#include "ColoringApp.h"
#include "DataManager.h"
#include "DrawScene.h"
#include "DrawTabTwo.h"
#include "LocalUtil.h"
#include "LumoLocalizedString.h"
#include "LumoTransition_CrossFade.h"
#include "LumoUtil.h"
#include "MainMenu.h"
#include "MultiLangUtil.h"
#include "PageFiles.h"
#include "Popups.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "bridge/External.h"
#include "bridge/HostClientProxy.h"
#include "bridge/QxGameWebLog.h"
#include "common/strutil.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/MenuItem.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kTag = "DoneSequence";
constexpr float kSplashVolume = SoundManager::kEffectVolume;
// The z values stack the finish from back to front: celebration, share hint, open panel, closing
// panel, share buttons. The buttons stand above both panel layouts, so they stay visible while
// either one plays.
constexpr int kCelebrationZ = 8;
constexpr int kShareHintZ = 10;
constexpr int kSharePanelZ = 11;
constexpr int kPanelClosingZ = 12;
constexpr int kShareButtonsZ = 13;

// Children of the celebration's layout files.
constexpr int kCrayonTag = 1;
constexpr int kCurtainTag = 2;
// Tag values repeat because each is looked up under a different parent: the two above are set on
// children of celebration_, while the burst, frame and balloons are searched inside crayon_ and
// the hint tags inside the hint layouts.
constexpr int kBurstTag = 1;
constexpr int kFrameTag = 2;
constexpr int kBalloonTags[] = {10, 11};
constexpr int kHintBubbleTag = 1;
constexpr int kHintButtonTag = 2;

constexpr const char* kHintBubble = "images/done/popup/popup_01_en.png";
constexpr const char* kShareNormal = "images/done/btn/share_btn_en.png";
constexpr const char* kSharePressed = "images/done/btn/share_btn_t_en.png";

// Where a celebration button stands: x = xOfWidth * W + x, likewise y with
// the height; scale W / scaleDivisor.
struct Place {
    // The offsets x and y are added in window units and do not scale with the window; only the
    // picture's size follows W.
    float scaleDivisor;
    float xOfWidth, x;
    float yOfHeight, y;
};
struct DoneButtonLook {
    int tag;
    const char* normal;
    const char* pressed;
    const char* chinaNormal;  // null: the same pictures in the China edition
    const char* chinaPressed;
    Vec2 pressedOffset;
    Vec2 anchor;
    Place other;
    Place china;
};
// In a window of 1536 by 2048 the home button outside the China edition gets scale 1536 / 2000 =
// 0.768 and position (0 * 1536 + 15, 1 * 2048 - 70) = (15, 1978). Its anchor (0, 1) makes that the
// top left corner.
const DoneButtonLook kDoneButtons[] = {
    {DoneSequence::kHomeButton, "images/done/home_btn.png", "images/done/home_btn_t.png", nullptr, nullptr,
     Vec2(-32, 0), Vec2(0, 1), {2000, 0, 15, 1, -70}, {1600, 0, 30, 1, -70}},
    {DoneSequence::kBackButton, "images/done/back_btn.png", "images/done/back_btn_t.png", "images/done/list_btn.png",
     "images/done/list_btn_t.png", Vec2(-25, 5), Vec2(1, 1), {2100, 1, -13, 1, -70}, {1600, 1, -28, 1, -70}},
    {DoneSequence::kShareButton, kShareNormal, kSharePressed, nullptr, nullptr, Vec2(-29, -5), Vec2(1, 0),
     {1600, 1, -5, 0, 15}, {1600, 1, -5, 0, 15}},
};

// Each row's index equals its target number, and shareTargetsFor relies on that, so rows must not
// be reordered. The row without button pictures must not reach openPanel, because imageButton
// takes std::string and a null pointer is no valid source for one. Rows 2 and 3 can share a
// position since shareTargetsFor offers one or the other.
const DoneSequence::ShareTarget kShareTargets[] = {
    {0, "fb", "images/done/share_popup02/facebook_btn.png", "images/done/share_popup02/facebook_btn_t.png",
     Vec2(-31, 3), Vec2(-1020, 380), "images/done/share_popup02/facebook.png",
     "images/done/share_popup02/facebook_kr.png"},
    {1, "tw", nullptr, nullptr, Vec2(), Vec2(), "images/done/share_popup02/twitter.png",
     "images/done/share_popup02/twitter_kr.png"},
    {2, "ig", "images/done/share_popup02/instagrambtn.png", "images/done/share_popup02/instagram_btn_t_.png",
     Vec2(-35, 3), Vec2(-380, 380), "images/done/share_popup02/instagram.png",
     "images/done/share_popup02/instagram.png"},
    {3, "ks", "images/done/share_popup02/kakao_btn.png", "images/done/share_popup02/kakao_btn_t.png", Vec2(-35, 3),
     Vec2(-380, 380), "images/done/share_popup02/kakao_kr.png", "images/done/share_popup02/kakao_kr.png"},
    {4, "gp", "images/done/share_popup02/google_btn.png", "images/done/share_popup02/google_btn_t.png",
     Vec2(-32, 3), Vec2(-700, 390), "images/done/share_popup02/google.png",
     "images/done/share_popup02/google_kr.png"},
    {5, "sw", "images/done/share_popup02/weibo_btn.png", "images/done/share_popup02/weibo_btn_t.png", Vec2(-31, 3),
     Vec2(-420, 390), "images/done/share_popup02/weibo.png", "images/done/share_popup02/weibo.png"},
};
const Vec2 kLabelPosition(110, -35);

// Our own defaults for what a share says.
constexpr const char* kDefaultShareMessage = "Look what my little one painted with Tintwick! So creative! :)";
constexpr const char* kDefaultInstaTags =
    "#coloring #paint #kidsapp #appforkids #instababy #coloringapp #tintwick #kidselfie #kidsart #artclass";
constexpr const char* kDefaultWeiboTags =
    "#coloring# #paint# #kidsapp# #appforkids# #instababy# #coloringapp# #tintwick# #kidselfie# #kidsart# "
    "#artclass#";

// The remainder maps any random number onto the list: draw 7 gives index 1 in English (7 % 6) and
// index 2 in Korean (7 % 5). Other languages have no recording and get null, which the caller
// treats as silence.
const char* praiseVoice(const std::string& language, uint32_t draw) {
    static const char* const kEnglish[] = {"done/amazing",   "done/beautiful", "done/creative",
                                           "done/fantastic", "done/greatJob",  "done/super"};
    static const char* const kKorean[] = {"done/amazing_kr", "done/beautiful_kr", "done/creative_kr",
                                          "done/fantastic_kr", "done/greatJob_kr"};
    if (language == "en") return kEnglish[draw % 6];
    if (language == "ko") return kKorean[draw % 5];
    return nullptr;
}

// A missing text falls back to the key itself, so the result is not null for a real key. In that
// case it is the caller's own pointer and lives only as long as the caller's string.
const char* localized(const char* key) {
    const char* value = LumoLocalizedString::sharedInstance()->getString(key);
    return value ? value : key;
}

void playSplash() { SoundManager::it()->playEffect("button_splash", kSplashVolume); }

void playFor(const std::string& language, const char* english, const char* korean) {
    // Languages other than Korean and English leave the name null and play nothing.
    const char* name = language == "ko" ? korean : language == "en" ? english : nullptr;
    if (name) SoundManager::it()->playEffect(name, kSplashVolume);
}

std::string language() { return UserDataManager::it()->getCurrentLanguageCode(); }

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Shows `file` (through the language rule) on a sprite child of a layout.
void showPicture(engine::Node* node, const std::string& file) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    auto texture = engine::TextureCache::getInstance()->addImage(MultiLangUtil::getMultiLanguageFilePath(file));
    // The rectangle is set along with the texture because the new picture may differ in size from
    // the layout's. If loading fails, the layout keeps the picture it came with.
    if (texture) sprite->setTexture(texture.get(), engine::Rect(engine::Vec2(), texture->getContentSize()));
}

// Passing null detaches. A node without timelines, such as a menu, is left as it is.
void setTimelineDelegate(engine::Node* root, engine::TimelineDelegate* delegate) {
    if (auto* timelines = engine::LayoutReader::timelineManagerOf(root)) timelines->setDelegate(delegate);
}

RefPtr<engine::FiniteTimeAction> fadeInEased() {
    return engine::EaseInOut::create(engine::FadeIn::create(0.2f), 0.2f);
}

// Null only when the normal picture is missing, and callers then leave the button out. A missing
// pressed picture still gives a button, with null passed for that state.
RefPtr<engine::MenuItemSprite> imageButton(const std::string& normal, const std::string& pressed, Vec2 pressedOffset,
                                           engine::MenuItem::Callback callback) {
    auto up = Sprite::create(normal);
    if (!up) return nullptr;
    auto down = Sprite::create(pressed);
    if (down) down->setPosition(pressedOffset);
    return engine::MenuItemSprite::create(up.get(), down.get(), nullptr, std::move(callback));
}

}  // namespace

// --- the tables ----------------------------------------------------------------

std::vector<DoneSequence::ShareTarget> DoneSequence::shareTargetsFor(bool chinaEdition, const std::string& lang) {
    // The China edition gets target 5 alone. Elsewhere the list is 0, 4 and then 3 for "ko" or 2
    // for other languages, in that order.
    if (chinaEdition) return {kShareTargets[5]};
    return {kShareTargets[0], kShareTargets[4], lang == "ko" ? kShareTargets[3] : kShareTargets[2]};
}

const DoneSequence::ShareTarget* DoneSequence::shareTarget(int target) {
    for (const ShareTarget& t : kShareTargets) {
        if (t.target == target) return &t;
    }
    return nullptr;
}

std::string DoneSequence::shareMessage(int target, const std::string& lang) {
    DataManager* config = DataManager::shareInstance();
    // For "ko" the key is "shareMsg-KO", normalised to "sharemsg-ko". While Korean is the current
    // language, DataManager tries "sharemsg-ko-ko" first and then "sharemsg-ko", before the
    // default applies.
    const std::string message = config->getConfigDataAsString("shareMsg-" + strutil::toUpper(lang), kDefaultShareMessage);
    switch (target) {
    // Target 3 replaces the general message with its own entry, where targets 2 and 5 extend it.
    case 3: return config->getConfigDataAsString("kakaostorymsg", kDefaultShareMessage);
    case 2:
    case 5: {
        const std::string tags = target == 2 ? config->getConfigDataAsString("instaTag", kDefaultInstaTags)
                                             : config->getConfigDataAsString("weiboTag", kDefaultWeiboTags);
        // The parts are joined by single spaces: message, tags, link. Targets 0, 1 and 4 go to the
        // default case and carry the message alone.
        return message + " " + tags + " " + config->getConfigDataAsString("shareurl", External::kDefaultFacebookWebLink);
    }
    default: return message;
    }
}

// --- life ------------------------------------------------------------------------

DoneSequence::DoneSequence(DrawScene& scene) : scene_(scene) {}

DoneSequence::~DoneSequence() { detach(); }

// Withdraws this object from the places that were given it as a handler or delegate: the share
// helper, the message box, the two closing layouts, the kids lock and the modal popup. The helper
// and the box are shared instances that outlive it and would otherwise call into freed memory.
void DoneSequence::detach() {
    ShareHelper::sharedInstance()->clearHandler(this);
    QxGameMsgBox::sharedInstance()->removeHandler(this);
    for (engine::Node* n : {hintClosing_.get(), panelClosing_.get()}) {
        if (n) setTimelineDelegate(n, nullptr);
    }
    if (kidsLock_) kidsLock_->setDelegate(nullptr);
    if (auto* popup = dynamic_cast<Popups*>(scene_.getModalPopup())) {
        // Compared first, so that a popup reporting to someone else keeps its delegate.
        if (popup->getDelegate() == this) popup->setDelegate(nullptr);
    }
}

bool DoneSequence::chinaEdition() const { return LocalUtil::shareInstance()->isChinaVersion(); }

bool DoneSequence::partnerEdition() const {
    ColoringApp* app = ColoringApp::getInstance();
    return app && app->isForOndrik();
}

Popups* DoneSequence::putUpDimmer(float dimming) { return scene_.showLoadingPopup(dimming); }

engine::MenuItem* DoneSequence::getDoneButton(int tag) const {
    // Null before the menu is first built, and also when a button's picture could not be loaded,
    // so callers test the result.
    return doneMenu_ ? dynamic_cast<engine::MenuItem*>(doneMenu_->getChildByTag(tag)) : nullptr;
}

// The delegate goes first, so that the end of a timeline cannot call back about a node being taken
// down. The reference is dropped last because it keeps the node alive during the steps before. A
// null node is accepted, so callers need not test.
void DoneSequence::removeNode(RefPtr<engine::Node>& node) {
    if (!node) return;
    setTimelineDelegate(node.get(), nullptr);
    node->stopAllActions();
    node->removeFromParent(true);
    node = nullptr;
}

// --- the top buttons ---------------------------------------------------------------

void DoneSequence::topUIHandler(engine::Ref* sender) {
    // While a celebration or a modal popup is up, presses on the top bar are dropped, before any
    // sound is played.
    if (celebration_ || scene_.getModalPopup()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    playSplash();
    switch (button->getTag()) {
    case DrawScene::kListButtonTag: exitDelay(); break;
    case DrawScene::kUndoButtonTag: scene_.onUndoButton(); break;
    case DrawScene::kDoneButtonTag: {
        QxGameWebLog::sharedInstance()->log("touchDoneButton", nullptr);
        Popups* popup = putUpDimmer(0.3f);
        // Without the dimmer a second press could start a second finish.
        if (!popup) return;
        // The wait runs on the dimmer itself, which is therefore up for 0.2 seconds before the
        // saving work in doneDelay begins.
        popup->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { doneDelay(); })}));
        break;
    }
    default: break;
    }
}

// --- finishing ---------------------------------------------------------------------

void DoneSequence::doneDelay() {
    playFor(language(), "done", "done_kr");
    // Starts afresh with each finish; processShare sets it and exitDelay logs it, so the exit
    // entry speaks of the latest finish.
    shared_ = false;
    scene_.saveListThumb();
    // The picture of an earlier finish may still hang in its frame, so it is taken out before the
    // new one replaces the member.
    if (finishedPicture_) finishedPicture_->removeFromParent(true);
    finishedPicture_ = nullptr;
    finishedTexture_ = scene_.saveToPhotoAlbum();
    // Without a saved picture the celebration still runs, with an empty frame.
    if (finishedTexture_) {
        finishedPicture_ = Sprite::createWithTexture(finishedTexture_->getTexture());
        if (finishedPicture_) {
            finishedPicture_->setFlipY(true);
            // This uniform scale is provisional: initDoneAni replaces it with separate x and y
            // factors when both page sides are above zero.
            finishedPicture_->setScale(337.f / scene_.getPageSize().width);
            finishedPicture_->setAnchorPoint(Vec2(0, 0));
        }
    }
    initDoneAni();
    if (DrawTabTwo* strip = scene_.getTabTwo()) strip->setTouchable(false);
}

void DoneSequence::initDoneAni() {
    const engine::Size win = visibleSize();
    const float W = win.width, H = win.height;
    // A repeated finish finds the old layouts still in the members; they leave their parent before
    // new ones are loaded.
    for (auto* part : {&crayon_, &curtain_}) {
        if (*part) (*part)->removeFromParent(true);
    }
    crayon_ = LumoUtil::loadLayout("animation/done_crayon.ccbi", &scene_);
    curtain_ = LumoUtil::loadLayout("animation/done_curtain.ccbi", &scene_);
    if (crayon_) crayon_->setTag(kCrayonTag);
    if (curtain_) curtain_->setTag(kCurtainTag);

    // The celebration is laid out 2725 units high around its centre, and c shrinks that to the
    // window. For H = 2048, c is 2048 / 2725, about 0.752.
    const float c = H / 2725.f;
    if (celebration_) celebration_->removeFromParent(true);
    celebration_ = Sprite::create();
    celebration_->setScale(c);
    celebration_->setPosition(W / 2, H / 2);
    // Opacity cascades to the children, so one fade on celebration_ brings in background,
    // character and curtain together.
    celebration_->setCascadeOpacityEnabled(true);
    celebration_->setOpacity(0);

    const engine::Size page = scene_.getPageSize();
    if (finishedPicture_ && page.width > 0 && page.height > 0) {
        // The picture fills 951 by 1268 units of the frame. For a page of 768 by 1024 both factors
        // come to about 1.238, so its proportions hold.
        finishedPicture_->setScaleX(951.f / page.width);
        finishedPicture_->setScaleY(1268.f / page.height);
        finishedPicture_->setAnchorPoint(Vec2(0, 0));
        finishedPicture_->setPosition(35, 62);
    }

    if (auto background = Sprite::create(PageFiles::kWhitePicture)) {
        background->setColor(engine::Color3B(145, 215, 253));
        const engine::Size size = background->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // Dividing by c undoes the parent's scale: on screen the width is c * (W / c), which
            // is W. The background thus covers the window whatever its shape.
            background->setScaleX(W / c / size.width);
            background->setScaleY(H / c / size.height);
        }
        background->setPosition(0, 0);
        celebration_->addChild(background.get());
    }
    if (crayon_) celebration_->addChild(crayon_.get());
    if (curtain_) celebration_->addChild(curtain_.get());

    engine::Node* frame = crayon_ ? crayon_->getChildByTag(kFrameTag) : nullptr;
    if (frame) {
        // The picture hangs in the frame, so it moves and grows with it in showDoneAni.
        if (finishedPicture_) frame->addChild(finishedPicture_.get());
        frame->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Starts at a tenth of its size; showDoneAni grows it to 1 during the drop.
        frame->setScale(0.1f);
    } else if (finishedPicture_) {
        // Without the character the picture still shows, in the middle.
        finishedPicture_->setPosition(-951.f / 2, -1268.f / 2);
        celebration_->addChild(finishedPicture_.get());
    }
    // Swaps the height-based scale for a width-based one: the parent's c times k leaves W / 1536
    // on screen. At 1536 by 2048, k is 2725 / 2048, about 1.331, and the net scale is 1.
    const float k = (1.f / c) * (W / 1536.f);
    if (curtain_) {
        curtain_->setScale(k);
        // Puts the point 1365 layout units above the curtain's origin on the window's top edge.
        // That edge lies H / c / 2 = 1362.5 above the centre; with k at 1.331 the origin lands
        // near -454.
        curtain_->setPosition(0, (H / c) * 0.5f - 1365.f * k);
    }
    for (int tag : kBalloonTags) {
        if (engine::Node* balloon = crayon_ ? crayon_->getChildByTag(tag) : nullptr) balloon->setScale(k);
    }

    scene_.addChild(celebration_.get(), kCelebrationZ);
    scene_.setCelebrationLayer(celebration_.get());
    // showColouring shows these same three nodes again and gives back the strip's touches and the
    // top menu, so a change here needs its counterpart there.
    for (engine::Node* n : {scene_.getCanvas(), static_cast<engine::Node*>(scene_.getToolBarLayer()),
                            static_cast<engine::Node*>(scene_.getStripLayer())}) {
        if (n) n->setVisible(false);
    }
    if (DrawTabTwo* strip = scene_.getTabTwo()) strip->setTouchable(false);
    // The top bar stays under the celebration; its buttons must not take
    // the touches of the home and back buttons above them.
    if (engine::Menu* top = scene_.getTopMenu()) top->setEnabled(false);

    // Built once and then reused: going back to the page only hides this menu, so its opacity,
    // visibility and enabled state are set anew for each celebration.
    if (!doneMenu_) buildDoneMenu();
    shareRuleWithAlbum_ = false;
    applyShareRule();

    doneMenu_->stopAllActions();
    doneMenu_->setOpacity(0);
    doneMenu_->setVisible(true);
    // Its buttons wait until the picture has dropped into its frame: a
    // child's double tap on done lands where the back button appears and
    // would end the celebration it had just started.
    doneMenu_->setEnabled(false);
    // showDoneAni follows the 0.2 second fade, so the drop does not start on a half transparent
    // layer. The menu fades in beside it but stays disabled until delayDoneSound.
    celebration_->runAction(
        engine::Sequence::create({fadeInEased(), engine::CallFunc::create([this] { showDoneAni(); })}));
    doneMenu_->runAction(fadeInEased());

    // Last, so the dimmer from topUIHandler covers the screen until the celebration stands and its
    // fade is under way.
    scene_.hideLoadingPopup();
}

void DoneSequence::buildDoneMenu() {
    const engine::Size win = visibleSize();
    const bool china = chinaEdition();
    doneMenu_ = engine::Menu::create();
    doneMenu_->setAnchorPoint(Vec2(0, 0));
    doneMenu_->setPosition(0, 0);
    for (const DoneButtonLook& look : kDoneButtons) {
        const bool localizedPictures = look.tag == kShareButton;
        // In the China edition the back button carries the list picture because doneUiHandler
        // makes it leave for the page list there, not return to the page.
        std::string normal = china && look.chinaNormal ? look.chinaNormal : look.normal;
        std::string pressed = china && look.chinaPressed ? look.chinaPressed : look.pressed;
        if (localizedPictures) {
            normal = MultiLangUtil::getMultiLanguageFilePath(normal);
            pressed = MultiLangUtil::getMultiLanguageFilePath(pressed);
        }
        auto button = imageButton(normal, pressed, look.pressedOffset, [this](engine::Ref* s) { doneUiHandler(s); });
        if (!button) {
            engine::logDebug(kTag, "no picture %s for celebration button %d", normal.c_str(), look.tag);
            // One missing picture costs one button; the others are still built.
            continue;
        }
        const Place& p = china ? look.china : look.other;
        button->setScale(win.width / p.scaleDivisor);
        button->setAnchorPoint(look.anchor);
        button->setPosition(p.xOfWidth * win.width + p.x, p.yOfHeight * win.height + p.y);
        doneMenu_->addChild(button.get(), 0, look.tag);
    }
    scene_.addChild(doneMenu_.get(), kDoneMenuZ);
}

// Decides among three states. The share button is hidden in the partner edition or when nothing
// was saved to the album. It is shown plainly once the hint has served, which the first press on
// share records. Otherwise the hint is loaded but kept invisible, and button and hint both wait
// for delayShareAni.
void DoneSequence::applyShareRule() {
    engine::MenuItem* share = getDoneButton(kShareButton);
    if (!share) return;
    const bool album = scene_.isSavedToAlbum();
    // Remembers the answer this run was based on, so delayDoneSound can run the rule again if the
    // album was not available at this point.
    shareRuleWithAlbum_ = album;
    if (partnerEdition() || !album) {
        share->setVisible(false);
        return;
    }
    if (UserDataManager::it()->isOpenShareAnimationInfo()) {
        share->setVisible(true);
        return;
    }
    removeNode(shareHint_);
    shareHint_ = LumoUtil::loadLayout("animation/done_share_popup_open.ccbi", &scene_);
    // Without the hint layout nothing would reveal the button later, so it is shown at once.
    if (!shareHint_) {
        share->setVisible(true);
        return;
    }
    showPicture(shareHint_->getChildByTag(kHintBubbleTag), kHintBubble);
    showPicture(shareHint_->getChildByTag(kHintButtonTag), kShareNormal);
    shareHint_->setPosition(share->getPosition());
    // The share button's own scale is also W / 1600 in both editions, so the button drawn in the
    // hint matches it in size and place.
    shareHint_->setScale(visibleSize().width / 1600.f);
    shareHint_->setVisible(false);
    scene_.addChild(shareHint_.get(), kShareHintZ);
    share->setVisible(false);
}

void DoneSequence::showDoneAni() {
    // The celebration may have been closed between scheduling and this call.
    if (!celebration_) return;
    celebration_->stopAllActions();
    if (crayon_) {
        LumoUtil::runAnimationForSequenceName(crayon_.get(), "doneCrayon", false);
        if (engine::Node* burst = crayon_->getChildByTag(kBurstTag))
            LumoUtil::runAnimationForSequenceName(burst, "doneParticle", false);
    }
    if (curtain_) LumoUtil::runAnimationForSequenceName(curtain_.get(), "doneCurtain", false);

    auto next = engine::CallFunc::create([this] { delayDoneSound(); });
    engine::Node* frame = crayon_ ? crayon_->getChildByTag(kFrameTag) : nullptr;
    if (frame) {
        // Raised by 800 and then moved by -800, the frame ends where the layout had it: from y =
        // 300 it jumps to 1100 and falls back to 300 while growing to full size.
        frame->setPositionY(frame->getPositionY() + 800);
        auto drop = engine::Spawn::create(
            {engine::ScaleTo::create(0.5f, 1.f), engine::MoveBy::create(0.5f, Vec2(0, -800))});
        frame->runAction(engine::Sequence::create(
            {engine::EaseIn::create(drop, 0.5f), engine::DelayTime::create(0.2f), next}));
    } else {
        // Without a frame the wait is 0.7 seconds, the same as the 0.5 second drop plus its 0.2
        // second pause, so delayDoneSound comes at the same moment.
        celebration_->runAction(engine::Sequence::create({engine::DelayTime::create(0.7f), next}));
    }
    // The lowest random bit chooses between the two ending sounds.
    SoundManager::it()->playEffect((engine::Random::next32() & 1) == 0 ? "done/ending1" : "done/ending2",
                                   kSplashVolume);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void DoneSequence::delayDoneSound() {
    if (!celebration_) return;
    // Ends the wait begun in initDoneAni. It comes before the early return below, so home and back
    // also work when the picture was not saved.
    if (doneMenu_) doneMenu_->setEnabled(true);
    const std::string lang = language();
    if (const char* voice = praiseVoice(lang, engine::Random::next32())) {
        SoundManager::it()->playEffect(voice, kSplashVolume);
    }
    // Without an album picture there is nothing to share: the child's parent gets the message, and
    // the timed opening of the hint or panel is not scheduled.
    if (!scene_.isSavedToAlbum()) {
        QxGameMsgBox::sharedInstance()->show(this, 0, localized("alert_title_info"), localized("photo_access_denied_msg"),
                                             localized("btn_ok"), nullptr);
        return;
    }
    // Storage may have been granted after the celebration was built: the
    // share button and hint follow the answer.
    if (!shareRuleWithAlbum_) applyShareRule();
    // Runs on celebration_, so stopping that node's actions cancels it. Pressing back, or opening
    // the panel by hand within the 1.5 seconds, therefore keeps the automatic opening from firing
    // afterwards.
    celebration_->runAction(engine::Sequence::create({engine::DelayTime::create(1.5f), engine::CallFunc::create([this] {
                                                          if (shareHint_) delayShareAni();
                                                          else if (chinaEdition()) openSharePopupForXiaomi();
                                                          else openSharePopup();
                                                      })}));
}

void DoneSequence::delayShareAni() {
    if (!celebration_ || !shareHint_) return;
    // Drops what is still scheduled on the celebration before the hint appears.
    celebration_->stopAllActions();
    LumoUtil::runAnimationForSequenceName(shareHint_.get(), "popupOpen", false);
    shareHint_->setVisible(true);
    playFor(language(), "touchthebutton", "touchthebutton_kr");
    if (engine::MenuItem* share = getDoneButton(kShareButton)) {
        // The hint draws the button; the button only takes the touch.
        share->setVisible(true);
        // Transparent and not hidden, because a menu passes touches to visible items only.
        // openPanel restores the opacity when it takes the hint away.
        share->setOpacity(0);
    }
}

// --- the celebration's buttons -------------------------------------------------------

void DoneSequence::doneUiHandler(engine::Ref* sender) {
    // Presses are ignored while a popup is up, such as the dimmer of a running share or of
    // leaving.
    if (scene_.getModalPopup()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    playSplash();
    switch (button->getTag()) {
    case kHomeButton: onClickDoneUI_HomeSceneBtn(); break;
    case kBackButton:
        // In the China edition this button leaves for the page list; elsewhere it closes the
        // celebration and returns to the same page.
        if (chinaEdition()) {
            showColouring();
            exitDelay();
        } else {
            onClickDoneUI_DrawSceneBtn();
        }
        break;
    case kShareButton: onClickDoneUI_ShareBtn(); break;
    default: break;
    }
}

// Undoes the hiding done by initDoneAni, for going on with the page as well as for leaving it. The
// celebration nodes themselves are not touched here.
void DoneSequence::showColouring() {
    for (engine::Node* n : {scene_.getCanvas(), static_cast<engine::Node*>(scene_.getToolBarLayer()),
                            static_cast<engine::Node*>(scene_.getStripLayer())}) {
        if (n) n->setVisible(true);
    }
    if (DrawTabTwo* strip = scene_.getTabTwo()) strip->setTouchable(true);
    if (engine::Menu* top = scene_.getTopMenu()) top->setEnabled(true);
}

void DoneSequence::onClickDoneUI_HomeSceneBtn() {
    // The China edition goes directly to the main menu, without exitDelay and its log entry, and
    // stays where it is if that scene cannot be built. Other editions leave for the list of the
    // page's category.
    if (chinaEdition()) {
        if (auto menu = MainMenu::scene(0, true)) {
            engine::Director::getInstance()->replaceScene(LumoTransition_CrossFade::create(0.3f, menu.get()).get());
        }
        return;
    }
    showColouring();
    exitDelay();
}

void DoneSequence::onClickDoneUI_DrawSceneBtn() {
    if (finishedPicture_) finishedPicture_->removeFromParent(true);
    finishedPicture_ = nullptr;
    finishedTexture_ = nullptr;
    // removeNode takes a reference to a RefPtr of Node, which a RefPtr of Menu cannot bind to,
    // hence the local copy. Clearing the member first leaves the copy as this object's last hold
    // on the menu.
    RefPtr<engine::Node> buttons = shareButtons_;
    shareButtons_ = nullptr;
    removeNode(buttons);
    removeNode(sharePanel_);
    removeNode(panelClosing_);
    removeNode(shareHint_);
    removeNode(hintClosing_);
    if (celebration_) {
        // Cancels a pending opening of hint or panel, which would otherwise act on a celebration
        // that is gone.
        celebration_->stopAllActions();
        celebration_->removeFromParent(true);
    }
    // A null celebration_ is what lets topUIHandler accept presses again and what makes the back
    // key leave the page.
    celebration_ = nullptr;
    crayon_ = nullptr;
    curtain_ = nullptr;
    // The scene was handed a plain pointer to the layer in initDoneAni and must not keep it after
    // the removal.
    scene_.setCelebrationLayer(nullptr);
    if (doneMenu_) {
        doneMenu_->stopAllActions();
        doneMenu_->setVisible(false);
    }
    showColouring();
}

void DoneSequence::onClickDoneUI_ShareBtn() {
    // Recorded on any press, so later celebrations show the share button without the hint.
    UserDataManager::it()->setOpenShareAnimationInfo();
    engine::MenuItem* share = getDoneButton(kShareButton);
    // The button works as a switch: an open panel closes, no panel opens one, and a press while
    // the closing layout still plays does nothing.
    if (sharePanel_ && !panelClosing_) {
        if (shareButtons_) {
            shareButtons_->stopAllActions();
            // Disabled at once, so no share can be started from buttons that are fading out.
            shareButtons_->setEnabled(false);
            shareButtons_->runAction(engine::FadeOut::create(0.2f));
        }
        // sharePanel_ is emptied and panelClosing_ takes over. Its timeline reports to
        // completedAnimationSequenceNamed, which removes the closing layout and the faded buttons.
        removeNode(sharePanel_);
        panelClosing_ = LumoUtil::loadLayout(chinaEdition() ? "animation/done_share_popup02_close_zh.ccbi"
                                                            : "animation/done_share_popup02_close.ccbi",
                                             &scene_);
        if (!panelClosing_) {
            // Nothing to wait for: the buttons go now.
            completedAnimationSequenceNamed("");
            return;
        }
        if (share) panelClosing_->setPosition(share->getPosition());
        panelClosing_->setScale(visibleSize().width / 1600.f);
        scene_.addChild(panelClosing_.get(), kPanelClosingZ);
        setTimelineDelegate(panelClosing_.get(), this);
        return;
    }
    if (!sharePanel_ && !panelClosing_ && scene_.isSavedToAlbum()) {
        if (chinaEdition()) openSharePopupForXiaomi();
        else openSharePopup();
    }
}

// --- the share panel -----------------------------------------------------------------

void DoneSequence::openSharePopup() {
    // Stops the timed opening before anything else, so a panel opened by hand is not followed by
    // an automatic one.
    if (celebration_) celebration_->stopAllActions();
    if (partnerEdition()) return;
    openPanel(false);
}

void DoneSequence::openSharePopupForXiaomi() {
    if (celebration_) celebration_->stopAllActions();
    openPanel(true);
}

void DoneSequence::openPanel(bool weibo) {
    // sharePanel_ doubles as the mark that a panel is open: this test, the share button and the
    // back key all go by it. That is why an empty node stands in below when the layout cannot be
    // loaded.
    if (sharePanel_ || !celebration_) return;
    const float scale = visibleSize().width / 1600.f;
    engine::MenuItem* share = getDoneButton(kShareButton);
    // The fallback (W - 5, 15) is the very place the button table gives the share button, so the
    // panel sits right even if that button is missing.
    const Vec2 at = share ? share->getPosition() : Vec2(visibleSize().width - 5, 15);
    // The hint is swapped for its closing layout, which takes over its position and so has to be
    // placed before shareHint_ is removed. Its pictures are set anew because it is a separate
    // layout file.
    if (shareHint_) {
        removeNode(hintClosing_);
        hintClosing_ = LumoUtil::loadLayout("animation/done_share_popup_close.ccbi", &scene_);
        if (hintClosing_) {
            showPicture(hintClosing_->getChildByTag(kHintBubbleTag), kHintBubble);
            showPicture(hintClosing_->getChildByTag(kHintButtonTag), kShareNormal);
            hintClosing_->setPosition(shareHint_->getPosition());
            hintClosing_->setScale(scale);
            scene_.addChild(hintClosing_.get(), kShareHintZ);
            setTimelineDelegate(hintClosing_.get(), this);
        }
        removeNode(shareHint_);
        if (share) share->setOpacity(255);
    }
    sharePanel_ = LumoUtil::loadLayout(weibo ? "animation/done_share_popup02_open_zh.ccbi"
                                             : "animation/done_share_popup02_open.ccbi",
                                       &scene_);
    if (sharePanel_) {
        sharePanel_->setScale(scale);
        sharePanel_->setPosition(at);
        scene_.addChild(sharePanel_.get(), kSharePanelZ);
    } else {
        // The buttons stand on their own; the panel still counts as open.
        sharePanel_ = engine::Node::create();
        scene_.addChild(sharePanel_.get(), kSharePanelZ);
    }

    const bool korean = language() == "ko";
    shareButtons_ = engine::Menu::create();
    // With weibo true the list is the single target 5; otherwise it depends on the language.
    for (const ShareTarget& t : shareTargetsFor(weibo, language())) {
        auto button = imageButton(t.normal, t.pressed, t.pressedOffset, [this](engine::Ref* s) { shareUIHandler(s); });
        if (!button) continue;
        if (auto label = Sprite::create(korean ? t.koreanLabel : t.label)) {
            label->setPosition(kLabelPosition);
            button->addChild(label.get());
        }
        button->setAnchorPoint(Vec2(0, 0));
        // Relative to the share button and scaled with the menu. At W = 1536 the menu stands at
        // (1531, 15) with scale 0.96, so the offset (-1020, 380) lands at about (552, 380) on
        // screen.
        button->setPosition(t.position);
        // The target number serves as the tag, which shareUIHandler reads back as the chosen share
        // type.
        shareButtons_->addChild(button.get(), 0, t.target);
    }
    shareButtons_->setAnchorPoint(Vec2(0, 0));
    shareButtons_->setPosition(at);
    shareButtons_->setScale(scale);
    shareButtons_->setOpacity(0);
    scene_.addChild(shareButtons_.get(), kShareButtonsZ);
    // The buttons stay transparent for 0.2 seconds while the panel starts to open, then fade in.
    shareButtons_->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeIn::create(0.2f)}));
}

void DoneSequence::completedAnimationSequenceNamed(const char*) {
    // Both closing layouts report here and the name is not looked at, so the members tell them
    // apart. While hintClosing_ exists the call is taken as the hint's, and returning keeps the
    // buttons of the panel that opened meanwhile.
    if (hintClosing_) {
        removeNode(hintClosing_);
        return;
    }
    if (shareButtons_) {
        RefPtr<engine::Node> buttons = shareButtons_;
        shareButtons_ = nullptr;
        buttons->removeAllChildren();
        removeNode(buttons);
    }
    removeNode(panelClosing_);
}

// --- sharing -------------------------------------------------------------------------

void DoneSequence::shareUIHandler(engine::Ref* sender) {
    if (scene_.getModalPopup()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    playSplash();
    // Kept in a member because the share itself starts later, in processShare, once the kids lock
    // has been solved.
    shareType_ = button->getTag();
    // A share is for grown-ups: nothing goes out before the kids lock.
    if (!putUpDimmer(0.f)) return;
    showKidsLock(kSharePurpose);
}

void DoneSequence::processShare() {
    const ShareTarget* target = shareTarget(shareType_);
    if (!target) return;
    // Set before the target is checked, so an attempt at an app that is not installed also counts
    // as a share in the exit log.
    shared_ = true;
    Popups* popup = putUpDimmer(0.f);
    if (popup) {
        popup->setTag(kSharePopupTag);
        // Makes this object the popup's delegate for the time of the share; closePopup and detach
        // take it off again.
        popup->setDelegate(this);
    }
    ShareHelper* helper = ShareHelper::sharedInstance();
    const bool available = helper->checkShareTarget(target->target);
    // Target 5 is counted only when its app is available; the other targets are counted on each
    // attempt, installed or not.
    if (target->target != 5 || available) {
        QxGameWebLog::sharedInstance()->log("shareTryCount", "ShareType", target->code, nullptr);
    }
    if (!available) {
        // Target 2 gives "ig_notinstalled_for_aos", target 5 "sw_notinstalled". Without a
        // translation the toast shows the key itself.
        const std::string key =
            target->target == 5 ? std::string("sw_notinstalled") : std::string(target->code) + "_notinstalled_for_aos";
        HostClientProxy::sharedInstance()->sendMessageToHost("toast", localized(key.c_str()));
        // shareImage is not called on this path, so its result is reported by hand; otherwise the
        // popup would stay up and block the buttons.
        onShareImageResult(1);
        return;
    }
    helper->shareImage(target->target, scene_.undoStore().albumFilePath(), shareMessage(target->target, language()),
                       this);
}

// The result code is ignored: success and failure both just take the popup down.
void DoneSequence::onShareImageResult(int) { closePopup(0); }

void DoneSequence::closePopup(int code) {
    // The delegate is cleared before hiding, so the popup cannot report back to this object while
    // it is being closed.
    if (auto* popup = dynamic_cast<Popups*>(scene_.getModalPopup())) popup->setDelegate(nullptr);
    scene_.hideLoadingPopup();
    // Code 0 also gives the strip its touches back. kidsLockResult passes 1 and leaves the strip
    // as it is, since a share may follow.
    if (code == 0) {
        if (DrawTabTwo* strip = scene_.getTabTwo()) strip->setTouchable(true);
    }
}

// --- the kids lock -------------------------------------------------------------------

void DoneSequence::setMenusEnabled(bool on) {
    // Buttons under the lock must not take the keypad's touches.
    for (engine::Menu* menu : {doneMenu_.get(), shareButtons_.get()}) {
        if (menu) menu->setEnabled(on);
    }
}

void DoneSequence::showKidsLock(std::string purpose) {
    // One lock at a time: a second request is dropped while the first is open.
    if (kidsLock_) return;
    RefPtr<Popups> lock = Popups::create();
    if (!lock || !lock->initWithIndex(Popups::kKidsLock, 0.3f)) {
        // No lock, no share: the dimmer put up for it goes too.
        kidsLockResult(false, true, purpose);
        return;
    }
    lock->setPurpose(purpose);
    lock->setDelegate(this);
    kidsLock_ = lock;
    scene_.addChild(lock.get(), kKidsLockZ);
    setMenusEnabled(false);
}

void DoneSequence::closeKidsLock() {
    if (!kidsLock_) return;
    // Moving the reference out empties the member at once, while the local one keeps the lock
    // alive until the end of this function, even after it has left the scene.
    RefPtr<Popups> lock = std::move(kidsLock_);
    lock->setDelegate(nullptr);
    lock->removeFromParent(true);
    setMenusEnabled(true);
}

// The purpose is taken by value because closeKidsLock may release the lock that holds the original
// text.
void DoneSequence::kidsLockResult(bool success, bool cancelled, std::string purpose) {
    // Success outranks cancelled; with neither set the answer was wrong and counts as a failure.
    const char* suffix = success ? "_kidslock_succ" : cancelled ? "_kidslock_cancel" : "_kidslock_fail";
    closeKidsLock();
    if (purpose != kSharePurpose) return;
    // Takes down the dimmer from shareUIHandler. processShare then puts up its own, which would be
    // closed again if this came after it.
    closePopup(1);
    QxGameWebLog::sharedInstance()->log((std::string(kSharePurpose) + suffix).c_str(), nullptr);
    if (success) processShare();
}

// --- leaving -------------------------------------------------------------------------

void DoneSequence::exitDelay() {
    QxGameWebLog::sharedInstance()->log(shared_ ? "exitWithShare" : "exitWithNoShare", nullptr);
    Popups* popup = putUpDimmer(0.2f);
    if (!popup) {
        // The wait hangs on the dimmer, so without one the page is left at once and the player is
        // not stuck.
        readyToExit();
        return;
    }
    popup->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::CallFunc::create([this] { readyToExit(); })}));
}

void DoneSequence::readyToExit() {
    // Saved before the list scene is built, so the work is kept even when that scene cannot be
    // opened and the page stays.
    scene_.saveOnLeave();
    RefPtr<engine::Scene> list = MainMenu::scene(scene_.getCategory(), false);
    if (!list) {
        engine::logDebug(kTag, "the list of category %d cannot be opened; staying on the page", scene_.getCategory());
        // The dimmer from exitDelay has to go, or the page would stay blocked.
        scene_.hideLoadingPopup();
        return;
    }
    engine::Director::getInstance()->replaceScene(LumoTransition_CrossFade::create(0.3f, list.get()).get());
}

void DoneSequence::keyBackClicked() {
    // The back key closes the topmost thing first: the lock, then a modal popup. With neither up
    // it leaves the page if no celebration runs, closes an open share panel, or else returns from
    // the celebration to the page. The lock must be tested before the popup, because the dimmer of
    // shareUIHandler is still up beneath it.
    if (kidsLock_) {
        // The back key cancels the lock, as its close button does.
        kidsLockResult(false, true, kidsLock_->getPurpose());
        return;
    }
    if (scene_.getModalPopup()) {
        closePopup(0);
        return;
    }
    if (!celebration_) {
        exitDelay();
        return;
    }
    // The share button's handler is reused here because with a panel open it takes the closing
    // path.
    if (sharePanel_ && !panelClosing_) onClickDoneUI_ShareBtn();
    else onClickDoneUI_DrawSceneBtn();
}
