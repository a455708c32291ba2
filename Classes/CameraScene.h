// The camera scene: the host's live preview inside a picture frame, coloured
// bands above and below it, and three buttons (capture, close, switch).
// Mode 0 (the menu's camera spot) turns the photo into the picture of the
// menu's first category button ("customButton.jpg"); mode 1 (a photo-frame
// page) puts the photo into the frame's window and opens the colouring
// scene with it. The host draws the preview itself in the rectangle this
// scene hands over; the scene asks for the camera permission once its
// enter transition is over.
#pragma once

#include <string>
#include <vector>

#include "CameraFrames.h"
#include "bridge/CameraProxy.h"
#include "bridge/QxGameMsgBox.h"
#include "engine/input/BackKeyHandler.h"
#include "engine/platform/PermissionService.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

class CameraScene : public engine::Scene,
                    public CameraProxyHandler,
                    public engine::BackKeyHandler,
                    public QxGameMsgBoxHandler,
                    public engine::PermissionDelegate {
public:
    enum Mode { kModeCameraButton = 0, kModePhotoPage = 1 };
    enum Tag { kTagFrame = 1, kTagCapture = 1, kTagClose = 2, kTagSwitch = 3 };
    static constexpr int kPermissionRequestCode = 4660;
    static constexpr int kDeniedBoxId = 2;
    static constexpr int kCameraDeniedState = 6;
    // The menu button's photo and the window it fills in mode 0.
    static constexpr int kButtonPhotoWidth = 708;
    static constexpr int kButtonPhotoHeight = 822;
    static constexpr float kCaptureDelay = 1.4f;

    // Null when the scene cannot be built. Loads the frame table on first
    // use (a table that failed to load is read again next time).
    static engine::RefPtr<CameraScene> create(int mode, int section, int page, std::string framePath,
                                              std::string photoPath);

    CameraScene();
    ~CameraScene() override;
    virtual bool initWith(int mode, int section, int page, std::string framePath, std::string photoPath);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- the host's answers
    void onCameraProxyState(int state) override;
    void onCameraProxyCaptureComplete(const char* first, bool success, const char* imagePath) override;
    void onCameraProxyRegisterPhotoAlbumComplete(const char*, int) override {}
    void keyBackClicked() override;
    void onQxGameMsgBoxResult(int msgId, int button) override;
    void onRequestPermissionResult(const engine::PermissionRequest& request, bool granted,
                                   bool permanently) override;

    // The process-wide frame table, one entry per photo-frame page.
    static std::vector<engine::Vec2> s_cameraFramePositions;
    static std::vector<engine::Size> s_cameraFrameSizes;
    static void resetFramesForTesting();

    // --- what the screen shows (tests look at these)
    int getMode() const { return mode_; }
    engine::Layer* getLayer() const { return layer_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    engine::MenuItemSprite* getCaptureButton() const { return captureButton_.get(); }
    const CameraFrames::Window& getWindow() const { return window_; }
    const CameraFrames::Layout& getFrameLayout() const { return layout_; }
    bool isCameraStarted() const { return cameraStarted_; }

protected:
    static void initStaticCameraFrames();
    void cameraUiHandler(engine::Ref* sender);
    void captureCamera();
    void doCaptureCamera();
    void goBackHome();

private:
    void build();
    void showDeniedBox();
    // The capture produced nothing usable: the screen takes touches again.
    void captureFailed(const char* why);
    bool saveButtonPhoto(engine::Sprite* photo);
    void placePhotoInFrame(engine::Sprite* photo);
    void setInteractive(bool on);

    int mode_ = 0;
    int section_ = 0;
    int page_ = 0;
    std::string framePath_;
    std::string photoPath_;
    bool cameraStarted_ = false;
    bool leaving_ = false;
    CameraFrames::Window window_;
    CameraFrames::Layout layout_;
    engine::RefPtr<engine::Layer> layer_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::MenuItemSprite> captureButton_;
    engine::PermissionRequestHandle permission_;
};
