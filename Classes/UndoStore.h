// The colouring scene's memory of the picture. A picture state is the pair
// of render textures (paint "_d", stickers "_s"):
//   - after every stroke the pair is saved as the next numbered undo state;
//     the GL thread only reads back the textures that changed since the
//     last state (into buffers reused from save to save; a texture left as
//     it was shares the last state's rows, as the stickers do under a
//     stroke), the store's writer (a work queue) encodes and writes the
//     files, one state at a time;
//   - the most recent states stay in memory as those read-backs (bounded,
//     see kKeptBytes), so an undo step restores the canvas at once, in the
//     frame of the tap; beyond them, an undo step and the resume of a page
//     load a saved pair back onto the canvas through one load path, its two
//     files decoded in parallel off the GL thread;
//   - the page's saved pair, its list thumbnail and the album copy are
//     written on the GL thread, atomically.
// The scene owns the store and keeps the screen (done buttons, the loading
// popup, the tools) in step with what the store reports.
#pragma once

#include <cstdint>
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

    // The states kept in memory for undo take at most this much (both
    // textures' read-backs, 6 MiB a state on the pack's 768 x 1024 pages,
    // so four states there: the one on the canvas and the three before
    // it), and never fewer than two states: a canvas of 1536 x 2048 or more
    // (24 MiB a state) keeps two, 48 MiB there. Spare read-back buffers
    // only use the room the states leave, so this (or the two states) is
    // all the store holds between saves. A child undoes a step or a few
    // in a row; while the taps come, each one has the next older state
    // decoded from its files into the place it freed, so a longer run stays
    // instant as long as a tap does not come within one decode (two files
    // in parallel, about 10 to 20 ms) of the one before. Past that the
    // state loads from disk behind the loading popup.
    static constexpr size_t kKeptBytes = 24u << 20;
    // How many states kKeptBytes holds for a canvas of width x height.
    static int keptStatesFor(int width, int height);

    // Whether the pair arrived and is on the canvas now.
    using Loaded = std::function<void(bool loaded)>;
    enum class Undo {
        None,      // at the oldest state kept: nothing happened
        Restored,  // the state was in memory and is on the canvas now
        Loading,   // its files are loading; `done` runs in a later frame
    };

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
    // One state back. From memory it is on the canvas when this returns
    // (and `done` is not called); from disk `done` runs in a later frame,
    // and a pair that cannot be loaded leaves the canvas as it is.
    Undo stepBack(Loaded done);
    int index() const { return undoIndex_; }
    // The states in memory now, and their bound (keptStatesFor the canvas
    // unless set; tests set 1 to keep only the state on the canvas, so
    // every undo step loads from disk).
    int keptStates() const { return static_cast<int>(kept_.size()); }
    int keptLimit() const { return keptLimit_; }
    void setKeptLimit(int states);
    bool isKept(int index) const;
    // Read-back and load buffers made so far (the rest were reused), and
    // the bytes the kept states and the spare buffers hold now (a buffer
    // two states share counts once).
    int buffersMade() const { return buffersMade_; }
    // Canvas textures read back so far (a texture unchanged since the last
    // state is not read again).
    int readBacks() const { return readBacks_; }
    size_t bytesHeld() const;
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
    // not stall the frame). False when nothing could be read back. A later
    // saveListThumb waits for it, so the newer page is the one that stays.
    bool savePageInBackground(engine::Node* canvas);
    // `canvas` at scale 1 into the album copy, whose path is kept (emptied
    // when the file could not be written). The picture drawn, or null.
    engine::RefPtr<engine::RenderTexture> saveAlbumCopy(engine::Node* canvas, const engine::Size& pageSize);
    const std::string& albumFilePath() const { return albumFilePath_; }

    // --- a lost GL context
    // When the context died without a pause first, the canvas textures come
    // back blank: the state on the canvas is put back from memory, or loaded
    // again from its files (the engine's "event_come_to_foreground" calls
    // it). False when the textures kept their pixels and nothing was needed.
    bool restoreAfterLostContext();
    void setAlbumFilePath(std::string path) { albumFilePath_ = std::move(path); }

