// The main menu as owner of popups: the settings popup, the loading layer
// and the kids lock; its buttons, the credit panel, the review prompt over
// launches, the back key and the refresh after new configuration.
#include <cmath>

#include "ColoringApp.h"
#include "DataManager.h"
#include "LumoLocalizedString.h"
#include "LumoUtil.h"
#include "MainMenu.h"
#include "SoundManager.h"
#include "bridge/External.h"
#include "bridge/HostClientProxy.h"
#include "bridge/QxGameProperty.h"
#include "bridge/QxGameUtils.h"
#include "bridge/QxGameWebLog.h"
#include "common/strutil.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"

using engine::RefPtr;

namespace {

constexpr const char* kTag = "MainMenu";
// Children with a higher z are drawn later: a kids lock covers the settings popup it was opened
// from, and both cover the credit panel. The closing animation sits one step above the opened
// panel, because it is added before that panel is taken away.
constexpr int kPopupZ = 100;
constexpr int kKidsLockZ = 110;
constexpr int kCreditZ = 10;
constexpr int kCreditClosingZ = 11;
constexpr double kDoublePressSeconds = 2.0;

// Process-wide, as a new process starts them.
int g_reviewAttempts = 0;
// Stays set once the back key has asked for the exit, so further quick presses cannot pop a second
// scene.
bool g_exitRequested = false;

// Falls back to the key itself when there is no string for it, so callers get a non-null pointer
// to show.
const char* text(const char* key) {
    const char* value = LumoLocalizedString::sharedInstance()->getString(key);
    return value ? value : key;
}

}  // namespace

// Puts back only the process-wide values; the stored "review_counter" keeps its number.
void MainMenu::resetForTesting() {
    g_reviewAttempts = 0;
    g_exitRequested = false;
}

// --- popups -------------------------------------------------------------------------

Popups* MainMenu::openPopup(int kind, float dimming) {
    // Only one popup can be held in popup_ at a time; null tells the caller that nothing new was
    // opened. A kids lock raised over the settings popup lives in kidsLock_ instead and does not
    // pass through here.
    if (popup_) return nullptr;
    list_->setTouchable(false);
    RefPtr<Popups> popup = Popups::create();
    if (!popup || !popup->initWithIndex(kind, dimming)) return nullptr;
    // closePopup clears this link before it removes the popup. That matters because a popup can
    // outlive the menu's reference, for example while its panel picture is still loading.
    popup->setDelegate(this);
    popup_ = popup;
    addChild(popup.get(), kPopupZ);
    setTouchEnabled(false);
    return popup.get();
}

// Returns the kind that was opened, or 0 when a popup is already open or the new one could not be
// built. An open credit panel is folded away first, even when the call then returns 0.
int MainMenu::showPopup(int kind, std::string purpose) {
    removeCredit(false);
    if (popup_) return 0;
    Popups* popup = openPopup(kind, 0.3f);
    if (!popup) return 0;
    if (kind == Popups::kKidsLock) popup->setPurpose(purpose);
    return kind;
}

// The argument is ignored, since popup_ alone decides what is closed. While a kids lock is open
// nothing happens: the lock has to go first, then the popup under it. Without a popup the call
// still gives touch back to the list and the menu.
void MainMenu::closePopup(int) {
    if (kidsLock_) return;
    if (popup_) {
        popup_->setDelegate(nullptr);
        popup_->removeFromParent(true);
    }
    popup_ = nullptr;
    list_->setTouchable(true);
    setTouchEnabled(true);
}

// Only "link_facebook" is handled. The "lock_facebook" setting defaults to "true" and is compared
// without regard to case, so "TRUE" still shows the lock, while another value jumps straight to
// the page with no lock in between.
void MainMenu::showKidsLock(std::string purpose) {
    if (kidsLock_) return;
    if (purpose != "link_facebook") return;
    const std::string lock = DataManager::shareInstance()->getConfigDataAsString("lock_facebook", "true");
    if (!strutil::equalsIgnoreCase(lock, "true")) {
        External::it()->jumpToFacebook();
        return;
    }
    RefPtr<Popups> popup = Popups::create();
    if (!popup || !popup->initWithIndex(Popups::kKidsLock, 0.3f)) return;
    popup->setPurpose(purpose);
    popup->setDelegate(this);
    kidsLock_ = popup;
    addChild(popup.get(), kKidsLockZ);
}

