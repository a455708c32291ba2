// The colouring scene's memory of the picture: an undo state after every
// stroke (encoded and written on worker threads), the undo button, the
// resume of a page from its "last" pair, and the saved page with its list
// thumbnail (written on the GL thread when leaving).
#include <thread>

#include "DrawScene.h"
#include "FileUtil.h"
#include "Popups.h"
#include "bridge/CameraProxy.h"
#include "bridge/HostClientProxy.h"
#include "extension/LumoLocalizedString.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kTag = "DrawSceneUndo";
constexpr int kPopupZ = 1000;
constexpr float kThumbScale = 0.4375f;
constexpr int kThumbWidth = 337;
constexpr int kThumbHeight = 448;
constexpr const char* kAlbum = "Tintwick";

// Copies a decoded texture over the render texture's pixels. Both hold
// premultiplied colour, so the copy is exact.
void copyTexture(engine::Texture2D* texture, engine::RenderTexture* target) {
    if (!texture || !target) return;
    auto sprite = Sprite::createWithTexture(texture);
    if (!sprite) return;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(0, 0);
    sprite->setBlendFunc(engine::BlendFunc::DISABLE);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
}
// Draws the canvas node at the given scale from its bottom-left corner into
// a new render texture, then puts the node back.
RefPtr<engine::RenderTexture> renderCanvas(engine::Node* canvas, int width, int height, float scale) {
    auto target = engine::RenderTexture::create(width, height);
    if (!target || !canvas) return nullptr;
    const float scaleX = canvas->getScaleX(), scaleY = canvas->getScaleY();
    const Vec2 anchor = canvas->getAnchorPoint(), position = canvas->getPosition();
    canvas->setScale(scale);
    canvas->setAnchorPoint(Vec2(0, 0));
    canvas->setPosition(0, 0);
    target->beginWithClear(0, 0, 0, 0);
    canvas->visit();
    target->end();
    canvas->setScaleX(scaleX);
    canvas->setScaleY(scaleY);
    canvas->setAnchorPoint(anchor);
    canvas->setPosition(position);
    return target;
}
}  // namespace

// --- undo states -------------------------------------------------------------

engine::Node* DrawScene::getStaticDoneButton() const {
    engine::Node* menu = uiLayer_ ? uiLayer_->getChildByTag(DrawScene::kTopMenuTag) : nullptr;
    return menu ? menu->getChildByTag(DrawScene::kDoneButtonTag) : nullptr;
}

void DrawScene::showSavedDoneButton(bool saved) {
    if (engine::Node* done = getStaticDoneButton()) done->setOpacity(saved ? 0 : 255);
    if (animatedDoneButton_) animatedDoneButton_->setVisible(saved);
}

void DrawScene::saveUndoTexture(bool initial) {
    // A stroke ending while a state is still being written becomes part of
    // the next state.
    if (!initial && !saverIdle_) return;
    saverIdle_ = false;
    if (!initial) ++undoIndex_;
    showSavedDoneButton(!initial);
    saveIndex_ = undoIndex_;
    if (!startWrite(FileUtil::undoPaintName(saveIndex_), getPaintTexture(),
                    FileSaveInfo::callbackOf(&DrawScene::writeUndoSticker))) {
        // Nothing to save this time; later strokes must still save.
        saverIdle_ = true;
    }
}

bool DrawScene::startWrite(const std::string& name, engine::RenderTexture* texture, FileSaveInfo::Callback callback) {
    // The read-back is the GL thread's whole share; encoding is the worker's.
    std::unique_ptr<engine::Image> image = texture ? texture->newImage() : nullptr;
    if (!image) {
        engine::logDebug(kTag, "no image for %s; this state is not saved", name.c_str());
        return false;
    }
    auto* record = new FileSaveInfo(FileUtil::writablePath(name), std::move(image), this, callback, saveSlot_);
    if (!record->start()) {
        record->release();
        return false;
    }
    if (!checkScheduled_) {
        schedule(&DrawScene::onCheckSaveAsync, 0.f);
        checkScheduled_ = true;
    }
    return true;
}

