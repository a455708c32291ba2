// The undo store: the chain that writes one state's pair, the one load path
// of undo and resume, and the pictures written when a page is left or
// finished.
#include "UndoStore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "FileSaveInfo.h"
#include "FileUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"

using engine::RefPtr;
using engine::Vec2;

namespace {
constexpr const char* kTag = "UndoStore";
constexpr float kThumbScale = 0.4375f;
// Leaving waits at most this long for the state in flight; a state is two
// files of a page's size, written in well under a second.
constexpr std::chrono::seconds kLeaveWait{10};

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

// Both halves of one pair as they arrive from the loaders.
struct UndoStore::PairLoad {
    UndoStore* store = nullptr;
    int index = -1;
    bool show = false;
    Loaded done;
    int wanted = 2;
    int arrived = 0;
    Rows rows[2];
};

namespace {
constexpr const char* kContextBack = "event_come_to_foreground";
}  // namespace

int UndoStore::keptStatesFor(int width, int height) {
    const size_t state = static_cast<size_t>(width > 0 ? width : 1) * static_cast<size_t>(height > 0 ? height : 1) * 8;
    const size_t states = kKeptBytes / state;
    return states < 2 ? 2 : static_cast<int>(states);
}

UndoStore::UndoStore() {
    engine::NotificationCenter::getInstance()->addObserver(this, kContextBack,
                                                          [this](engine::Ref*) { restoreAfterLostContext(); });
}

UndoStore::~UndoStore() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kContextBack);
    // No worker writes for this visit after this, so the clean-up is final.
    writer_.stop();
    for (engine::WorkQueue& loader : loaders_) loader.stop();
    FileUtil::deleteUndoFiles();
}

void UndoStore::setPage(int category, int page) {
    category_ = category;
    page_ = page;
}

void UndoStore::setCanvas(engine::RenderTexture* paint, engine::RenderTexture* sticker) {
    // Versions count per texture: what was known of others means nothing.
    if (paint != paint_) knownPaint_ = Known{};
    if (sticker != sticker_) knownSticker_ = Known{};
    paint_ = paint;
    sticker_ = sticker;
    if (!keptLimitSet_ && paint_ && paint_->getFrameBuffer()) {
        keptLimit_ = keptStatesFor(paint_->getFrameBuffer()->width(), paint_->getFrameBuffer()->height());
    }
}

void UndoStore::setKeptLimit(int states) {
    keptLimit_ = states < 1 ? 1 : states;
    keptLimitSet_ = true;
    trimKept();
}

size_t UndoStore::bytesHeld() const {
    std::vector<const engine::PixelRows*> counted;
    size_t bytes = 0;
    auto count = [&](const Rows& rows) {
        if (!rows || std::find(counted.begin(), counted.end(), rows.get()) != counted.end()) return;
        counted.push_back(rows.get());
        bytes += rows->rgba.capacity();
    };
    for (const Kept& k : kept_) {
        count(k.paint);
        count(k.sticker);
    }
    for (const Rows& rows : spare_) count(rows);
    return bytes;
}

