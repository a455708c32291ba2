// Opening and the dim layer of the popup layer; building the settings
// popup and the kids lock's panel and keypad; the other buttons' handler.
#include "Popups.h"

#include <algorithm>
#include <cctype>

#include "ColoringApp.h"
#include "ImageButton.h"
#include "LocalUtil.h"
#include "LumoUtil.h"
#include "MultiLangUtil.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "bridge/HostClientProxy.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "common/strutil.h"

namespace {

constexpr const char* kTag = "Popups";
constexpr const char* kSetting = "images/popup/setting/";
constexpr const char* kLock = "images/popup/kidslock/";

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so characters are passed as
    // unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string language() { return UserDataManager::it()->getCurrentLanguageCode(); }

// Returns null when the picture cannot be loaded; callers then leave that decoration out and carry
// on.
engine::RefPtr<engine::Sprite> spriteAt(const std::string& file, engine::Vec2 anchor, engine::Vec2 position) {
    auto s = engine::Sprite::create(file);
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(position);
    return s;
}

// The music-track buttons: the track each plays, its pictures (the pressed
// one at an offset inside the button) and where it stands in the panel.
struct TrackButton {
    int tag;
    int track;
    const char* normal;
    const char* pressed;
    engine::Vec2 pressedOffset;
    engine::Vec2 position;
};
const TrackButton kTrackButtons[] = {
    {Popups::kTagTrack1, 1, "1_btn.png", "1_btn_t.png", {-31, 3}, {220, 460}},
    {Popups::kTagTrack2, 2, "2_btn.png", "2_btn_t.png", {-16, 7}, {525, 465}},
    {Popups::kTagTrack3, 3, "3_btn.png", "3_btn_t.png", {-17, 6}, {840, 470}},
};

// The reverse of trackButtonTag over the same table; 0 means that the tag belongs to no track
// button.
int trackOfButton(int tag) {
    for (const TrackButton& b : kTrackButtons) {
        if (b.tag == tag) return b.track;
    }
    return 0;
}

}  // namespace

// Gives only an empty layer, or null when init fails. The caller must still run initWithIndex,
// which sets the kind and builds the contents.
engine::RefPtr<Popups> Popups::create() {
    auto popup = engine::makeRef<Popups>();
    return popup->init() ? popup : nullptr;
}

Popups::Popups() = default;

int Popups::trackButtonTag(int track) {
    for (const TrackButton& b : kTrackButtons) {
        if (b.track == track) return b.tag;
    }
    return 0;
}

Popups::~Popups() {
    removeAllChildren(true);
    // Panels and digit pictures are large and seldom seen again.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool Popups::init() {
    if (!Layer::init()) return false;
    // Registered at priority 0 without swallowing; onTouchBegan never claims.
    setTouchEnabled(true);
    return true;
}

float Popups::panelScaleFor(float w, float h) {
    // Fits the panel to a 1536 x 2048 layout by the tighter side, then takes off a tenth on
    // screens wider than 0.7 of their height. 1536 x 2048 has ratio 0.75 and gives 0.9; 1080 x
    // 1920 has ratio 0.5625 and keeps about 0.703. The test on h avoids dividing by zero.
    float p = std::min(w / 1536.f, h / 2048.f);
    if (h > 0 && w / h > 0.7f) p *= 0.9f;
    return p;
}

std::string Popups::wordFolderFor(const std::string& lang) {
    if (lang == "ja" || lang == "zh") return "jazh";
    return lang;
}

std::string Popups::digitFolderFor(const std::string& lang) { return lang == "ko" ? "ko" : "en"; }

