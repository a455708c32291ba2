// How a child leaves the colouring scene and finishes a picture: the list and
// done buttons, the celebration (a curtain opens on the crayon character
// holding the finished picture, a praise voice), its buttons (leave, keep
// colouring, share), the share panel and its targets, the back key, and the
// kids lock that stands before every share. The colouring scene owns one
// and forwards to it; it reaches the scene only through the scene's own
// interface (canvas, bars, the modal-popup and celebration slots, the undo
// store).
#pragma once

#include <string>
#include <vector>

#include "PopupsDelegate.h"
#include "bridge/QxGameMsgBox.h"
#include "bridge/ShareHelper.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

class DrawScene;
class Popups;

class DoneSequence : public PopupsDelegate,
                     public ShareHelperHandler,
                     public engine::TimelineDelegate,
                     public QxGameMsgBoxHandler {
public:
    // Tags of the celebration's buttons and of the popup a share puts up.
    enum DoneButton { kHomeButton = 1, kBackButton = 2, kShareButton = 3 };
    static constexpr int kSharePopupTag = 600;
    static constexpr int kDoneMenuZ = 9;
    static constexpr int kKidsLockZ = 21;
    static constexpr const char* kSharePurpose = "share";

    // One share target: what ShareHelper is given, its code in logs and text
    // keys, and its button in the share panel (positions from the panel's
    // origin; the label sits at (110, -35) in the button).
    struct ShareTarget {
        int target;
        const char* code;
        const char* normal;
        const char* pressed;
        engine::Vec2 pressedOffset;
        engine::Vec2 position;
        const char* label;        // other languages
        const char* koreanLabel;  // "ko"
    };
    // The buttons of the share panel, in order: the China edition offers
    // Weibo alone, the others Facebook, Google and, by language, Instagram
    // or (Korean) KakaoStory.
    static std::vector<ShareTarget> shareTargetsFor(bool chinaEdition, const std::string& language);
    static const ShareTarget* shareTarget(int target);
    // What a share carries for the target, read from the configuration with
    // our own defaults (the app's hashtags and link).
    static std::string shareMessage(int target, const std::string& language);

    explicit DoneSequence(DrawScene& scene);
    ~DoneSequence() override;
    DoneSequence(const DoneSequence&) = delete;
    DoneSequence& operator=(const DoneSequence&) = delete;

    // The scene leaves the stage: nothing the host or a timeline reports
    // afterwards reaches it.
    void detach();

    // --- the top buttons (list, undo, done)
    void topUIHandler(engine::Ref* sender);
    // --- finishing
    void doneDelay();
    void initDoneAni();
    void showDoneAni();
    void delayDoneSound();
    void delayShareAni();
    // --- the celebration's buttons
    void doneUiHandler(engine::Ref* sender);
    void onClickDoneUI_HomeSceneBtn();
    void onClickDoneUI_DrawSceneBtn();
    void onClickDoneUI_ShareBtn();
    // --- sharing
    void openSharePopup();
    void openSharePopupForXiaomi();
    void shareUIHandler(engine::Ref* sender);
    void processShare();
    void onShareImageResult(int result) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // --- leaving
    void exitDelay();
    void readyToExit();
    void keyBackClicked();

    // --- PopupsDelegate
    void closePopup(int code) override;
    void closeKidsLock() override;
    void kidsLockResult(bool success, bool cancelled, std::string purpose) override;
    void showKidsLock(std::string purpose) override;
    bool isKidsLockOpen() override { return kidsLock_ != nullptr; }

    void onQxGameMsgBoxResult(int, int) override {}

    // --- what the screen shows (tests and screenshots look at these)
    engine::Sprite* getCelebrationLayer() const { return celebration_.get(); }
    engine::Sprite* getFinishedPicture() const { return finishedPicture_.get(); }
    engine::Node* getCrayonCharacter() const { return crayon_.get(); }
    engine::Node* getCurtain() const { return curtain_.get(); }
    engine::Menu* getDoneMenu() const { return doneMenu_.get(); }
    engine::MenuItem* getDoneButton(int tag) const;
    engine::Node* getShareHint() const { return shareHint_.get(); }
    engine::Node* getSharePanel() const { return sharePanel_.get(); }
    engine::Menu* getShareButtons() const { return shareButtons_.get(); }
    engine::Node* getPanelClosing() const { return panelClosing_.get(); }
    Popups* getKidsLock() const { return kidsLock_.get(); }
    bool isShared() const { return shared_; }
    int getShareType() const { return shareType_; }

private:
    bool chinaEdition() const;
    bool partnerEdition() const;
    // The loading layer in the scene's modal slot (dimming 0 to 1).
    Popups* putUpDimmer(float dimming);
    void buildDoneMenu();
    // Share button and hint as the album flag stands now.
    void applyShareRule();
    void openPanel(bool weibo);
    void removeNode(engine::RefPtr<engine::Node>& node);
    void showColouring();
    void setMenusEnabled(bool on);

    DrawScene& scene_;
    engine::RefPtr<engine::Sprite> celebration_;
    engine::RefPtr<engine::Sprite> finishedPicture_;
    // What the finished picture shows; kept with it, so a lost GL context
    // restores it.
    engine::RefPtr<engine::RenderTexture> finishedTexture_;
    engine::RefPtr<engine::Node> crayon_;
    engine::RefPtr<engine::Node> curtain_;
    engine::RefPtr<engine::Menu> doneMenu_;
    engine::RefPtr<engine::Node> shareHint_;
    engine::RefPtr<engine::Node> hintClosing_;
    engine::RefPtr<engine::Node> sharePanel_;
    engine::RefPtr<engine::Menu> shareButtons_;
    engine::RefPtr<engine::Node> panelClosing_;
    engine::RefPtr<Popups> kidsLock_;
    // The share rule ran while the album flag was set.
    bool shareRuleWithAlbum_ = false;
    bool shared_ = false;
    int shareType_ = -1;
};
