// The colouring scene's side of undo and saving: the undo store keeps the
// states and writes the files; the scene keeps the screen in step (the done
// buttons, the loading popup while a pair loads, the tools after a resume)
// and registers the album copy with the host.
#include "DrawScene.h"

#include "Popups.h"
#include "bridge/CameraProxy.h"
#include "bridge/HostClientProxy.h"
#include "extension/LumoLocalizedString.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"

namespace {
constexpr const char* kTag = "DrawSceneUndo";
constexpr int kPopupZ = 1000;
constexpr const char* kAlbum = "Tintwick";
}  // namespace

// --- undo states -------------------------------------------------------------

engine::Menu* DrawScene::getTopMenu() const {
    return uiLayer_ ? dynamic_cast<engine::Menu*>(uiLayer_->getChildByTag(DrawScene::kTopMenuTag)) : nullptr;
}

engine::Node* DrawScene::getStaticDoneButton() const {
    engine::Node* menu = uiLayer_ ? uiLayer_->getChildByTag(DrawScene::kTopMenuTag) : nullptr;
    return menu ? menu->getChildByTag(DrawScene::kDoneButtonTag) : nullptr;
}

void DrawScene::showSavedDoneButton(bool saved) {
    if (engine::Node* done = getStaticDoneButton()) done->setOpacity(saved ? 0 : 255);
    if (animatedDoneButton_) animatedDoneButton_->setVisible(saved);
}

void DrawScene::saveUndoTexture(bool initial) {
    if (undo_.saveUndoTexture(initial)) showSavedDoneButton(!initial);
}

void DrawScene::onCheckSaveAsync(float) { undo_.onCheckSaveAsync(); }

// --- the undo button and the loading popup -----------------------------------

Popups* DrawScene::showLoadingPopup(float dim) {
    hideLoadingPopup();
    auto popup = Popups::create();
    if (!popup || !popup->initWithIndex(Popups::kLoading, dim)) return nullptr;
    addChild(popup.get(), kPopupZ);
    setModalPopup(popup.get());
    return popup.get();
}

void DrawScene::hideLoadingPopup() {
    if (!modalPopup_) return;
    if (auto* popup = dynamic_cast<Popups*>(modalPopup_.get())) popup->setDelegate(nullptr);
    modalPopup_->removeFromParent();
    setModalPopup(nullptr);
}

void DrawScene::onUndoButton() {
    // The store holds the scene's textures, so its callbacks never outlive it.
    const UndoStore::Undo step = undo_.stepBack([this](bool loaded) { loadUndoImage(loaded); });
    if (step == UndoStore::Undo::None) return;
    if (undo_.index() == 0) showSavedDoneButton(false);
    // A state kept in memory is on the canvas already; one from disk keeps
    // the canvas from touches until it arrives.
    if (step == UndoStore::Undo::Loading) showLoadingPopup(0.f);
}

void DrawScene::loadUndoImage(bool loaded) {
    // When the pair did not load the canvas keeps what it shows; the child
    // can go on colouring.
    if (!loaded) engine::logDebug(kTag, "undo state %d could not be loaded", undo_.index());
    hideLoadingPopup();
}

// --- resume and the saved page -----------------------------------------------

bool DrawScene::resumeFromLast() {
    // The page is built: the store learns where its pictures are.
    undo_.setPage(category_, pageIndex_);
    undo_.setCanvas(getPaintTexture(), getStickerTexture());
    if (!undo_.resume([this](bool loaded) { loadFinalImage(loaded); })) return false;
    showLoadingPopup(0.3f);
    return true;
}

void DrawScene::loadFinalImage(bool loaded) {
    hideLoadingPopup();
    if (!loaded) {
        // A damaged saved page opens blank rather than half restored.
        engine::logDebug(kTag, "saved page %d:%d could not be loaded; it opens blank", category_, pageIndex_);
        if (getPaintTexture()) getPaintTexture()->clear(0, 0, 0, 0);
        if (getStickerTexture()) getStickerTexture()->clear(0, 0, 0, 0);
        startFreshPage();
        return;
    }
    saveUndoTexture(true);
    startTabTimer();
    strokes_.setPaintMode(PAINT_CRAYON);
    setTab2List(1);
}

bool DrawScene::saveListThumb() { return undo_.saveListThumb(canvas_.get()); }

void DrawScene::saveOnLeave() {
    if (undo_.index() != 0) saveListThumb();
}

// --- the photo album ---------------------------------------------------------

engine::RefPtr<engine::RenderTexture> DrawScene::saveToPhotoAlbum() {
    engine::RefPtr<engine::RenderTexture> picture = undo_.saveAlbumCopy(canvas_.get(), getPageSize());
    // Nothing written, nothing to register.
    if (!picture || undo_.albumFilePath().empty()) return picture;
    engine::PermissionRequest storage;
    storage.requestCode = kAlbumPermissionRequestCode;
    storage.kind = engine::kPermissionStorage;
    storage.permission = "android.permission.WRITE_EXTERNAL_STORAGE";
    albumPermission_ = engine::PermissionService::getInstance()->requestPermission(storage, this);
    return picture;
}

void DrawScene::onRequestPermissionResult(const engine::PermissionRequest&, bool granted, bool) {
    if (!granted || undo_.albumFilePath().empty()) return;
    CameraProxy::sharedInstance()->registerToPhotoAlbum(undo_.albumFilePath().c_str(), kAlbum);
    const char* text = LumoLocalizedString::sharedInstance()->getString("photo_saved_success_msg");
    HostClientProxy::sharedInstance()->sendMessageToHost("toast", text ? text : "");
    savedToAlbum_ = true;
}

void DrawScene::onCameraProxyRegisterPhotoAlbumComplete(const char* path, int) {
    if (path && *path) undo_.setAlbumFilePath(path);
}
