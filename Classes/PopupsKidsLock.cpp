// The kids lock of the popup layer: the challenge spelled in digit words,
// typing on the keypad, judging an attempt, the shake and the retry.
#include <cstdlib>
#include <cstring>
#include <string>

#include "LumoUtil.h"
#include "Popups.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "common/strutil.h"

namespace {

// kTag labels this file's log lines, and kLock is the root under which the word, separator and
// typed-digit folders are looked up.
constexpr const char* kTag = "Popups";
constexpr const char* kLock = "images/popup/kidslock/";

}  // namespace

// `digits` must already hold three elements, because they are written by index. A false return can
// leave it half filled: "1a2" stores 1 and then stops at the letter, so the caller has to fill all
// three itself.
bool Popups::testChallenge(std::vector<int>& digits) {
    // Scripted end-to-end runs set it: a script cannot read the digits off
    // the screen. Three digits, not all the same, or it is not used.
    const char* fixed = std::getenv(kTestChallengeVariable);
    if (!fixed || std::strlen(fixed) != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (fixed[i] < '0' || fixed[i] > '9') return false;
        digits[i] = fixed[i] - '0';
    }
    // "777" is refused here, while "717" and "771" pass.
    return !(digits[0] == digits[1] && digits[1] == digits[2]);
}

// Picks a new challenge and rebuilds the line of words that shows it. expectedDigits_ and
// lockLine_ have to change together, or the child would be judged against digits that are not on
// the panel.
void Popups::makeLockNums() {
    std::vector<int> digits(3);
    if (!testChallenge(digits)) {
        // All three digits are drawn again until they differ somewhere: 4, 4, 4 is thrown away, 4,
        // 4, 9 stands.
        do {
            for (int& d : digits) d = LumoUtil::random_int(10) % 10;
        } while (digits[0] == digits[1] && digits[1] == digits[2]);
    }
    expectedDigits_ = digits;

    const std::string lang = UserDataManager::it()->getCurrentLanguageCode();
    std::string words = wordFolderFor(lang);
    // A language without its own words would show an empty line: the child
    // could not pass and the parent could not read it.
    if (!engine::FileUtils::getInstance()->isFileExist(strutil::format("%s%s/0.png", kLock, words.c_str()))) {
        engine::logDebug(kTag, "no digit words for \"%s\"; using English", lang.c_str());
        // Only the folder of the words falls back. `lang` keeps its value, so the separator and
        // the offsets below still go by the user's language.
        words = "en";
    }
    const std::string wordDir = strutil::format("%s%s/", kLock, words.c_str());
    const std::string separator = strutil::format("%s%s/comma.png", kLock, digitFolderFor(lang).c_str());

    if (lockLine_) lockLine_->removeFromParent();
    lockLine_ = engine::Node::create();
    // x is the left edge of the next picture. Each picture that loads moves it on by its own width
    // plus a gap of 20, and one that fails to load takes no room.
    float x = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i];
        auto word = engine::Sprite::create(strutil::format("%s%i.png", wordDir.c_str(), d));
        if (word) {
            float y = 0;
            engine::Vec2 anchor(0, 0);
            // Words stand with their bottom edge at y 0, except these, which are lowered. Russian
            // words hang by their top edge from y 70 instead, so they line up at the top whatever
            // their height.
            if (lang == "en" && d == 8) {
                y = -32;
            } else if ((lang == "fr" && (d == 4 || d == 5 || d == 7)) || (lang == "it" && (d == 4 || d == 5))) {
                y = -18;
            } else if (lang == "ru") {
                anchor = engine::Vec2(0, 1);
                y = 70;
            }
            word->setAnchorPoint(anchor);
            word->setPosition(engine::Vec2(x, y));
            lockLine_->addChild(word.get());
            x += word->getContentSize().width + 20;
        }
        if (i < 2) {
            if (auto comma = engine::Sprite::create(separator)) {
                comma->setAnchorPoint(engine::Vec2(0, 0));
                comma->setPosition(engine::Vec2(x, -12));
                lockLine_->addChild(comma.get());
                x += comma->getContentSize().width + 20;
            }
        }
    }
    // Takes off the gap after the last picture. Three words 300 wide and two commas 30 wide leave
    // x at 1060, so the line is 1040 wide and starts at (1790 - 1040) / 2 = 375.
    const float lineWidth = x - 20;
    // Distance of the line's origin below the panel's top edge, by language.
    const float d = lang == "ko" ? 500.f : lang == "ru" ? 450.f : 470.f;
    if (panel_) {
        lockLine_->setPosition(engine::Vec2((1790 - lineWidth) * 0.5f, panel_->getContentSize().height - d));
        panel_->addChild(lockLine_.get());
    }
}

