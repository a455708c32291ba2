// The colouring scene: the layer on which a child colours one page. It holds
// the canvas (paper, paint texture, line art, sticker texture), turns touches
// into queued drawing operations and drains the queue into the render
// textures once a frame. Split by concern:
//   DrawScene.cpp        creation, lifecycle, the test seam
//   DrawSceneCanvas.cpp  touches, queue, drain, sparkle and sounds
//   DrawScenePage.cpp    page files, colour data, canvas and screen layout
//   DrawSceneTools.cpp   tool bar, palette strip choices, collapsing bars
//   DrawSceneUndo.cpp    undo button, resume and saving on screen (the
//                        states and files are UndoStore's)
//   DrawSceneDone.cpp    the forwards to DoneSequence (the top buttons,
//                        the celebration, sharing, leaving, the back key)
//                        and the save when the app goes to the background
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "CanvasLayout.h"
#include "DoneSequence.h"
#include "DrawTabTwoDelegate.h"
#include "bridge/CameraProxy.h"
#include "PageFiles.h"
#include "PendingDrawInfo.h"
#include "StrokeEngine.h"
#include "ToolBars.h"
#include "UndoStore.h"
#include "engine/base/Color.h"
#include "engine/platform/PermissionService.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class DrawTabTwo;
class Popups;
namespace engine {
class Menu;
}

