// The colouring canvas's stroke engine: the paint mode, the queue of
// drawing operations the fingers leave, the page-sized render textures they
// end up in (paint under the line art, stickers over it, a scratch texture
// for masked fills) and the working sprites (stamp tip, pattern source,
// the sticker being dragged). The scene's touch handlers feed it; the drain
// turns each run of consecutive entries of one kind into one sprite batch,
// so a group is one draw call per target texture. GL thread only.
#pragma once

#include <deque>

#include "PendingDrawInfo.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

class StrokeEngine {
public:
    // The textures and stamp tip of a page of this size; missing pictures
    // leave the parts they would make null, and the engine draws nothing
    // with them.
    void build(const engine::Size& page);
    void release();

    // The node the page's textures show in, in page coordinates: what the
    // drain draws is reported as the window pixels it covers there, so the
    // screen redraws only those. Null reports every drain as a change
    // anywhere.
    void setShownOn(const engine::Node* node) { shownOn_ = node; }

    engine::RenderTexture* paintTexture() const { return paint_.get(); }
    engine::RenderTexture* stickerTexture() const { return sticker_.get(); }
    engine::Sprite* stampSprite() const { return stamp_.get(); }
    const engine::Size& pageSize() const { return page_; }

    // --- the paint mode; the wiper borrows it while its knob is held
    int paintMode() const { return mode_; }
    void setPaintMode(int mode) { mode_ = mode; }
    void startWipe();
    // Back to the mode the wiper borrowed from, if it holds it.
    void endWipe();

    // The crayon and brush colours the child chose last.
    const engine::Color3B& crayonColor() const { return crayon_; }
    void setCrayonColor(const engine::Color3B& color) { crayon_ = color; }
    const engine::Color3B& brushColor() const { return brush_; }
    void setBrushColor(const engine::Color3B& color) { brush_ = color; }

    engine::Sprite* patternSource() const { return pattern_.get(); }
    void setPatternSource(engine::Sprite* source) { pattern_ = source; }

    // The sticker being dragged out of the strip: hidden in `dragNode` until
    // the finger moves; replacing or clearing it takes the old one out.
    void setDraggedSticker(engine::Sprite* sticker, engine::Node* dragNode);
    engine::Sprite* draggedSticker() const { return dragged_.get(); }

    // --- a finger on the page
    bool isStroking() const { return stroking_; }
    // Claims the stroke at c and queues its first dab (none for stickers
    // and wipes).
    void startStroke(const engine::Vec2& c);
    // Queues the segment from the last point to c, a quarter stamp between
    // stamps.
    void continueStroke(const engine::Vec2& c);
    // Queues the band from the last point to `next` and moves there.
    void wipeTo(const engine::Vec2& next);
    void endStroke() { stroking_ = false; }
    // Paces the drawing sound: 1 when a touch is claimed, up by one a move.
    int moveCounter() const { return moves_; }
    void setMoveCounter(int n) { moves_ = n; }
    int countMove() { return ++moves_; }
    // End of the last queued segment (during a wipe, the band edge).
    engine::Vec2& lastPoint() { return last_; }
    const engine::Vec2& lastPoint() const { return last_; }
    void queue(const PendingDrawInfo& entry) { pending_.push_back(entry); }

    size_t pendingCount() const { return pending_.size(); }
    const std::deque<PendingDrawInfo>& pending() const { return pending_; }
    void clearPending() { pending_.clear(); }

    // Draws the whole queue into the textures; with the brush list showing,
    // tips are twice as big.
    void drain(bool brushList);

private:
    // What the palette strip decides about a stamp at the moment it is drawn.
    struct Style {
        engine::Color3B crayon;
        engine::Color3B brush;
        bool brushList;
    };

    // One function per kind of group; each takes its group off the queue
    // and returns the page pixels it may have drawn on (empty: none).
    engine::Rect drainGroup(const Style& style);
    engine::Rect drainColour(int type, const Style& style);
    engine::Rect drainEraser(const Style& style);
    engine::Rect drainMaskedFill(int type, const Style& style);
    engine::Rect drainSticker();
    engine::Rect drainWipe();

    // A batch on the source's texture, or null with the whole queue dropped
    // when there is nothing to stamp with.
    engine::RefPtr<engine::SpriteBatchNode> batchFor(engine::Sprite* source);
    // Takes the front group as stamps into the batch; returns the canvas
    // pixels they can reach.
    engine::Rect takeStamps(engine::SpriteBatchNode* batch, engine::Sprite* source, float scale,
                            const engine::Color3B& color);
    void dropGroup(int type);

    const engine::Node* shownOn_ = nullptr;
    engine::Size page_;
    engine::RefPtr<engine::RenderTexture> paint_;
    engine::RefPtr<engine::RenderTexture> sticker_;
    engine::RefPtr<engine::RenderTexture> scratch_;
    engine::RefPtr<engine::Sprite> stamp_;
    engine::RefPtr<engine::Sprite> pattern_;
    engine::RefPtr<engine::Sprite> dragged_;

    std::deque<PendingDrawInfo> pending_;
    engine::Color3B crayon_{255, 255, 255};
    engine::Color3B brush_{255, 255, 255};
    int mode_ = PAINT_NONE;
    int savedMode_ = PAINT_NONE;
    engine::Vec2 last_;
    int moves_ = 0;
    bool stroking_ = false;
};