bool UndoStore::isKept(int index) const {
    for (const Kept& k : kept_) {
        if (k.index == index) return true;
    }
    return false;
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

UndoStore::Rows UndoStore::takeBuffer() {
    // A spare the writer read is reused once the writer is idle: its job,
    // and the reference it held, are gone then (the queue's lock orders
    // that before this), so nothing reads the rows while they are refilled.
    // A spare that still equals a texture's pixels goes last: the next
    // state may share it instead of reading the texture again.
    const bool writerIdle = writer_.isIdle();
    for (const bool known : {false, true}) {
        for (auto it = spare_.begin(); writerIdle && it != spare_.end(); ++it) {
            if (it->use_count() != 1 || standsForPixels(*it) != known) continue;
            Rows rows = std::move(*it);
            spare_.erase(it);
            for (Known* k : {&knownPaint_, &knownSticker_}) {
                if (k->rows.lock() == rows) *k = Known{};
            }
            return rows;
        }
    }
    ++buffersMade_;
    return std::make_shared<engine::PixelRows>();
}

void UndoStore::know(Known& known, engine::RenderTexture* texture, const Rows& rows) {
    known = Known{rows, texture->getFrameBuffer()->pixelsVersion()};
}

UndoStore::Rows UndoStore::stillKnown(const Known& known, engine::RenderTexture* texture) {
    if (!texture || !texture->getFrameBuffer()) return nullptr;
    Rows rows = known.rows.lock();
    return rows && known.version == texture->getFrameBuffer()->pixelsVersion() ? rows : nullptr;
}

bool UndoStore::standsForPixels(const Rows& rows) const {
    return rows && (stillKnown(knownPaint_, paint_) == rows || stillKnown(knownSticker_, sticker_) == rows);
}

bool UndoStore::heldByKept(const engine::PixelRows* rows) const {
    for (const Kept& k : kept_) {
        if (k.paint.get() == rows || k.sticker.get() == rows) return true;
    }
    return false;
}

UndoStore::Rows UndoStore::readBack(engine::RenderTexture* texture, Known& known) {
    if (!texture || !texture->getFrameBuffer()) return nullptr;
    // Nobody writes rows once they hold a picture (a buffer is refilled
    // only through takeBuffer, which forgets it first), so the rows of a
    // texture that has not changed since are this state's rows too.
    if (Rows same = stillKnown(known, texture)) {
        spare_.erase(std::remove(spare_.begin(), spare_.end(), same), spare_.end());
        return same;
    }
    Rows rows = takeBuffer();
    ++readBacks_;
    if (!texture->getFrameBuffer()->readPixels(*rows)) return nullptr;
    know(known, texture, rows);
    return rows;
}

void UndoStore::keepSpare(Rows rows) {
    // Spares only fill the room the kept states leave (two buffers a
    // state), so the states and the spares together stay within the bound;
    // the rest are freed. Rows a kept state shares are not spare yet.
    const size_t kept = kept_.size(), limit = static_cast<size_t>(keptLimit_);
    const size_t room = kept < limit ? 2 * (limit - kept) : 0;
    if (!rows || spare_.size() >= room || heldByKept(rows.get())) return;
    if (std::find(spare_.begin(), spare_.end(), rows) != spare_.end()) return;
    spare_.push_back(std::move(rows));
}

void UndoStore::keep(int index, Rows paint, Rows sticker) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->index < index) continue;
        if (it->index == index) {
            Kept old = std::move(*it);
            *it = Kept{index, std::move(paint), std::move(sticker)};
            keepSpare(std::move(old.paint));
            keepSpare(std::move(old.sticker));
        } else {
            kept_.insert(it, Kept{index, std::move(paint), std::move(sticker)});
        }
        trimKept();
        return;
    }
    kept_.push_back(Kept{index, std::move(paint), std::move(sticker)});
    trimKept();
}

void UndoStore::trimKept() {
    std::vector<Rows> dropped;
    auto drop = [&](std::vector<Kept>::iterator it) {
        dropped.push_back(std::move(it->paint));
        dropped.push_back(std::move(it->sticker));
        return kept_.erase(it);
    };
    for (auto it = kept_.begin(); it != kept_.end();) {
        it = it->index > undoIndex_ || it->index < oldestIndex_ ? drop(it) : it + 1;
    }
    while (static_cast<int>(kept_.size()) > keptLimit_) drop(kept_.begin());
    // Spares once the states are gone, so their room counts.
    for (Rows& rows : dropped) keepSpare(std::move(rows));
}

void UndoStore::makeRoomForNewest() {
    if (kept_.empty() || static_cast<int>(kept_.size()) < keptLimit_) return;
    Kept oldest = std::move(kept_.front());
    kept_.erase(kept_.begin());
    keepSpare(std::move(oldest.paint));
    keepSpare(std::move(oldest.sticker));
}

bool UndoStore::putOnCanvas(const Rows& paint, const Rows& sticker) {
    if (!paint || !paint_ || !paint_->getFrameBuffer() || !paint_->getFrameBuffer()->writePixels(*paint)) return false;
    // The textures now show these rows: a save before they change shares them.
    know(knownPaint_, paint_, paint);
    if (sticker_ && sticker_->getFrameBuffer()) {
        if (sticker && sticker_->getFrameBuffer()->writePixels(*sticker)) know(knownSticker_, sticker_, sticker);
        else if (!sticker) sticker_->clear(0, 0, 0, 0);
    }
    return true;
}