private:
    struct PairLoad;
    using Rows = std::shared_ptr<engine::PixelRows>;
    // A state in memory: both textures' rows as read back (or as loaded).
    struct Kept {
        int index = 0;
        Rows paint, sticker;
    };
    // Rows that equal a texture's pixels for as long as its pixelsVersion
    // stays at `version`: the last read back from it or put on it.
    struct Known {
        std::weak_ptr<engine::PixelRows> rows;
        uint64_t version = 0;
    };
    bool startStateWrite();
    // A spare buffer nobody else holds, or a new one. What is taken gets new
    // pixels, so it no longer stands for a texture's.
    Rows takeBuffer();
    // The texture's rows: the known ones while the texture has not changed
    // since, else read back into a buffer of takeBuffer(); null on failure.
    Rows readBack(engine::RenderTexture* texture, Known& known);
    static void know(Known& known, engine::RenderTexture* texture, const Rows& rows);
    // The known rows while they still equal the texture's pixels, else null.
    static Rows stillKnown(const Known& known, engine::RenderTexture* texture);
    bool standsForPixels(const Rows& rows) const;
    bool heldByKept(const engine::PixelRows* rows) const;
    void keepSpare(Rows rows);
    void keep(int index, Rows paint, Rows sticker);
    // Drops the states above the undo index (nothing redoes them) and below
    // the oldest kept on disk, then the oldest while over the limit.
    void trimKept();
    // At the limit, the oldest state leaves memory so its buffers are
    // spare for the read-back of the newest.
    void makeRoomForNewest();
    bool putOnCanvas(const Rows& paint, const Rows& sticker);
    void writeAllFinished();
    // Loads a pair into memory: shown (put on the canvas when both arrive:
    // an undo step, the resume, a lost context) or only kept (the next older
    // state, ahead of the taps). index < 0: not an undo state (the resume).
    // An empty sticker path loads the paint file alone and clears the
    // stickers.
    void loadPair(int index, const std::string& paintPath, const std::string& stickerPath, bool show, Loaded done);
    void pairArrived(const std::shared_ptr<PairLoad>& load);
    // Starts decoding the state below the undo index when it is on disk,
    // not in memory, and there is room for it.
    void prefetch();
    void foldOldStates();

    int category_ = 0;
    int page_ = 0;
    engine::RenderTexture* paint_ = nullptr;
    engine::RenderTexture* sticker_ = nullptr;
    int undoIndex_ = 0;
    int saveIndex_ = 0;  // the state whose pair is being written
    int oldestIndex_ = 0;  // the oldest state whose files are kept
    bool saverIdle_ = true;
    // Background page saves posted whose completion has not run yet.
    int pageSavesInFlight_ = 0;
    // The load in progress; its texture-cache callbacks hold it weakly, so a
    // store that is gone, or a newer load, makes them drop what arrives.
    std::shared_ptr<PairLoad> load_;
    std::string albumFilePath_;
    // Read-back buffers nobody needs any more, reused by the next save, so
    // a stream of strokes allocates (and zero-fills) nothing on the GL
    // thread. One a texture; a buffer the worker still reads is not taken.
    std::vector<Rows> spare_;
    // Ascending by index, all at most the undo index.
    std::vector<Kept> kept_;
    Known knownPaint_, knownSticker_;
    int keptLimit_ = 2;
    bool keptLimitSet_ = false;
    int buffersMade_ = 0;
    int readBacks_ = 0;
    // Last members: stopped first, so no completion outlives the store. The
    // two files of a pair decode at once, one on each loader.
    engine::WorkQueue writer_{"UndoStore"};
    engine::WorkQueue loaders_[2] = {engine::WorkQueue("UndoLoadPaint"), engine::WorkQueue("UndoLoadSticker")};
};