void MainMenu::closeKidsLock() {
    if (!kidsLock_) return;
    // The local reference keeps the lock alive through both calls below, even when removal drops
    // the parent's reference.
    RefPtr<Popups> lock = std::move(kidsLock_);
    lock->setDelegate(nullptr);
    lock->removeFromParent(true);
}

// Success wins over cancelled, and neither means failed. A cancelled "link_facebook" lock is
// logged as "setting_facebook_kidslock_cancel", and only success goes on to the page.
void MainMenu::kidsLockResult(bool success, bool cancelled, std::string purpose) {
    const char* word = success ? "_kidslock_succ" : cancelled ? "_kidslock_cancel" : "_kidslock_fail";
    // The lock is either kidsLock_, lying over another popup, or popup_ itself when showPopup
    // opened it. Closing it first means that popup_, if still set below, is the popup that was
    // underneath.
    if (kidsLock_) closeKidsLock();
    else closePopup(Popups::kKidsLock);
    if (popup_ && popup_->getKind() == Popups::kSettings) {
        // The settings popup switched them off while the lock covered them.
        if (popup_->getMusicToggle()) popup_->getMusicToggle()->setEnabled(true);
        if (popup_->getSoundToggle()) popup_->getSoundToggle()->setEnabled(true);
    }
    if (purpose == "link_facebook") {
        QxGameWebLog::sharedInstance()->log((std::string("setting_facebook") + word).c_str(), nullptr);
        if (success) External::it()->jumpToFacebook();
    }
}

// --- buttons --------------------------------------------------------------------------

void MainMenu::uiHandler(engine::Ref* sender) {
    if (popup_) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
        case kTagSettingsButton:
            SoundManager::it()->playEffect("button_splash", SoundManager::kEffectVolume);
            showPopup(Popups::kSettings, "");
            break;
        case kTagCreditSpot: showCredit(); break;
        case kTagHomeButton: onClickHome(); break;
        default: break;
    }
}

void MainMenu::onClickHome() { engine::Director::getInstance()->popScene(); }

void MainMenu::showNoAvailableCameraPopup() {
    QxGameMsgBox::sharedInstance()->show(nullptr, -1, text("alert_title_info"), text("required_camera"), text("btn_ok"),
                                         nullptr);
}

// --- the credit panel -------------------------------------------------------------------

engine::Vec2 MainMenu::creditPosition(float frameWidth, float frameHeight) {
    // Both sides must reach the limit to get the doubled offsets: 1536 x 2048 gives (1356, 230),
    // while 2048 x 1536 is too low and gives (1958, 115).
    if (frameWidth >= 1536.f && frameHeight >= 2048.f) return engine::Vec2(frameWidth - 180, 230);
    return engine::Vec2(frameWidth - 90, 115);
}

// Works as a switch: without an opened panel it loads one, otherwise it replaces the panel with
// its closing animation. If the opening layout fails to load, credit_ stays null and the next
// press tries again.
void MainMenu::showCredit() {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    const engine::Vec2 at = creditPosition(frame.width, frame.height);
    if (!credit_) {
        SoundManager::it()->playEffect("tool/pogak", SoundManager::kEffectVolume);
        credit_ = LumoUtil::loadLayout("animation/main_dev_popup_open.ccbi", this);
        if (!credit_) return;
        credit_->setScale(static_cast<float>(k_));
        credit_->setPosition(at);
        addChild(credit_.get(), kCreditZ);
        return;
    }
    // While an earlier closing animation is still held, the opened panel stays as it is.
    if (creditClosing_) return;
    SoundManager::it()->playEffect("tool/pogak", SoundManager::kEffectVolume);
    creditClosing_ = LumoUtil::loadLayout("animation/main_dev_popup_close.ccbi", this);
    if (creditClosing_) {
        creditClosing_->setScale(static_cast<float>(k_));
        if (auto* t = engine::LayoutReader::timelineManagerOf(creditClosing_.get())) t->setDelegate(this);
        creditClosing_->setPosition(at);
        addChild(creditClosing_.get(), kCreditClosingZ);
    }
    // Runs even when the closing layout could not be loaded; the panel then disappears without an
    // animation.
    credit_->removeFromParent(true);
    credit_ = nullptr;
}