// Takes one key press, the key's tag being the digit. Presses after the third still call
// playSplash but store nothing, which keeps the index into enteredDigits_ within its three places.
void Popups::kidsLockHandler(engine::Ref* sender) {
    auto* key = dynamic_cast<engine::Node*>(sender);
    if (!key || !panel_) return;
    playSplash();
    if (enteredCount_ >= 3) return;
    const int digit = key->getTag();
    enteredDigits_[enteredCount_] = digit;
    const std::string folder = digitFolderFor(UserDataManager::it()->getCurrentLanguageCode());
    if (auto typed = engine::Sprite::create(strutil::format("%s%s/sel_%i.png", kLock, folder.c_str(), digit))) {
        // The three places are at x 650, 900 and 1150.
        typed->setPosition(engine::Vec2(650.f + enteredCount_ * 250.f, panel_->getContentSize().height - 610));
        // Tagged by place, not by digit, so that refreshKidsLock can find the pictures again even
        // when a digit was typed twice.
        panel_->addChild(typed.get(), 0, kTagTypedDigit + enteredCount_);
    }
    ++enteredCount_;
    if (enteredCount_ == 3) checkSelectNums();
}

// Judges the three typed digits. The menu is switched off first so that no key is taken during the
// pause or the shake; in this flow only refreshKidsLock switches it on again, so after success or
// the last failure it stays off.
void Popups::checkSelectNums() {
    if (menu_) menu_->setEnabled(false);
    if (enteredDigits_ == expectedDigits_) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { onKidsLockSuccess(); })}));
    } else if (wrongAttempts_ <= 1) {
        // Reached with 0 or 1 earlier misses. The third miss finds the counter at 2 and goes to
        // the failure branch.
        ++wrongAttempts_;
        shakePopup(engine::CallFunc::create([this] { refreshKidsLock(); }));
    } else {
        shakePopup(engine::CallFunc::create([this] { onKidsLockFailed(); }));
    }
}

// Shakes the panel sideways and then runs `then` as the last step of the same sequence. Without a
// panel it returns at once and `then` is never run.
void Popups::shakePopup(engine::RefPtr<engine::FiniteTimeAction> then) {
    if (!panel_) return;
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    // The offsets run -10, then +10 and -10 three times, then back to 0, so the panel ends where
    // it began. Any change to the steps must keep their sum at zero, or each miss would shift the
    // panel. The whole shake lasts 0.49 seconds.
    steps.push_back(engine::MoveBy::create(0.035f, engine::Vec2(-10, 0)));
    for (int i = 0; i < 3; ++i) {
        steps.push_back(engine::MoveBy::create(0.07f, engine::Vec2(20, 0)));
        steps.push_back(engine::MoveBy::create(0.07f, engine::Vec2(-20, 0)));
    }
    steps.push_back(engine::MoveBy::create(0.035f, engine::Vec2(10, 0)));
    if (then) steps.push_back(std::move(then));
    panel_->runAction(engine::Sequence::create(std::move(steps)));
}

// Clears the typed digits for another try. expectedDigits_ and the line of words are left alone,
// so the same challenge stands.
void Popups::refreshKidsLock() {
    enteredCount_ = 0;
    enteredDigits_.assign(3, 0);
    if (menu_) menu_->setEnabled(true);
    if (panel_) {
        for (int i = 0; i < 3; ++i) panel_->removeChildByTag(kTagTypedDigit + i, true);
    }
}

void Popups::onKidsLockSuccess() {
    // The owner usually removes the lock from here.
    engine::RefPtr<Popups> keep(this);
    if (delegate_) delegate_->kidsLockResult(true, false, purpose_);
}

void Popups::onKidsLockFailed() {
    // Holds a reference for the length of the call, as on success: the owner may remove the lock
    // while this method is still running.
    engine::RefPtr<Popups> keep(this);
    if (delegate_) delegate_->kidsLockResult(false, false, purpose_);
}