bool UndoStore::startStateWrite() {
    // Both read-backs are the GL thread's whole share, taken together so
    // the two files are one moment of the picture; encoding is the worker's.
    // With memory full, the oldest state's buffers take them: it is on
    // disk, and the newest state is worth more in memory.
    makeRoomForNewest();
    Rows paint = readBack(paint_, knownPaint_);
    if (!paint) {
        engine::logDebug(kTag, "no image for undo state %d; it is not saved", saveIndex_);
        return false;
    }
    Rows sticker = readBack(sticker_, knownSticker_);
    if (!sticker) engine::logDebug(kTag, "no sticker image for undo state %d; only its paint file is saved", saveIndex_);
    // The worker only reads the rows, so the same ones are the state kept
    // for undo. A state without its stickers is not kept: undo loads it.
    if (sticker) keep(saveIndex_, paint, sticker);
    // The paint file first, then the sticker file; the worker names them
    // (finding the data folder checks the disk). A failed write is not
    // reported: the chain goes on, so the next stroke still saves.
    const int index = saveIndex_;
    return writer_.post(
        [index, paint = std::move(paint), sticker = std::move(sticker)] {
            FileSaveInfo{FileUtil::writablePath(FileUtil::undoPaintName(index)), paint}.write();
            if (sticker) FileSaveInfo{FileUtil::writablePath(FileUtil::undoStickerName(index)), sticker}.write();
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
    trimKept();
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

UndoStore::Undo UndoStore::stepBack(Loaded done) {
    if (undoIndex_ <= oldestIndex_) return Undo::None;
    --undoIndex_;
    trimKept();
    for (const Kept& k : kept_) {
        if (k.index != undoIndex_ || !putOnCanvas(k.paint, k.sticker)) continue;
        // A load of a state above this one is of no use now (one below it
        // is the decoding ahead of the taps).
        if (load_ && load_->index > undoIndex_) load_.reset();
        prefetch();
        return Undo::Restored;
    }
    if (load_ && load_->index == undoIndex_) {
        // The taps outran the decoding ahead of them: this load is the one
        // to wait for.
        load_->show = true;
        load_->done = std::move(done);
        return Undo::Loading;
    }
    loadPair(undoIndex_, FileUtil::writablePath(FileUtil::undoPaintName(undoIndex_)),
             FileUtil::writablePath(FileUtil::undoStickerName(undoIndex_)), true, std::move(done));
    return Undo::Loading;
}

void UndoStore::prefetch() {
    // Only into room that is free: a state decoded ahead never pushes out
    // one above it.
    if (load_ || static_cast<int>(kept_.size()) >= keptLimit_) return;
    int below = undoIndex_ - 1;
    while (below >= oldestIndex_ && isKept(below)) --below;
    if (below < oldestIndex_) return;
    loadPair(below, FileUtil::writablePath(FileUtil::undoPaintName(below)),
             FileUtil::writablePath(FileUtil::undoStickerName(below)), false, nullptr);
}

// --- loading a pair ----------------------------------------------------------

void UndoStore::loadPair(int index, const std::string& paintPath, const std::string& stickerPath, bool show,
                         Loaded done) {
    auto load = std::make_shared<PairLoad>();
    load_ = load;
    load->store = this;
    load->index = index;
    load->show = show;
    load->done = std::move(done);
    load->wanted = stickerPath.empty() ? 1 : 2;
    const std::string paths[2] = {paintPath, stickerPath};
    // A saved state is the canvas's own size; any other picture under its
    // name is refused before it is decoded.
    engine::ImageBounds bounds;
    if (paint_ && paint_->getFrameBuffer()) {
        bounds = engine::ImageBounds::exactly(paint_->getFrameBuffer()->width(), paint_->getFrameBuffer()->height());
    }
    for (int which = 0; which < load->wanted; ++which) {
        std::weak_ptr<PairLoad> weak = load;
        Rows rows = takeBuffer();
        const std::string path = paths[which];
        const bool posted = loaders_[which].post(
            [rows, path, bounds] { return rows->loadFile(path, bounds); },
            [weak, which, rows](bool loaded) {
                std::shared_ptr<PairLoad> arrived = weak.lock();
                // Nobody waits for it any more (a newer load, or the store
                // has gone and stopped its loaders).
                if (!arrived) return;
                if (loaded) arrived->rows[which] = rows;
                if (++arrived->arrived == arrived->wanted) arrived->store->pairArrived(arrived);
            });
        // No loader thread: this half counts as arrived, not loaded.
        if (!posted && ++load->arrived == load->wanted) pairArrived(load);
    }
}

void UndoStore::pairArrived(const std::shared_ptr<PairLoad>& load) {
    if (load_ == load) load_.reset();
    const bool whole = load->rows[0] && (load->wanted == 1 || load->rows[1]);
    const bool undoState = whole && load->wanted == 2 && load->index >= oldestIndex_ && load->index <= undoIndex_;
    if (!load->show) {
        // Decoded ahead of the taps: kept when it is still wanted.
        const bool room = static_cast<int>(kept_.size()) < keptLimit_;
        if (undoState && room && !isKept(load->index)) {
            keep(load->index, std::move(load->rows[0]), std::move(load->rows[1]));
        }
        for (Rows& rows : load->rows) keepSpare(std::move(rows));
        // The next one down, while there is room.
        if (undoState && room) prefetch();
        return;
    }
    const bool ok = whole && putOnCanvas(load->rows[0], load->rows[1]);
    if (ok && undoState && load->index == undoIndex_) keep(load->index, std::move(load->rows[0]), std::move(load->rows[1]));
    for (Rows& rows : load->rows) keepSpare(std::move(rows));
    if (load->done) load->done(ok);
    if (ok && load->index >= 0) prefetch();
}

// --- a lost GL context ------------------------------------------------------

bool UndoStore::restoreAfterLostContext() {
    auto lost = [](engine::RenderTexture* t) { return t && t->getFrameBuffer() && t->getFrameBuffer()->pixelsLost(); };
    if (!lost(paint_) && !lost(sticker_)) return false;
    // The state on the canvas is whole on disk once its write is done; a
    // stroke that ended while the saver was busy is lost with the context.
    finishPendingSaves();
    // A load under way that shows its pair (an undo step, the resume) puts
    // it on the canvas when it arrives, and its caller is waiting for it.
    if (load_ && load_->show) return true;
    engine::logDebug(kTag, "the canvas lost its pixels with the GL context; state %d is put back", undoIndex_);
    for (const Kept& k : kept_) {
        if (k.index == undoIndex_ && putOnCanvas(k.paint, k.sticker)) return true;
    }
    loadPair(undoIndex_, FileUtil::writablePath(FileUtil::undoPaintName(undoIndex_)),
             FileUtil::writablePath(FileUtil::undoStickerName(undoIndex_)), true, nullptr);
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
    loadPair(-1, d, stickers ? s : std::string(), true, std::move(done));
    return true;
}

bool UndoStore::saveListThumb(engine::Node* canvas) {
    if (!paint_ || !sticker_ || !canvas) return false;
    // A page saved in the background earlier must not land after this
    // newer one and put the older picture back.
    if (pageSavesInFlight_ > 0 && !writer_.waitUntilIdle(kLeaveWait)) {
        engine::logDebug(kTag, "page %d:%d: the background save is still running", category_, page_);
    }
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
    const Known none;
    const Known* known[] = {&knownPaint_, &knownSticker_, &none};
    for (int i = 0; i < 3; ++i) {
        const auto& [path, texture] = sources[i];
        // The canvas as the last state read it back, when it has not
        // changed since (the usual pause: after a stroke's save).
        Rows rows = stillKnown(*known[i], texture);
        if (rows) {
            files.push_back(FileSaveInfo{path, std::move(rows)});
            continue;
        }
        rows = std::make_shared<engine::PixelRows>();
        readBacks_ += i < 2;
        if (!texture || !texture->getFrameBuffer() || !texture->getFrameBuffer()->readPixels(*rows)) {
            engine::logDebug(kTag, "page %d:%d: no image for %s; the page is not saved", category_, page_, path.c_str());
            return false;
        }
        files.push_back(FileSaveInfo{path, std::move(rows)});
    }
    const int category = category_, page = page_;
    const bool posted = writer_.post(
        [files, category, page] {
            bool ok = true;
            for (const FileSaveInfo& f : files) ok = f.write() && ok;
            if (!ok) engine::logDebug(kTag, "page %d:%d was not saved completely", category, page);
        },
        // The list must read the new thumbnail, not a cached one.
        [this, thumb] {
            --pageSavesInFlight_;
            engine::TextureCache::getInstance()->removeTextureForKey(thumb);
        });
    if (posted) ++pageSavesInFlight_;
    return posted;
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