bool Popups::initWithIndex(int kind, float dimming) {
    kind_ = kind;
    // The clamp keeps the opacity computed below within a byte: 0.3 becomes 76 of 255, and a value
    // above 1 cannot overflow the cast.
    dimming_ = std::clamp(dimming, 0.f, 1.f);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dimLayer_ = engine::Sprite::create("images/white.png", engine::Rect(0, 0, win.width, win.height));
    if (dimLayer_) {
        // The white picture is tinted black and starts fully transparent, so the screen darkens
        // over 0.2 seconds instead of at once.
        dimLayer_->setColor(engine::Color3B(0, 0, 0));
        dimLayer_->setAnchorPoint(engine::Vec2(0, 0));
        dimLayer_->setPosition(engine::Vec2(0, 0));
        dimLayer_->setOpacity(0);
        addChild(dimLayer_.get());
        dimLayer_->runAction(engine::FadeTo::create(0.2f, static_cast<uint8_t>(dimming_ * 255)));
    } else {
        engine::logDebug(kTag, "no dim picture; the popup shows without dimming");
    }
    if (kind_ == kKidsLock) {
        // The lock's panel is large: built once it is in the cache. The
        // reference keeps the popup alive until then.
        engine::RefPtr<Popups> self(this);
        // The kids lock can still be without panel_ and menu_ when initWithIndex returns. The
        // callback ignores the texture it is given: if loading failed, buildKidsLock finds no
        // panel and readyComplete stops there.
        engine::TextureCache::getInstance()->addImageAsync(std::string(kLock) + "kidslock_bg.png",
                                                           [self](engine::Texture2D*) { self->readyComplete(); });
    } else {
        readyComplete();
    }
    // True does not promise that the pictures were found; a popup without its panel still counts
    // as opened.
    return true;
}

// Second half of the opening, reached directly for settings and after the picture load for the
// kids lock. The builders create panel_ and menu_, and the last step attaches the menu and starts
// the animation. An unknown kind ends with only the dim layer.
void Popups::readyComplete() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float p = panelScaleFor(win.width, win.height);
    if (kind_ == kSettings) {
        buildSettings(p);
    } else if (kind_ == kKidsLock) {
        buildKidsLock();
    } else {
        return;
    }
    if (!panel_) {
        engine::logDebug(kTag, "popup %d has no panel picture; only the dim layer shows", kind_);
        return;
    }
    addCloseButtonAndPopIn();
}

void Popups::buildSettings(float p) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const std::string s = kSetting;
    panel_ = engine::Sprite::create(s + "popup_bg.png");
    if (!panel_) return;
    panel_->setScale(p);
    // Raised above the middle by 35% of the scaled panel height: with p = 0.9, a panel 1000 high
    // and a window 2048 high, y is 1024 + 315 = 1339.
    panel_->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f + p * panel_->getContentSize().height * 0.35f));
    addChild(panel_.get(), 0, kTagPanel);

    if (auto bg = spriteAt(s + "musicbg.png", {0, 0}, {50, 310})) panel_->addChild(bg.get());
    if (auto title = spriteAt(MultiLangUtil::getMultiLanguageFilePath(s + "music_en.png"), {0, 1}, {50, 694}))
        panel_->addChild(title.get());

    // Captures a plain this. The popup holds the buttons that keep this handler, so a counted
    // reference here would form a cycle and the popup would never be released.
    auto handler = [this](engine::Ref* sender) { uiHandler(sender); };
    auto toggle = [&](const char* off, const char* on, int tag, engine::Vec2 at) {
        auto offItem = engine::MenuItemImage::create(s + off, "");
        auto onItem = engine::MenuItemImage::create(s + on, "");
        if (!offItem || !onItem) return engine::RefPtr<engine::MenuItemToggle>();
        // The order fixes the meaning of the index: 0 is off and 1 is on. Both the initial
        // selection below and uiHandler rely on it. If either picture is missing there is no
        // toggle, which is why later code tests the pointers.
        auto t = engine::MenuItemToggle::create({offItem.get(), onItem.get()}, handler);
        t->setTag(tag);
        t->setAnchorPoint(engine::Vec2(0, 0));
        t->setPosition(at);
        return t;
    };
    musicToggle_ = toggle("music_btn_t.png", "music_btn.png", kTagMusic, {260, 730});
    soundToggle_ = toggle("sound_btn_t.png", "sound_btn.png", kTagSound, {605, 730});

    trackButtons_.clear();
    for (const TrackButton& t : kTrackButtons) {
        auto b = makeImageButton(s + t.normal, s + t.pressed, t.pressedOffset, handler);
        // A track without its pictures is skipped, so trackButtons_ can be shorter than the table
        // and is matched by tag, not by position.
        if (!b) continue;
        b->setTag(t.tag);
        b->setPosition(t.position);
        trackButtons_.push_back(b);
    }

    const int store = LocalUtil::shareInstance()->getStoreType();
    // Types 5 and 6 change both the picture and the place of the social button. Type 4 has its own
    // picture but keeps the usual place at (845, 90).
    const bool china = store == 5 || store == 6;
    std::string social = "facebook_btn.png", socialPressed = "facebook_btn_t.png";
    if (store == 4) {
        social = "weibo_btn.png", socialPressed = "weibo_btn_t.png";
    } else if (china) {
        social = "weibo_btn_for_china.png", socialPressed = "weibo_btn_t_for_china.png";
    }
    auto socialButton = engine::MenuItemImage::create(s + social, s + socialPressed, "", handler);
    if (socialButton) {
        socialButton->setTag(kTagSocial);
        socialButton->setAnchorPoint(engine::Vec2(0, 0));
        socialButton->setPosition(china ? engine::Vec2(185, 90) : engine::Vec2(845, 90));
    }
    auto info = engine::MenuItemImage::create(s + "info_btn.png", s + "info_btn.png", "", handler);
    if (info) {
        info->setTag(kTagInfo);
        info->setPosition(engine::Vec2(80, 900));
        info->setVisible(lower(language()) == "ko");
    }
    ColoringApp* app = ColoringApp::getInstance();
    // Must come after the language test, which would otherwise make the info button visible again.
    // The buttons are hidden, not left out, so they are still added to the menu.
    if (app && app->isForOndrik()) {
        if (info) info->setVisible(false);
        if (socialButton) socialButton->setVisible(false);
    }

    std::vector<engine::MenuItem*> items;
    if (musicToggle_) items.push_back(musicToggle_.get());
    if (soundToggle_) items.push_back(soundToggle_.get());
    for (auto& b : trackButtons_) items.push_back(b.get());
    if (socialButton) items.push_back(socialButton.get());
    if (info) items.push_back(info.get());
    menu_ = engine::Menu::create(items);

    SoundManager* sound = SoundManager::it();
    // The toggles start from the sound manager's current state, so a reopened popup shows what was
    // chosen before.
    if (musicToggle_) musicToggle_->setSelectedIndex(sound->returnBGMenable() ? 1 : 0);
    if (soundToggle_) soundToggle_->setSelectedIndex(sound->returnEffectenable() ? 1 : 0);
    setBgmButton();
}

