// The undo store: the chain that writes one state's pair, the one load path
// of undo and resume, and the pictures written when a page is left or
// finished.
#include "UndoStore.h"

#include <utility>
#include <vector>

#include "FileSaveInfo.h"
#include "FileUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
constexpr const char* kTag = "UndoStore";
constexpr float kThumbScale = 0.4375f;
// Leaving waits at most this long for the state in flight; a state is two
// files of a page's size, written in well under a second.
constexpr std::chrono::seconds kLeaveWait{10};

// Copies a decoded texture over the render texture's pixels. Both hold
// premultiplied colour, so the copy is exact.
void copyTexture(engine::Texture2D* texture, engine::RenderTexture* target) {
    if (!texture || !target) return;
    auto sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(0, 0);
    sprite->setBlendFunc(engine::BlendFunc::DISABLE);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
}

// Draws the canvas node at the given scale from its bottom-left corner into
// a new render texture, then puts the node back (shown even while the
// celebration hides it).
RefPtr<engine::RenderTexture> renderCanvas(engine::Node* canvas, int width, int height, float scale) {
    auto target = engine::RenderTexture::create(width, height);
    if (!target || !canvas) return nullptr;
    const float scaleX = canvas->getScaleX(), scaleY = canvas->getScaleY();
    const Vec2 anchor = canvas->getAnchorPoint(), position = canvas->getPosition();
    const bool visible = canvas->isVisible();
    canvas->setVisible(true);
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
    canvas->setVisible(visible);
    return target;
}
}  // namespace

// Both halves of one pair as they arrive from the texture cache.
struct UndoStore::PairLoad {
    UndoStore* store = nullptr;
    Loaded done;
    int arrived = 0;
    RefPtr<engine::Texture2D> textures[2];
};

namespace {
constexpr const char* kContextBack = "event_come_to_foreground";
}  // namespace

UndoStore::UndoStore() {
    engine::NotificationCenter::getInstance()->addObserver(this, kContextBack,
                                                          [this](engine::Ref*) { restoreAfterLostContext(); });
}

UndoStore::~UndoStore() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kContextBack);
    // No worker writes for this visit after this, so the clean-up is final.
    writer_.stop();
    FileUtil::deleteUndoFiles();
}

void UndoStore::setPage(int category, int page) {
    category_ = category;
    page_ = page;
}

void UndoStore::setCanvas(engine::RenderTexture* paint, engine::RenderTexture* sticker) {
    paint_ = paint;
    sticker_ = sticker;
}

// --- undo states -------------------------------------------------------------

bool UndoStore::saveUndoTexture(bool initial) {
    if (!initial && !saverIdle_) return false;
    saverIdle_ = false;
    if (!initial) ++undoIndex_;
    saveIndex_ = undoIndex_;
    if (!startStateWrite()) {
        // Nothing to save this time; later strokes must still save.
        saverIdle_ = true;
    }
    return true;
}

UndoStore::Rows UndoStore::readBack(engine::RenderTexture* texture) {
    if (!texture || !texture->getFrameBuffer()) return nullptr;
    Rows rows;
    for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if (it->use_count() == 1) {
            rows = std::move(*it);
            spare_.erase(it);
            break;
        }
    }
    if (!rows) rows = std::make_shared<engine::PixelRows>();
    if (!texture->getFrameBuffer()->readPixels(*rows)) return nullptr;
    return rows;
}

void UndoStore::keepSpare(Rows rows) {
    constexpr size_t kSpares = 2;  // the paint and the sticker texture's
    if (!rows) return;
    spare_.push_back(std::move(rows));
    if (spare_.size() > kSpares) spare_.erase(spare_.begin());
}

bool UndoStore::startStateWrite() {
    // Both read-backs are the GL thread's whole share, taken together so
    // the two files are one moment of the picture; encoding is the worker's.
    Rows paint = readBack(paint_);
    if (!paint) {
        engine::logDebug(kTag, "no image for undo state %d; it is not saved", saveIndex_);
        return false;
    }
    Rows sticker = readBack(sticker_);
    if (!sticker) engine::logDebug(kTag, "no sticker image for undo state %d; only its paint file is saved", saveIndex_);
    std::vector<FileSaveInfo> files{{FileUtil::writablePath(FileUtil::undoPaintName(saveIndex_)), paint}};
    if (sticker) files.push_back({FileUtil::writablePath(FileUtil::undoStickerName(saveIndex_)), sticker});
    keepSpare(std::move(paint));
    keepSpare(std::move(sticker));
    // The paint file first, then the sticker file. A failed write is not
    // reported: the chain goes on, so the next stroke still saves.
    return writer_.post(
        [files] {
            for (const FileSaveInfo& f : files) f.write();
        },
        [this] { writeAllFinished(); });
}

