// The home screen: eleven category buttons as animated icons on a sky with
// drifting clouds, a camera spot, a settings button and an invisible credit
// spot, over the page list's strip. Touching a category zooms its picture
// away while the list slides up; the list is built once its thumbnails are
// loaded and the zoom allows. The menu owns the popups (settings, loading,
// kids lock), answers the back key and shows the review prompt.
//   MainMenu.cpp        building, idle animations, camera hint, opening and
//                       closing a category, choosing a page
//   MainMenuPopups.cpp  popups and kids lock, buttons, credit panel, review
//                       prompt, back key, configuration refresh
// Placement numbers live in MainMenuLayout.h.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "ConfigDataRefreshDelegate.h"
#include "MainListLayer.h"
#include "Popups.h"
#include "PopupsDelegate.h"
#include "bridge/QxGameMsgBox.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

class MainMenu : public engine::Layer,
                 public MainListLayerDelegate,
                 public PopupsDelegate,
                 public engine::TimelineDelegate,
                 public QxGameMsgBoxHandler,
                 public ConfigDataRefreshDelegate {
public:
    static constexpr int kLayerTag = 1;
    enum Tag {
        kTagBackground = 1,
        kTagIcons = 2,
        kTagList = 3,
        kTagSettingsButton = 2,
        kTagCreditSpot = 3,
        kTagHomeButton = 4,
        kTagCameraSpot = 12,
        kTagSky = 100,
        kTagTitle = 101,
        kTagCloud = 200,
        kTagPhoto = 999,
        kTagPhotoFrame = 3,  // in button 1's icon
    };
    static constexpr int kReviewBoxId = 4357;

    // A scene holding a new main menu (tag 1): fresh shows the menu;
    // otherwise it opens straight onto the list of `section` at the
    // remembered offset. Null when the menu cannot be built.
    static engine::RefPtr<engine::Scene> scene(int section, bool fresh);

    MainMenu();
    ~MainMenu() override;
    bool init() override;
    virtual bool initWithIndex(int section, bool fresh);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void keyBackClicked() override;
    // "menu", or "list N" while category N's list is up.
    std::string reportState() const override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void onTouchCancelled(engine::Touch*) override {}

    void onQxGameMsgBoxResult(int msgId, int button) override;

    // --- MainListLayerDelegate
    void backToHome(int from) override;
    int showPopup(int kind, std::string purpose) override;
    void readyThumblist(int from) override;
    void selectThumbList(int section, int page) override;
    bool isShowPopup() override { return popup_ != nullptr; }

    // --- PopupsDelegate
    void closePopup(int kind) override;
    void kidsLockResult(bool success, bool cancelled, std::string purpose) override;
    void showKidsLock(std::string purpose) override;
    void closeKidsLock() override;
    bool isKidsLockOpen() override { return kidsLock_ != nullptr; }

    void completedAnimationSequenceNamed(const char* name) override;
    // The configuration was read again: the list reloads in place.
    void refreshData() override;

    // Where the credit panel stands for a window (frame) size.
    static engine::Vec2 creditPosition(float frameWidth, float frameHeight);
    // The process-wide review-prompt attempts and the exit request start
    // again, as in a new process.
    static void resetForTesting();

    // --- what the screen shows (tests and screenshots look at these)
    MainListLayer* getList() const { return list_.get(); }
    engine::Node* getBackgroundLayer() const { return background_.get(); }
    engine::Node* getIconLayer() const { return icons_.get(); }
    engine::Node* getIcon(int category) const;
    engine::Sprite* getCategoryPicture(int category) const;
    engine::Sprite* getZoomPicture() const { return zoomPicture_.get(); }
    engine::Node* getZoomEffect() const { return zoomEffect_.get(); }
    engine::Node* getHintBubble() const { return hint_.get(); }
    engine::Sprite* getCameraIcon() const { return cameraIcon_.get(); }
    engine::Node* getCreditPanel() const { return credit_.get(); }
    engine::Node* getCreditClosing() const { return creditClosing_.get(); }
    Popups* getPopup() const { return popup_.get(); }
    Popups* getKidsLock() const { return kidsLock_.get(); }
    engine::MenuItem* getSettingsButton() const { return settingsButton_.get(); }
    engine::MenuItem* getCreditSpot() const { return creditSpot_.get(); }
    bool isInList() const { return inList_; }
    float getIconScale() const { return static_cast<float>(k_); }

protected:
    void locateSprite(const std::string& name, float x, float y, int tag, int parentTag);
    void checkCustomButton();
    void animateBGObject(float dt);
    void animateButtons();
    void makeCameraSeq();
    void showCameraAni();
    void delayCameraVoice();
    void hideCameraAni();
    void completeCameraFrameLoad();
    void setCameraFrameData();
    void selectMenu(int category);
    void selectMoveFinished();
    void delayedAnimation();
    void hideLayers();
    void backMoveFinished();
    void readyForNextScene();
    void moveToNextScene();
    void showCredit();
    void removeCredit(bool atOnce);
    void showNoAvailableCameraPopup();
    void showReviewDlg();
    void jumpToReview();
    void onClickHome();
    void uiHandler(engine::Ref* sender);

private:
    Popups* openPopup(int kind, float dimming);
    void openCameraFromSpot();
    // Replaces the menu with the camera scene; stays when it cannot be built.
    void openCameraScene(int mode, int section, int page);
    void undoZoom();
    void layersTo(float backgroundY, float iconY, bool thenBackMoveFinished);
    bool cameraEnabled() const;
    engine::Texture2D* hintTexture() const;

    std::string photoPath_;
    std::vector<engine::RefPtr<engine::Node>> iconNodes_;
    std::string framePath_;
    int section_ = 0, page_ = 0;
    engine::RefPtr<Popups> kidsLock_;
    engine::RefPtr<Popups> popup_;
    engine::RefPtr<engine::Layer> background_;
    engine::RefPtr<engine::Layer> icons_;
    engine::RefPtr<MainListLayer> list_;
    engine::Vec2 savedIconPosition_;
    engine::RefPtr<engine::Sprite> zoomPicture_;
    int zoomCategory_ = 0;
    engine::RefPtr<engine::MenuItemSprite> settingsButton_, homeButton_, creditSpot_;
    engine::RefPtr<engine::Node> zoomEffect_;
    engine::RefPtr<engine::Node> hint_;
    bool hintClosing_ = false;
    bool inList_ = false;
    bool fresh_ = true;
    bool thumbsReady_ = false;
    bool cameraPending_ = false;
    engine::RefPtr<engine::Sprite> cameraIcon_;
    float winW_ = 0, winH_ = 0;
    double s_ = 1.0, k_ = 1.0;
    engine::RefPtr<engine::Node> credit_, creditClosing_;
    // No earlier press yet: even a host clock that fails (and answers 0)
    // needs two presses to end the app.
    double lastBackTime_ = -std::numeric_limits<double>::infinity();
};