void Popups::buildKidsLock() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const std::string k = kLock;
    panel_ = engine::Sprite::create(k + "kidslock_bg.png");
    if (!panel_) return;
    // Scaled by the window width alone, unlike the settings panel: a width of 1536 gives 0.768.
    panel_->setScale(win.width / 2000.f);
    panel_->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    addChild(panel_.get(), 0, kTagPanel);
    const float h = panel_->getContentSize().height;

    if (auto title = spriteAt(MultiLangUtil::getMultiLanguageFilePath(k + "title_en.png"), {0.5f, 0.5f}, {890, h - 210}))
        panel_->addChild(title.get());

    auto handler = [this](engine::Ref* sender) { kidsLockHandler(sender); };
    const engine::Vec2 key1(425, h - 870);
    const float row2 = h - 1110;
    // Holds a counted reference to each key until the menu is created; items has only raw
    // pointers, and each local key goes out of scope at the end of its round.
    std::vector<engine::RefPtr<engine::MenuItem>> keys;
    std::vector<engine::MenuItem*> items;
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        auto key = engine::MenuItemImage::create(strutil::format("%s%d_on.png", kLock, digit),
                                                 strutil::format("%s%d_off.png", kLock, digit), "", handler);
        if (!key) continue;
        // The tag is the digit itself, which lets one handler serve all ten keys.
        key->setTag(digit);
        // 1-5 on the top row, 6-9 and 0 under them.
        const int column = digit == 0 ? 4 : (digit - 1) % 5;
        // Columns are 236 apart. Digit 7 falls in column 1 of the lower row at x = 425 + 236 =
        // 661, and 0 takes the last column at x = 425 + 944 = 1369.
        key->setPosition(engine::Vec2(key1.x + column * 236.f, (digit >= 1 && digit <= 5) ? key1.y : row2));
        keys.push_back(key);
        items.push_back(key.get());
    }
    menu_ = engine::Menu::create(items);

    enteredCount_ = 0;
    wrongAttempts_ = 0;
    makeLockNums();
}