void DrawScene::onCheckSaveAsync(float) {
    FileSaveInfo* record = saveSlot_->done.exchange(nullptr, std::memory_order_acquire);
    if (!record) return;
    unschedule(&DrawScene::onCheckSaveAsync);
    checkScheduled_ = false;
    record->finish();
}

void DrawScene::writeUndoSticker(engine::Ref* record) {
    record->release();
    if (!startWrite(FileUtil::undoStickerName(saveIndex_), getStickerTexture(),
                    FileSaveInfo::callbackOf(&DrawScene::writeAllFinished))) {
        saverIdle_ = true;
    }
}

void DrawScene::writeAllFinished(engine::Ref* record) {
    record->release();
    saverIdle_ = true;
}

void DrawScene::finishPendingSaves() {
    // The worker holds a reference to this scene through its record, so the
    // chain is ended here rather than left to a scene that no longer polls.
    while (!saverIdle_) {
        FileSaveInfo* record = saveSlot_->done.exchange(nullptr, std::memory_order_acquire);
        if (!record) {
            std::this_thread::yield();
            continue;
        }
        unschedule(&DrawScene::onCheckSaveAsync);
        checkScheduled_ = false;
        record->finish();
    }
}

// --- the undo button and the loading popup -----------------------------------

void DrawScene::showLoadingPopup(float dim) {
    hideLoadingPopup();
    auto popup = Popups::create();
    if (!popup || !popup->initWithIndex(Popups::kLoading, dim)) return;
    addChild(popup.get(), kPopupZ);
    setModalPopup(popup.get());
}

void DrawScene::hideLoadingPopup() {
    if (!modalPopup_) return;
    if (auto* popup = dynamic_cast<Popups*>(modalPopup_.get())) popup->setDelegate(nullptr);
    modalPopup_->removeFromParent();
    setModalPopup(nullptr);
}

void DrawScene::onUndoButton() {
    if (undoIndex_ == 0) return;
    --undoIndex_;
    if (undoIndex_ == 0) showSavedDoneButton(false);
    showLoadingPopup(0.f);
    loadCounter_ = 0;
    loaded_[0] = loaded_[1] = nullptr;
    const std::string names[2] = {FileUtil::undoPaintName(undoIndex_), FileUtil::undoStickerName(undoIndex_)};
    RefPtr<DrawScene> self(this);
    for (int which = 0; which < 2; ++which) {
        engine::TextureCache::getInstance()->addImageAsync(
            FileUtil::writablePath(names[which]),
            [self, which](engine::Texture2D* texture) { self->loadUndoImage(which, texture); });
    }
}

void DrawScene::loadUndoImage(int which, engine::Texture2D* texture) {
    loaded_[which] = texture;
    if (++loadCounter_ < 2) return;
    if (loaded_[0] && loaded_[1]) {
        copyTexture(loaded_[0].get(), getPaintTexture());
        copyTexture(loaded_[1].get(), getStickerTexture());
    } else {
        // The canvas keeps what it shows; the child can go on colouring.
        engine::logDebug(kTag, "undo state %d could not be loaded", undoIndex_);
    }
    hideLoadingPopup();
    for (auto& t : loaded_) {
        if (t) engine::TextureCache::getInstance()->removeTexture(t.get());
        t = nullptr;
    }
}

// --- resume and the saved page -----------------------------------------------