class DrawScene : public engine::Layer,
                  public DrawTabTwoDelegate,
                  public CameraProxyHandler,
                  public engine::PermissionDelegate {
public:
    static constexpr int kLayerTag = 1;
    // Children of the UI layer: the top menu and the wiper's track and knob.
    static constexpr int kTopMenuTag = 5;
    static constexpr int kTrackTag = 104;
    static constexpr int kKnobTag = 105;
    // The top menu's buttons.
    static constexpr int kListButtonTag = 1;
    static constexpr int kUndoButtonTag = 2;
    static constexpr int kDoneButtonTag = 3;

    // A scene holding the colouring layer (tag 1) for the page, or null when
    // the layer fails to initialise.
    static engine::RefPtr<engine::Scene> scene(int category, int page, std::string photoPath);

    DrawScene();
    ~DrawScene() override;

    bool init() override;
    virtual bool initWithIndex(int category, int page);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;

    // --- page assets
    void setColorData(int which);
    void initDrawAsset();
    engine::RefPtr<engine::Sprite> locateSprite(const std::string& name, int x, int y, int tag,
                                                engine::Node* parent);
    void loadImageToRenderTexture(const std::string& path, engine::RenderTexture* texture);

    // --- strokes
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    // Its touches change the screen through the stroke engine and node
    // setters only.
    bool marksItsOwnChanges() const override { return true; }
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onUpdatePendingDraws(float dt);
    void effectAtPoints(const engine::Vec2& canvasPoint);
    void effectLineEraser(float previous, float next, char axis);
    engine::Color4F getRandomColor();
    void playDrawingSound();

    // --- undo and saving (DrawSceneUndo.cpp; the states are the undo store's)
    // Starts saving the canvas as state 0 (initial) or as the next state.
    void saveUndoTexture(bool initial);
    // Picks up finished undo writes now (the frame does it too).
    void onCheckSaveAsync(float dt);
    void onUndoButton();
    // The loading layer in the modal-popup slot (replacing what was there),
    // and its removal.
    Popups* showLoadingPopup(float dim);
    void hideLoadingPopup();
    // The pair of an undo step, or of the resume, is on the canvas (loaded)
    // or could not be read.
    void loadUndoImage(bool loaded);
    void loadFinalImage(bool loaded);
    // Writes the "last" pair and the list thumbnail; false when any failed.
    bool saveListThumb();
    // Leaving the page: saves it when this visit changed it.
    void saveOnLeave();
    UndoStore& undoStore() { return undo_; }
    // The paint mode, the queue and the page's textures, as the touches left them.
    StrokeEngine& strokes() { return strokes_; }
    engine::Node* getAnimatedDoneButton() const { return animatedDoneButton_.get(); }
    engine::Node* getStaticDoneButton() const;
    // The finished picture into the photo album: written at scale 1, then
    // registered once the host grants storage (the answer comes in a later
    // frame; a scene destroyed before it hears nothing).
    static constexpr int kAlbumPermissionRequestCode = 4661;
    // Returns the picture drawn (null when the canvas could not be drawn).
    engine::RefPtr<engine::RenderTexture> saveToPhotoAlbum();
    void onRequestPermissionResult(const engine::PermissionRequest& request, bool granted,
                                   bool permanently) override;
    void onCameraProxyState(int) override {}
    void onCameraProxyCaptureComplete(const char*, bool, const char*) override {}
    void onCameraProxyRegisterPhotoAlbumComplete(const char* path, int result) override;
    bool isSavedToAlbum() const { return savedToAlbum_; }
    // The app goes to the background: a changed page is saved as leaving
    // saves it, its files written by the undo store's worker.
    void onComeToBackground();

    // --- finishing and leaving (DrawSceneDone.cpp; DoneSequence does it)
    void topUIHandler(engine::Ref* sender);
    void doneDelay();
    void initDoneAni();
    void showDoneAni();
    void delayDoneSound();
    void delayShareAni();
    void doneUiHandler(engine::Ref* sender);
    void onClickDoneUI_HomeSceneBtn();
    void onClickDoneUI_DrawSceneBtn();
    void onClickDoneUI_ShareBtn();
    void openSharePopup();
    void openSharePopupForXiaomi();
    void shareUIHandler(engine::Ref* sender);
    void processShare();
    void onShareImageResult(int result);
    void completedAnimationSequenceNamed(const char* name);
    void exitDelay();
    void readyToExit();
    void showKidsLock(std::string purpose);
    void kidsLockResult(bool success, bool cancelled, std::string purpose);
    void closeKidsLock();
    bool isKidsLockOpen();
    void closePopup(int code);
    DoneSequence& doneSequence() { return done_; }

    // --- tools (DrawSceneTools.cpp)
    void tab1Handler(engine::Ref* sender);
    void setTab2List(int listType);
    void setDrawMode(int listType) { setTab2List(listType); }
    void tabShowHide(bool byTouch) override;
    void selectThumb(int tool, int item) override;
    void extendTimer() override;
    void setDragSticker(int item) override;
    void setDragStickerStart(int item) override;
    int getSelectIndex(int toolIndex) override;
    bool isShowDoneAni() override;
    bool followsStripTouches() override;
    void startTabTimer();
    void stopTabTimer();
    void doTabTimer(float dt);
    DrawTabTwo* getTabTwo() const { return bars_.strip(); }
    engine::Menu* getToolMenu() const { return bars_.menu(); }
    bool isCollapseArmed() const { return bars_.isArmed(); }
    // False while collapsed; always true on exact 3:2 screens.
    bool isTabExpanded() const;
    static bool isExactThreeByTwo(float width, float height);

    // --- state the palette strip and the popups set
    // The list the palette strip shows (the crayon list before it exists).
    int getListType() const;
    // The sticker being dragged out of the strip (hidden until moved).
    void setDraggedSticker(engine::Sprite* sticker) { strokes_.setDraggedSticker(sticker, dragNode_.get()); }
    void setModalPopup(engine::Node* popup) { modalPopup_ = popup; }
    engine::Node* getModalPopup() const { return modalPopup_.get(); }
    void setCelebrationLayer(engine::Node* layer) { celebrationLayer_ = layer; }

    // --- read access
    int getCategory() const { return category_; }
    int getPageIndex() const { return pageIndex_; }
    const std::string& getColorImagePath() const { return colorImagePath_; }
    const std::vector<engine::Color3B>& getPalette() const { return palette_; }
    const std::vector<engine::Color3B>& getParticleColors() const { return particleColors_; }
    void setParticleColors(std::vector<engine::Color3B> colors) { particleColors_ = std::move(colors); }
    const engine::Rect& getPhotoRect() const { return photoRect_; }
    const CanvasLayout& getLayout() const { return layout_; }
    engine::Size getPageSize() const;
    engine::Node* getCanvas() const { return canvas_.get(); }
    engine::Node* getEffectNode() const { return effectNode_.get(); }
    engine::Node* getDragNode() const { return dragNode_.get(); }
    engine::LayerColor* getUILayer() const { return uiLayer_.get(); }
    // The list, undo and done buttons.
    engine::Menu* getTopMenu() const;
    engine::Layer* getToolBarLayer() const { return bars_.toolBarLayer(); }
    engine::Layer* getStripLayer() const { return bars_.stripLayer(); }
    engine::RenderTexture* getPaintTexture() const { return strokes_.paintTexture(); }
    engine::RenderTexture* getStickerTexture() const { return strokes_.stickerTexture(); }
    engine::Sprite* getLineArt() const { return lineArt_.get(); }
    engine::Sprite* getPaper() const { return paper_.get(); }
    engine::Sprite* getPhotoSprite() const { return photoSprite_.get(); }
    engine::Sprite* getKnob() const { return knob_; }
    engine::ParticleSystem* getParticleSystem() const { return particleSystem_; }
    engine::Node* getParticleEffect() const { return particleEffect_.get(); }

private:
    static constexpr const char* kLogTag = "DrawScene";

    // DrawScenePage.cpp
    void buildPhotoSprite();
    void buildScreenChrome();
    void buildCanvas(const PagePictures& pictures);
    void buildParticleEffect();
    void selectColorImageAsMagic();
    engine::RefPtr<engine::Node> topButton(const std::string& normal, const std::string& pressed,
                                           const engine::Vec2& pressedOffset, const engine::Vec2& anchor,
                                           const engine::Vec2& position, int tag);

    // DrawSceneTools.cpp
    void buildToolBars();
    void detachStrip();
    engine::RefPtr<engine::Sprite> tiledSource(const std::string& tileFile);
    // DrawSceneUndo.cpp
    // Resumes from the "last" pair when both exist; false for a fresh page.
    bool resumeFromLast();
    void startFreshPage();
    void showSavedDoneButton(bool saved);

    // DrawSceneCanvas.cpp
    void wipeMove(engine::Touch* touch);

    int category_ = 0;
    int pageIndex_ = 0;
    std::string photoPath_;
    std::string colorImagePath_;
    std::vector<engine::Color3B> palette_;
    std::vector<engine::Color3B> particleColors_;
    engine::Rect photoRect_;
    CanvasLayout layout_;

    // Canvas and chrome (the scene graph owns them; kept for quick access).
    engine::RefPtr<engine::LayerColor> uiLayer_;
    engine::RefPtr<engine::Node> canvas_;
    engine::RefPtr<engine::Node> effectNode_;
    engine::RefPtr<engine::Node> dragNode_;
    engine::RefPtr<engine::Sprite> lineArt_;
    engine::RefPtr<engine::Sprite> paper_;
    engine::RefPtr<engine::Sprite> photoSprite_;
    // The photo and masked paper live on render textures of their own.
    engine::RefPtr<engine::RenderTexture> photoTexture_;
    engine::RefPtr<engine::RenderTexture> paperTexture_;
    engine::RefPtr<engine::Node> particleEffect_;
    engine::ParticleSystem* particleSystem_ = nullptr;  // child of particleEffect_
    engine::Sprite* knob_ = nullptr;                    // child of the UI layer
    engine::RefPtr<engine::Node> animatedDoneButton_;

    // The sparkle's two pictures, outside the scene graph.
    engine::RefPtr<engine::Sprite> particleImageSprite_;
    engine::RefPtr<engine::Sprite> glitterSparkSprite_;

    // The tool bar, the strip and their collapsing.
    ToolBars bars_;

    // The queue, the paint mode and the page's render textures.
    StrokeEngine strokes_;
    engine::RefPtr<engine::Node> modalPopup_;
    engine::RefPtr<engine::Node> celebrationLayer_;

    // Undo states and saved pictures; the album flag of the finish.
    UndoStore undo_;
    bool savedToAlbum_ = false;
    engine::PermissionRequestHandle albumPermission_;

    // Last: it is taken down first and still reaches the members above.
    DoneSequence done_{*this};
};