// With atOnce false the panel closes through showCredit, which is called only when credit_ is set,
// as it would otherwise open a new panel. With atOnce true both layers go immediately, and the
// timeline's delegate is cleared first so that it no longer reports to this menu.
void MainMenu::removeCredit(bool atOnce) {
    if (!atOnce) {
        if (credit_ && !creditClosing_) showCredit();
        return;
    }
    if (credit_) credit_->removeFromParent(true);
    credit_ = nullptr;
    if (creditClosing_) {
        if (auto* t = engine::LayoutReader::timelineManagerOf(creditClosing_.get())) t->setDelegate(nullptr);
        creditClosing_->removeFromParent(true);
    }
    creditClosing_ = nullptr;
}

// --- the review prompt -------------------------------------------------------------------

void MainMenu::showReviewDlg() {
    ColoringApp* app = ColoringApp::getInstance();
    if (app && app->isForOndrik()) return;
    // Each call counts, but only the second one in a process gets past the test below, so a
    // process shows the prompt at most once.
    ++g_reviewAttempts;
    QxGameProperty* store = QxGameProperty::sharedInstance();
    if (g_reviewAttempts != 2 || store->getBool("reviewed", false)) return;
    const int n = store->getInt("review_counter", 0) + 1;
    // Stored before the period is tested, so rounds without a prompt count too.
    store->setInt("review_counter", n);
    const int configured = DataManager::shareInstance()->getConfigDataAsInt("review_counter", 4);
    // The period is at least 2 because n % 1 is never 1 and n % 0 is undefined. With the default 4
    // the prompt comes at n = 1, 5, 9; a configured 0 or 1 becomes 2 and gives n = 1, 3, 5.
    const int period = configured > 2 ? configured : 2;
    if (n % period != 1) return;
    QxGameMsgBox::sharedInstance()->show(this, kReviewBoxId, text("title_confirm"), text("review_dlg_msg"),
                                         text("review_dlg_later"), text("review_dlg_rate"), nullptr);
}

void MainMenu::onQxGameMsgBoxResult(int msgId, int button) {
    if (msgId == kReviewBoxId && button == 1) jumpToReview();
}

void MainMenu::jumpToReview() { External::it()->jumpToReview(); }

// --- the back key and new configuration -------------------------------------------------

std::string MainMenu::reportState() const {
    if (!inList_ || !list_) return "menu";
    return strutil::format("list %d", list_->getSectionIndex());
}

// One press undoes one layer, the topmost first: kids lock, popup, list, and only then the way out
// of the app.
void MainMenu::keyBackClicked() {
    if (kidsLock_) {
        closeKidsLock();
        return;
    }
    if (popup_) {
        closePopup(0);
        return;
    }
    if (list_->getMode() == "list") {
        list_->onClickHomeBtn();
        return;
    }
    const double now = QxGameUtils::sharedInstance()->timeFrom1970();
    // The first press shows the toast and stores its time. With a first press at 100.0, one at
    // 101.5 exits, while one at 102.0 is no longer within the limit and shows the toast again.
    if (now - lastBackTime_ < kDoublePressSeconds) {
        if (!g_exitRequested) {
            g_exitRequested = true;
            // Popping the last scene ends the app.
            engine::Director::getInstance()->popScene();
        }
        return;
    }
    HostClientProxy::sharedInstance()->sendMessageToHost("toast", text("exit_program"));
    lastBackTime_ = now;
}

void MainMenu::refreshData() {
    list_->refreshThumbList();
    HostClientProxy::sharedInstance()->sendMessageToHost("hidead", "");
}