void UndoStore::writeAllFinished() {
    saverIdle_ = true;
    foldOldStates();
}

void UndoStore::foldOldStates() {
    // Only once the newest pair is whole on disk do older ones go, and never
    // the state on the canvas now.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    while (saveIndex_ - oldestIndex_ > kMaxUndoSteps && oldestIndex_ < undoIndex_) {
        for (const std::string& name : {FileUtil::undoPaintName(oldestIndex_), FileUtil::undoStickerName(oldestIndex_)}) {
            const std::string path = FileUtil::writablePath(name);
            if (files->isFileExist(path)) files->removeFile(path);
        }
        ++oldestIndex_;
    }
}

void UndoStore::onCheckSaveAsync() { writer_.drain(); }

void UndoStore::finishPendingSaves() {
    // The state in flight is one job (both files); its completion makes the
    // saver idle.
    while (!saverIdle_) {
        if (!writer_.waitUntilIdle(kLeaveWait)) {
            engine::logDebug(kTag, "undo state %d still being written on leaving", saveIndex_);
            return;
        }
        if (writer_.drain() == 0) return;
    }
}

bool UndoStore::stepBack(Loaded done) {
    if (undoIndex_ <= oldestIndex_) return false;
    --undoIndex_;
    loadPair(FileUtil::writablePath(FileUtil::undoPaintName(undoIndex_)),
             FileUtil::writablePath(FileUtil::undoStickerName(undoIndex_)), std::move(done));
    return true;
}

// --- loading a pair ----------------------------------------------------------

void UndoStore::loadPair(const std::string& paintPath, const std::string& stickerPath, Loaded done) {
    load_ = std::make_shared<PairLoad>();
    load_->store = this;
    load_->done = std::move(done);
    const std::string paths[2] = {paintPath, stickerPath};
    const int wanted = stickerPath.empty() ? 1 : 2;
    // A saved state is the canvas's own size; any other picture under its
    // name is refused before it is decoded.
    engine::ImageBounds bounds;
    if (paint_ && paint_->getTexture()) {
        bounds = engine::ImageBounds::exactly(paint_->getTexture()->pixelsWide(), paint_->getTexture()->pixelsHigh());
    }
    for (int which = 0; which < wanted; ++which) {
        std::weak_ptr<PairLoad> weak = load_;
        engine::TextureCache::getInstance()->addImageAsync(paths[which], bounds, [weak, which, wanted](engine::Texture2D* texture) {
            std::shared_ptr<PairLoad> load = weak.lock();
            if (!load) {
                // Nobody waits for it any more; it must not stay cached.
                if (texture) engine::TextureCache::getInstance()->removeTexture(texture);
                return;
            }
            load->textures[which] = texture;
            if (++load->arrived < wanted) return;
            UndoStore* store = load->store;
            const bool ok = load->textures[0] && (wanted == 1 || load->textures[1]);
            if (ok) {
                copyTexture(load->textures[0].get(), store->paint_);
                if (wanted == 2) copyTexture(load->textures[1].get(), store->sticker_);
                else if (store->sticker_) store->sticker_->clear(0, 0, 0, 0);
            }
            for (auto& t : load->textures) {
                if (t) engine::TextureCache::getInstance()->removeTexture(t.get());
                t = nullptr;
            }
            if (store->load_ == load) store->load_.reset();
            if (load->done) load->done(ok);
        });
    }
}

// --- a lost GL context ------------------------------------------------------

bool UndoStore::restoreAfterLostContext() {
    auto lost = [](engine::RenderTexture* t) { return t && t->getFrameBuffer() && t->getFrameBuffer()->pixelsLost(); };
    if (!lost(paint_) && !lost(sticker_)) return false;
    // The state on the canvas is whole on disk once its write is done; a
    // stroke that ended while the saver was busy is lost with the context.
    finishPendingSaves();
    // A load under way (an undo step, the resume) puts its pair on the canvas
    // when it arrives, and its caller is waiting for it.
    if (load_) return true;
    engine::logDebug(kTag, "the canvas lost its pixels with the GL context; state %d is loaded again", undoIndex_);
    loadPair(FileUtil::writablePath(FileUtil::undoPaintName(undoIndex_)),
             FileUtil::writablePath(FileUtil::undoStickerName(undoIndex_)), nullptr);
    return true;
}

