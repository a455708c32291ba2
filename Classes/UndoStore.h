// The colouring scene's memory of the picture. A picture state is the pair
// of render textures (paint "_d", stickers "_s"):
//   - after every stroke the pair is saved as the next numbered undo state;
//     the GL thread only reads both textures back (into buffers reused from
//     save to save), the store's writer (a work queue) encodes and writes
//     the files, one state at a time;
//   - an undo step and the resume of a page load a saved pair back onto the
//     canvas through one load path;
//   - the page's saved pair, its list thumbnail and the album copy are
//     written on the GL thread, atomically.
// The scene owns the store and keeps the screen (done buttons, the loading
// popup, the tools) in step with what the store reports.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/WorkQueue.h"
#include "engine/render/PixelRows.h"
#include "engine/scene/RenderTexture.h"

namespace engine {
class Node;
}  // namespace engine

class UndoStore {
public:
    // Undo goes back this many states at most. Older states are folded into
    // the oldest one kept (its files stay, the ones before it go), so a long
    // visit keeps at most this many pairs on disk plus the oldest.
    static constexpr int kMaxUndoSteps = 50;

    // Whether the pair arrived and is on the canvas now.
    using Loaded = std::function<void(bool loaded)>;

    UndoStore();
    // Stops the writer (a file being written is finished) and deletes this
    // visit's undo files.
    ~UndoStore();
    UndoStore(const UndoStore&) = delete;
    UndoStore& operator=(const UndoStore&) = delete;

    // The page and its two textures (the scene graph owns them and outlives
    // the store).
    void setPage(int category, int page);
    void setCanvas(engine::RenderTexture* paint, engine::RenderTexture* sticker);

    // --- undo states
    // Begins saving state 0 (initial) or the next state. False, and nothing
    // changes, when a stroke ends while a state is still written: it becomes
    // part of the next state.
    bool saveUndoTexture(bool initial);
    // One state back and its pair loaded; false at the oldest state kept.
    // `done` runs in a later frame; a pair that cannot be loaded leaves the
    // canvas as it is.
    bool stepBack(Loaded done);
    int index() const { return undoIndex_; }
    int oldestIndex() const { return oldestIndex_; }
    bool isSaverIdle() const { return saverIdle_; }
    // Picks up finished writes now (the frame does it too).
    void onCheckSaveAsync();
    // Leaving the page mid-write: waits, bounded, until the state in flight
    // is written whole.
    void finishPendingSaves();
    engine::WorkQueue& writer() { return writer_; }

    // --- the saved page
    // Loads the page's saved pair when its paint file exists (false
    // otherwise); a missing sticker file leaves the stickers blank. `done`
    // runs in a later frame.
    bool resume(Loaded done);
    // The saved pair and the list thumbnail drawn from `canvas`, as one
    // unit: all three are written to temporaries first, then renamed, the
    // paint file last, so a crash leaves the earlier page or the new one,
    // never a paint file whose stickers were not written. False when any
    // failed (the earlier files are then kept).
    bool saveListThumb(engine::Node* canvas);
    // The same three files with only the read-backs on the GL thread: the
    // writer encodes and writes them (the app going to the background must
    // not stall the frame). False when nothing could be read back.
    bool savePageInBackground(engine::Node* canvas);
    // `canvas` at scale 1 into the album copy, whose path is kept (emptied
    // when the file could not be written). The picture drawn, or null.
    engine::RefPtr<engine::RenderTexture> saveAlbumCopy(engine::Node* canvas, const engine::Size& pageSize);
    const std::string& albumFilePath() const { return albumFilePath_; }

    // --- a lost GL context
    // When the context died without a pause first, the canvas textures come
    // back blank: the state on the canvas is loaded again from its files
    // (the engine's "event_come_to_foreground" calls it). False when the
    // textures kept their pixels and nothing was needed.
    bool restoreAfterLostContext();
    void setAlbumFilePath(std::string path) { albumFilePath_ = std::move(path); }

private:
    struct PairLoad;
    using Rows = std::shared_ptr<engine::PixelRows>;
    bool startStateWrite();
    // The texture's rows in a spare buffer, or a new one; null on failure.
    Rows readBack(engine::RenderTexture* texture);
    void keepSpare(Rows rows);
    void writeAllFinished();
    // An empty sticker path loads the paint file alone and clears the stickers.
    void loadPair(const std::string& paintPath, const std::string& stickerPath, Loaded done);
    void foldOldStates();

    int category_ = 0;
    int page_ = 0;
    engine::RenderTexture* paint_ = nullptr;
    engine::RenderTexture* sticker_ = nullptr;
    int undoIndex_ = 0;
    int saveIndex_ = 0;  // the state whose pair is being written
    int oldestIndex_ = 0;  // the oldest state whose files are kept
    bool saverIdle_ = true;
    // The load in progress; its texture-cache callbacks hold it weakly, so a
    // store that is gone, or a newer load, makes them drop what arrives.
    std::shared_ptr<PairLoad> load_;
    std::string albumFilePath_;
    // Read-back buffers nobody needs any more, reused by the next save, so
    // a stream of strokes allocates (and zero-fills) nothing on the GL
    // thread. One a texture; a buffer the worker still reads is not taken.
    std::vector<Rows> spare_;
    // Last member: stopped first, so no completion outlives the store.
    engine::WorkQueue writer_{"UndoStore"};
};