// Needs panel_ to exist, which readyComplete has checked. The menu is placed at the panel's
// origin, so the button positions set by the builders are measured in the panel picture and scale
// along with it.
void Popups::addCloseButtonAndPopIn() {
    if (menu_) {
        menu_->setAnchorPoint(engine::Vec2(0, 0));
        menu_->setPosition(engine::Vec2(0, 0));
        panel_->addChild(menu_.get());
    }
    const std::string x = "images/popup/popup_x.png";
    auto normal = engine::Sprite::create(x);
    if (normal) {
        auto pressed = engine::Sprite::create(x);
        pressed->setPosition(engine::Vec2(0, -15));
        auto close = engine::MenuItemSprite::create(normal.get(), pressed.get(), nullptr,
                                                    [this](engine::Ref* sender) { uiHandler(sender); });
        close->setTag(kTagClose);
        // Placed on the panel's top right corner with this anchor, the cross sticks out by a tenth
        // of its width to the right and three tenths of its height above.
        close->setAnchorPoint(engine::Vec2(0.9f, 0.7f));
        const engine::Size size = panel_->getContentSize();
        close->setPosition(engine::Vec2(size.width, size.height));
        closeButton_ = close;
        // The close button gets a menu of its own, so the popup can be closed even when menu_ is
        // missing.
        auto closeMenu = engine::Menu::create({close.get()});
        closeMenu->setPosition(engine::Vec2(0, 0));
        panel_->addChild(closeMenu.get());
    }
    // The final scale has to be saved before the panel is shrunk, as it is the target of the
    // animation. EaseBackOut goes slightly past that target and then settles on it.
    panelScale_ = panel_->getScale();
    panel_->setScale(0.3f);
    panel_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, panelScale_)));
}

void Popups::playSplash() { SoundManager::it()->playEffect("button_splash", SoundManager::kEffectVolume); }

void Popups::setBgmButton() {
    // All buttons are cleared before the current track's is lit, so the previous choice does not
    // stay lit. If the current track has no button, none is lit.
    for (auto& b : trackButtons_) b->unselected();
    const int lit = trackButtonTag(SoundManager::it()->getBGMType());
    for (auto& b : trackButtons_) {
        if (b->getTag() == lit) b->selected();
    }
}

void Popups::uiHandler(engine::Ref* sender) {
    // While a kids lock lies over the settings popup, the buttons underneath do nothing. The lock
    // runs through this same handler for its close button, so its own kind is exempt.
    if (kind_ != kKidsLock && delegate_ && delegate_->isKidsLockOpen()) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    // The owner may remove this popup from its call-backs.
    engine::RefPtr<Popups> keep(this);
    const int tag = node->getTag();
    // The close button and the sound switch play the splash their own way.
    if (tag != kTagClose && tag != kTagSound) playSplash();
    SoundManager* sound = SoundManager::it();
    switch (tag) {
    case kTagClose:
        playSplash();
        if (!delegate_) break;
        // Closing the lock counts as a cancelled attempt and goes back with its purpose, so the
        // owner can log it and restore the popup below. Other kinds only ask to be closed. In both
        // cases the owner does the removing, so without a delegate the popup stays.
        if (kind_ == kKidsLock) {
            delegate_->kidsLockResult(false, true, purpose_);
        } else {
            delegate_->closePopup(kind_);
        }
        break;
    case kTagMusic: {
        const bool on = musicToggle_ && musicToggle_->getSelectedIndex() == 1;
        sound->setBGMenable(on);
        if (on) {
            sound->resumeBGM();
        } else {
            sound->pauseBGM();
        }
        break;
    }
    case kTagSound: {
        const bool on = soundToggle_ && soundToggle_->getSelectedIndex() == 1;
        // The switch is stored before any sound is made, so the splash that confirms switching on
        // is played under the new setting. Switching off stops the effects and plays no splash.
        sound->setEffectenable(on);
        if (on) {
            playSplash();
        } else {
            sound->stopEffect();
        }
        break;
    }
    case kTagTrack1:
    case kTagTrack2:
    case kTagTrack3:
        // Must come before setBgmButton, which reads the current track back from the sound manager
        // to decide which button to light.
        sound->setBGMType(trackOfButton(tag));
        setBgmButton();
        break;
    case kTagSocial:
        // The owner enables them again when the lock reports.
        if (musicToggle_) musicToggle_->setEnabled(false);
        if (soundToggle_) soundToggle_->setEnabled(false);
        if (delegate_) delegate_->showKidsLock("link_facebook");
        break;
    case kTagInfo:
        HostClientProxy::sharedInstance()->sendMessageToHost("about_parent", "");
        break;
    default:
        break;
    }
}