// --- the saved page ----------------------------------------------------------

bool UndoStore::resume(Loaded done) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string d = FileUtil::writablePath(FileUtil::lastPaintName(category_, page_));
    const std::string s = FileUtil::writablePath(FileUtil::lastStickerName(category_, page_));
    if (!files->isFileExist(d)) return false;
    // The paint file is renamed last when a page is saved: one without its
    // sticker file is a page whose stickers never were.
    const bool stickers = files->isFileExist(s);
    if (!stickers) engine::logDebug(kTag, "page %d:%d has no sticker file; it resumes without stickers", category_, page_);
    loadPair(d, stickers ? s : std::string(), std::move(done));
    return true;
}

bool UndoStore::saveListThumb(engine::Node* canvas) {
    if (!paint_ || !sticker_ || !canvas) return false;
    const std::string thumb = FileUtil::writablePath(FileUtil::thumbName(category_, page_));
    auto thumbTarget = renderCanvas(canvas, FileUtil::kThumbWidth, FileUtil::kThumbHeight, kThumbScale);
    // Renamed in this order: the paint file, which makes a page resumable,
    // comes last.
    engine::RenderTexture* sources[3] = {sticker_, thumbTarget.get(), paint_};
    const std::string finals[3] = {FileUtil::writablePath(FileUtil::lastStickerName(category_, page_)), thumb,
                                   FileUtil::writablePath(FileUtil::lastPaintName(category_, page_))};
    std::string staged[3];
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
        // The staged name is one a killed run's sweep removes.
        staged[i] = finals[i] + ".tmp-staged";
        ok = sources[i] && sources[i]->saveToFile(staged[i]);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (int i = 0; i < 3 && ok; ++i) ok = files->renameFile(staged[i], finals[i]);
    for (const std::string& name : staged) {
        if (!name.empty() && files->isFileExist(name)) files->removeFile(name);
    }
    engine::TextureCache::getInstance()->removeTextureForKey(thumb);
    if (!ok) engine::logDebug(kTag, "page %d:%d was not saved completely", category_, page_);
    return ok;
}

bool UndoStore::savePageInBackground(engine::Node* canvas) {
    if (!paint_ || !sticker_ || !canvas) return false;
    auto thumbTarget = renderCanvas(canvas, FileUtil::kThumbWidth, FileUtil::kThumbHeight, kThumbScale);
    const std::string thumb = FileUtil::writablePath(FileUtil::thumbName(category_, page_));
    std::vector<FileSaveInfo> files;
    const std::pair<std::string, engine::RenderTexture*> sources[] = {
        {FileUtil::writablePath(FileUtil::lastPaintName(category_, page_)), paint_},
        {FileUtil::writablePath(FileUtil::lastStickerName(category_, page_)), sticker_},
        {thumb, thumbTarget.get()},
    };
    for (const auto& [path, texture] : sources) {
        auto rows = std::make_shared<engine::PixelRows>();
        if (!texture || !texture->getFrameBuffer() || !texture->getFrameBuffer()->readPixels(*rows)) {
            engine::logDebug(kTag, "page %d:%d: no image for %s; the page is not saved", category_, page_, path.c_str());
            return false;
        }
        files.push_back(FileSaveInfo{path, std::move(rows)});
    }
    const int category = category_, page = page_;
    return writer_.post(
        [files, category, page] {
            bool ok = true;
            for (const FileSaveInfo& f : files) ok = f.write() && ok;
            if (!ok) engine::logDebug(kTag, "page %d:%d was not saved completely", category, page);
        },
        // The list must read the new thumbnail, not a cached one.
        [thumb] { engine::TextureCache::getInstance()->removeTextureForKey(thumb); });
}

RefPtr<engine::RenderTexture> UndoStore::saveAlbumCopy(engine::Node* canvas, const engine::Size& pageSize) {
    auto target = renderCanvas(canvas, static_cast<int>(pageSize.width), static_cast<int>(pageSize.height), 1.f);
    const std::string path = FileUtil::writablePath(FileUtil::albumName());
    albumFilePath_.clear();
    if (!target || !target->saveToFile(path)) {
        engine::logDebug(kTag, "the album copy could not be written");
        return target;
    }
    albumFilePath_ = path;
    return target;
}