bool DrawScene::resumeFromLast() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string d = FileUtil::writablePath(FileUtil::lastPaintName(category_, pageIndex_));
    const std::string s = FileUtil::writablePath(FileUtil::lastStickerName(category_, pageIndex_));
    if (!files->isFileExist(d) || !files->isFileExist(s)) return false;
    resumeCounter_ = 0;
    loaded_[0] = loaded_[1] = nullptr;
    showLoadingPopup(0.3f);
    RefPtr<DrawScene> self(this);
    engine::TextureCache::getInstance()->addImageAsync(
        d, [self](engine::Texture2D* texture) { self->loadFinalImage(0, texture); });
    engine::TextureCache::getInstance()->addImageAsync(
        s, [self](engine::Texture2D* texture) { self->loadFinalImage(1, texture); });
    return true;
}

void DrawScene::loadFinalImage(int which, engine::Texture2D* texture) {
    loaded_[which] = texture;
    if (++resumeCounter_ < 2) return;
    hideLoadingPopup();
    const bool ok = loaded_[0] && loaded_[1];
    if (ok) {
        copyTexture(loaded_[0].get(), getPaintTexture());
        copyTexture(loaded_[1].get(), getStickerTexture());
    }
    for (auto& t : loaded_) {
        if (t) engine::TextureCache::getInstance()->removeTexture(t.get());
        t = nullptr;
    }
    if (!ok) {
        // A damaged saved page opens blank rather than half restored.
        engine::logDebug(kTag, "saved page %d:%d could not be loaded; it opens blank", category_, pageIndex_);
        if (getPaintTexture()) getPaintTexture()->clear(0, 0, 0, 0);
        if (getStickerTexture()) getStickerTexture()->clear(0, 0, 0, 0);
        startFreshPage();
        return;
    }
    saveUndoTexture(true);
    startTabTimer();
    setPaintMode(PAINT_CRAYON);
    setTab2List(1);
}

bool DrawScene::saveListThumb() {
    if (!getPaintTexture() || !getStickerTexture() || !canvas_) return false;
    bool ok = getPaintTexture()->saveToFile(FileUtil::writablePath(FileUtil::lastPaintName(category_, pageIndex_)));
    ok = getStickerTexture()->saveToFile(FileUtil::writablePath(FileUtil::lastStickerName(category_, pageIndex_))) && ok;

    const std::string thumb = FileUtil::writablePath(FileUtil::thumbName(category_, pageIndex_));
    engine::TextureCache::getInstance()->removeTextureForKey(thumb);
    auto target = renderCanvas(canvas_.get(), kThumbWidth, kThumbHeight, kThumbScale);
    if (!target) return false;
    ok = target->saveToFile(thumb) && ok;
    if (!ok) engine::logDebug(kTag, "page %d:%d was not saved completely", category_, pageIndex_);
    return ok;
}

void DrawScene::saveOnLeave() {
    if (undoIndex_ != 0) saveListThumb();
}

// --- the photo album ---------------------------------------------------------


bool DrawScene::saveToPhotoAlbum() {
    const engine::Size page = getPageSize();
    auto target = renderCanvas(canvas_.get(), static_cast<int>(page.width), static_cast<int>(page.height), 1.f);
    const std::string path = FileUtil::writablePath(FileUtil::albumName());
    if (!target || !target->saveToFile(path)) {
        engine::logDebug(kTag, "the album copy could not be written");
        return false;
    }
    albumFilePath_ = path;
    // The engine has no storage-permission service yet; the desktop host
    // grants storage, so the answer is given here at once.
    onRequestPermissionResult(true);
    return true;
}

void DrawScene::onRequestPermissionResult(bool granted) {
    if (!granted || albumFilePath_.empty()) return;
    CameraProxy::sharedInstance()->registerToPhotoAlbum(albumFilePath_.c_str(), kAlbum);
    const char* text = LumoLocalizedString::sharedInstance()->getString("photo_saved_success_msg");
    HostClientProxy::sharedInstance()->sendMessageToHost("toast", text ? text : "");
    savedToAlbum_ = true;
}

void DrawScene::onCameraProxyRegisterPhotoAlbumComplete(const char* path, int) {
    if (path && *path) albumFilePath_ = path;
}
