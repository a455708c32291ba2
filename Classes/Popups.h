// The app's one popup layer: a dimming layer over the scene and, by kind,
// the settings popup (music and sound switches, music tracks, the social
// link behind a kids lock, the parents' information button), nothing more
// (a loading layer), or the kids lock (three digits spelled in words, typed
// on a keypad, three tries at the same challenge). It reports to its owner
// through PopupsDelegate and never takes a touch itself, so its menus and
// whatever the owner leaves active keep answering.
#pragma once

#include <string>
#include <vector>

#include "PopupsDelegate.h"
#include "engine/actions/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

class Popups : public engine::Layer {
public:
    enum Kind { kSettings = 1, kLoading = 2, kKidsLock = 3 };
    // Tags of the buttons that call uiHandler (the keypad's keys are tagged
    // with their digit and call kidsLockHandler).
    enum ButtonTag {
        kTagClose = 1,
        kTagMusic = 3,
        kTagSound = 4,
        kTagTrack1 = 5,
        kTagTrack2 = 6,
        kTagTrack3 = 7,
        kTagSocial = 9,
        kTagInfo = 11,
    };
    // Tags of pictures: the panel in the popup, and in the panel the digits
    // typed on the kids lock (one tag for each of the three places).
    enum PictureTag {
        kTagPanel = 20,
        kTagTypedDigit = 100,
    };
    // The button of music track 1, 2 or 3; 0 for any other track.
    static int trackButtonTag(int track);

    static engine::RefPtr<Popups> create();

    Popups();
    ~Popups() override;
    bool init() override;
    // dimming: the dim layer's final opacity, 0 to 1.
    virtual bool initWithIndex(int kind, float dimming);

    bool onTouchBegan(engine::Touch*) override { return false; }
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void onTouchCancelled(engine::Touch*) override {}

    void setPurpose(const std::string& purpose) { purpose_ = purpose; }
    const std::string& getPurpose() const { return purpose_; }
    void setDelegate(PopupsDelegate* delegate) { delegate_ = delegate; }
    PopupsDelegate* getDelegate() const { return delegate_; }
    int getKind() const { return kind_; }

    // What the popup shows (null until built, or for kinds without it).
    engine::Sprite* getDimLayer() const { return dimLayer_.get(); }
    engine::Sprite* getPanel() const { return panel_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItem* getCloseButton() const { return closeButton_.get(); }
    engine::MenuItemToggle* getMusicToggle() const { return musicToggle_.get(); }
    engine::MenuItemToggle* getSoundToggle() const { return soundToggle_.get(); }
    // The panel's scale once it has popped in.
    float getPanelScale() const { return panelScale_; }
    // The line of digit words of the kids lock.
    engine::Node* getLockLine() const { return lockLine_.get(); }

    const std::vector<int>& getExpectedDigits() const { return expectedDigits_; }
    const std::vector<int>& getEnteredDigits() const { return enteredDigits_; }
    int getEnteredCount() const { return enteredCount_; }
    int getWrongAttempts() const { return wrongAttempts_; }

    // A test-only fixed challenge: the environment variable's three digits
    // (scripted runs of the desktop host cannot read the screen). False,
    // and `digits` unusable, when it is unset or not three digits that
    // differ somewhere.
    static constexpr const char* kTestChallengeVariable = "COLORING_TEST_KIDSLOCK_DIGITS";
    static bool testChallenge(std::vector<int>& digits);

    // The folder of the digit words for a language ("ja" and "zh" share
    // one) and the folder of separators and typed digits.
    static std::string wordFolderFor(const std::string& language);
    static std::string digitFolderFor(const std::string& language);
    // The common panel scale for a window of w x h points.
    static float panelScaleFor(float w, float h);

    // Button handlers (the keypad, and every other button).
    void kidsLockHandler(engine::Ref* sender);
    void uiHandler(engine::Ref* sender);

protected:
    void readyComplete();
    void makeLockNums();
    void checkSelectNums();
    void shakePopup(engine::RefPtr<engine::FiniteTimeAction> then);
    void refreshKidsLock();
    void onKidsLockSuccess();
    void onKidsLockFailed();
    void setBgmButton();

private:
    void buildSettings(float scale);
    void buildKidsLock();
    void addCloseButtonAndPopIn();
    void playSplash();

    std::string purpose_;
    PopupsDelegate* delegate_ = nullptr;
    int kind_ = 0;
    float dimming_ = 0.f;
    float panelScale_ = 1.f;
    engine::RefPtr<engine::Sprite> dimLayer_;
    engine::RefPtr<engine::Sprite> panel_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItem> closeButton_;
    engine::RefPtr<engine::MenuItemToggle> musicToggle_;
    engine::RefPtr<engine::MenuItemToggle> soundToggle_;
    std::vector<engine::RefPtr<engine::MenuItemSprite>> trackButtons_;
    engine::RefPtr<engine::Node> lockLine_;
    int wrongAttempts_ = 0;
    int enteredCount_ = 0;
    std::vector<int> expectedDigits_;
    std::vector<int> enteredDigits_{0, 0, 0};
};
