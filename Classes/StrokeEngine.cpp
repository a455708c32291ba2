// The stroke engine: queued operations and their drain, one function per
// kind of group.
#include "StrokeEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "PageFiles.h"
#include "engine/render/BlendFunc.h"
#include "engine/base/ScreenChanges.h"
#include "engine/render/ScissorStack.h"
#include "engine/scene/KeptPicture.h"

using engine::BlendFunc;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kStamp = "images/draw/source/crayon/crayon.png";
constexpr int kBatchCapacity = 29;

// Renders a node into a texture by visiting it between begin and end, so the node need not be in
// the scene. A null target or node draws nothing, which is how a texture that could not be made is
// passed over.
void drawInto(engine::RenderTexture* target, engine::Node* node) {
    if (!target || !node) return;
    target->begin();
    node->visit();
    target->end();
}

// Paint under the line art, and the same shape cut out of any sticker
// above it.
void paintAndCut(engine::RenderTexture* paint, engine::RenderTexture* sticker, engine::Node* node,
                 const std::function<void(const BlendFunc&)>& setBlend) {
    // The same node is drawn twice, so its blend has to be set before each pass. It comes as a
    // callback because the object that carries the blend differs: the batch itself for colours,
    // the scratch texture's inner sprite for masked fills.
    setBlend(BlendFunc::ALPHA_PREMULTIPLIED);
    drawInto(paint, node);
    setBlend(BlendFunc::ERASE);
    drawInto(sticker, node);
}

}  // namespace

// --- building ----------------------------------------------------------------

void StrokeEngine::build(const engine::Size& page) {
    page_ = page;
    const int w = static_cast<int>(page.width), h = static_cast<int>(page.height);
    paint_ = engine::RenderTexture::create(w, h);
    sticker_ = engine::RenderTexture::create(w, h);
    if (sticker_ && sticker_->getTexture()) sticker_->getTexture()->setAntiAliasTexParameters();
    scratch_ = engine::RenderTexture::create(w, h);
    stamp_ = Sprite::create(kStamp);
}

void StrokeEngine::release() {
    // Only the queue and the dragged sticker go here; the textures and the stamp stay until build
    // replaces them or the engine is destroyed.
    pending_.clear();
    if (dragged_) dragged_->removeFromParent();
    dragged_ = nullptr;
}

// --- paint mode and sticker ----------------------------------------------------

void StrokeEngine::startWipe() {
    // Needs an endWipe before the next startWipe: a second start in a row would save PAINT_WIPE
    // itself as the mode to go back to.
    savedMode_ = mode_;
    mode_ = PAINT_WIPE;
}

void StrokeEngine::endWipe() {
    // If setPaintMode chose another mode during the wipe, that choice stands and the saved one is
    // not restored.
    if (mode_ == PAINT_WIPE) mode_ = savedMode_;
}

void StrokeEngine::setDraggedSticker(Sprite* sticker, engine::Node* dragNode) {
    // The old sticker leaves its node before dragged_ is overwritten, since afterwards nothing
    // here could reach it.
    if (dragged_) dragged_->removeFromParent();
    dragged_ = sticker;
    if (sticker && dragNode) {
        sticker->setVisible(false);
        dragNode->addChild(sticker);
    }
}

// --- strokes -----------------------------------------------------------------

void StrokeEngine::startStroke(const Vec2& c) {
    stroking_ = true;
    moves_ = 1;
    last_ = c;
    // From and to are both c, so this entry becomes a single stamp at the touch point.
    if (mode_ != PAINT_STICKER && mode_ != PAINT_WIPE) pending_.emplace_back(mode_, c, c, 1);
}

// Works out how many stamps the segment needs. Up to half a stamp's width gets one, at its end.
// Beyond that, with a stamp 40 wide and a move of 100, floor(100 / 40 * 4) gives 10 stamps, 10
// apart. Without a stamp picture w is 0 and the count stays 1, which avoids the division.
void StrokeEngine::continueStroke(const Vec2& c) {
    const float d = last_.distance(c);
    const float w = stamp_ ? stamp_->getContentSize().width : 0.f;
    int count = 1;
    if (w > 0 && d > w / 2) count = std::max(1, static_cast<int>(std::floor(d / w * 4)));
    pending_.emplace_back(mode_, last_, c, count);
    last_ = c;
}

void StrokeEngine::wipeTo(const Vec2& next) {
    // Queued as a wipe whatever mode_ is at the moment.
    pending_.emplace_back(PAINT_WIPE, last_, next, 1);
    last_ = next;
}

// --- the drain ---------------------------------------------------------------

void StrokeEngine::drain(bool brushList) {
    if (pending_.empty()) return;
    // Colours and tip size are taken now, not when the entries were queued, so a colour changed
    // before the drain also applies to strokes still waiting.
    const Style style{crayon_, brush_, brushList};
    // Everything the drain changes on screen is its stamps in the page's
    // textures; the batches and sprites it makes on the way show nowhere.
    engine::ScreenChanges::Held held;
    engine::Rect touched;
    // Ends only because each drainGroup call takes at least the front entry off the queue or
    // clears it. A new kind of group must do the same, or this loop would never finish.
    while (!pending_.empty()) {
        const engine::Rect drawn = drainGroup(style);
        // An empty box means nothing was drawn. Joining it to the others would stretch the result
        // to the origin.
        if (drawn.size.width <= 0 || drawn.size.height <= 0) continue;
        touched = touched.size.width > 0 ? touched.unionWithRect(drawn) : drawn;
    }
    if (shownOn_ && touched.size.width > 0) {
        // A texel of slack on every side for the textures' filtering.
        const engine::Rect page(touched.origin.x - 1, touched.origin.y - 1, touched.size.width + 2,
                                touched.size.height + 2);
        held.within(engine::KeptPicture::windowPixelsOf(*shownOn_, page));
    }
}

engine::Rect StrokeEngine::drainGroup(const Style& style) {
    // The front entry decides the kind, and only the entries of that same kind directly behind it
    // join the group. Crayon and brush share a function but not a group, so strokes are painted in
    // the order they were made.
    const int t = pending_.front().type;
    switch (t) {
    case PAINT_CRAYON:
    case PAINT_BRUSH:
        return drainColour(t, style);
    case PAINT_ERASER:
        return drainEraser(style);
    case PAINT_GLITTER:
    case PAINT_PATTERN:
    case PAINT_MAGIC:
        return drainMaskedFill(t, style);
    case PAINT_STICKER:
        return drainSticker();
    case PAINT_WIPE:
        return drainWipe();
    default:
        pending_.clear();  // nothing draws an unknown kind
        return engine::Rect();
    }
}

RefPtr<engine::SpriteBatchNode> StrokeEngine::batchFor(Sprite* source) {
    RefPtr<engine::SpriteBatchNode> batch;
    if (source && source->getTexture()) batch = engine::SpriteBatchNode::createWithTexture(source->getTexture(), kBatchCapacity);
    // An emptied queue is also what ends the loop in drain, since the callers return an empty box
    // without taking anything off.
    if (!batch) pending_.clear();
    return batch;
}

// Needs a queue that is not empty and a source with a texture; the callers get the second from
// batchFor.
engine::Rect StrokeEngine::takeStamps(engine::SpriteBatchNode* batch, Sprite* source, float scale,
                                      const engine::Color3B& color) {
    const int t = pending_.front().type;
    engine::Texture2D* texture = source->getTexture();
    const engine::Rect rect = source->getTextureRect();
    // Half the longer side of the scaled stamp plus one pixel of slack: a 40 by 30 picture at
    // scale 2 reaches 41 pixels from its centre.
    const float reach = std::max(rect.size.width, rect.size.height) * scale / 2 + 1;
    engine::Rect touched;
    bool first = true;
    while (!pending_.empty() && pending_.front().type == t) {
        // A copy, because pop_front destroys the entry while its points are still needed below.
        const PendingDrawInfo e = pending_.front();
        pending_.pop_front();
        const int count = std::max(1, e.count);
        // Starts at 1, so the segment's start gets no stamp; in a stroke the entry before has
        // already put one there. From (0, 0) to (100, 0) with a count of 4, the stamps land at x
        // 25, 50, 75 and 100.
        for (int i = 1; i <= count; ++i) {
            auto stamp = Sprite::createWithTexture(texture, rect);
            const Vec2 at = e.from + (e.to - e.from) * (static_cast<float>(i) / count);
            stamp->setPosition(at);
            stamp->setScale(scale);
            stamp->setColor(color);
            batch->addChild(stamp.get());
            const engine::Rect around(at.x - reach, at.y - reach, 2 * reach, 2 * reach);
            // The first box replaces the empty one rather than joining it, which would pull the
            // origin into the result.
            touched = first ? around : touched.unionWithRect(around);
            first = false;
        }
    }
    return touched;
}

void StrokeEngine::dropGroup(int type) {
    while (!pending_.empty() && pending_.front().type == type) pending_.pop_front();
}

engine::Rect StrokeEngine::drainColour(int type, const Style& style) {
    auto batch = batchFor(stamp_.get());
    if (!batch) return engine::Rect();
    const engine::Rect touched = takeStamps(batch.get(), stamp_.get(), style.brushList ? 2.f : 1.f,
                                            type == PAINT_CRAYON ? style.crayon : style.brush);
    // The batch is drawn in both passes, so the colour goes into the paint and its shape is cut
    // out of the stickers.
    paintAndCut(paint_.get(), sticker_.get(), batch.get(), [&](const BlendFunc& b) { batch->setBlendFunc(b); });
    return touched;
}

engine::Rect StrokeEngine::drainEraser(const Style& style) {
    auto batch = batchFor(stamp_.get());
    if (!batch) return engine::Rect();
    const engine::Rect touched =
        takeStamps(batch.get(), stamp_.get(), style.brushList ? 2.f : 1.f, engine::Color3B(255, 255, 255));
    // One blend serves both passes, so the eraser takes away paint and stickers alike.
    batch->setBlendFunc(BlendFunc::ERASE);
    drawInto(paint_.get(), batch.get());
    drawInto(sticker_.get(), batch.get());
    return touched;
}

engine::Rect StrokeEngine::drainSticker() {
    // The stamp is the sticker being dragged, with its present scale and colour. If there is none,
    // batchFor clears the queue and the method returns before `source` is used.
    RefPtr<Sprite> source = dragged_;
    auto batch = batchFor(source.get());
    if (!batch) return engine::Rect();
    const engine::Rect touched = takeStamps(batch.get(), source.get(), source->getScale(), source->getColor());
    batch->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    // Only the sticker texture is drawn on; the paint beneath stays as it was.
    drawInto(sticker_.get(), batch.get());
    return touched;
}

engine::Rect StrokeEngine::drainWipe() {
    // The wipe stretches one white picture over the whole area instead of setting stamps along the
    // way.
    auto source = Sprite::create(PageFiles::kWhitePicture);
    auto batch = batchFor(source.get());
    if (!batch) return engine::Rect();
    // One band over every consecutive wipe entry.
    float minX = pending_.front().from.x, maxX = minX;
    float minY = pending_.front().from.y, maxY = minY;
    while (!pending_.empty() && pending_.front().type == PAINT_WIPE) {
        // A reference is enough here, because the entry is popped only after its points have been
        // read.
        const PendingDrawInfo& e = pending_.front();
        for (const Vec2& p : {e.from, e.to}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        pending_.pop_front();
    }
    engine::Texture2D* texture = source->getTexture();
    const engine::Size size = texture->getContentSize();
    auto band = Sprite::createWithTexture(texture);
    // Anchored at its corner, so the position is the band's lower left and scaling grows it right
    // and up.
    band->setAnchorPoint(Vec2(0, 0));
    band->setPosition(minX, minY);
    if (size.width > 0 && size.height > 0) {
        // For x from 10.4 to 20.2 the band is 21 - 10 = 11 wide and covers 10.4 to 21.4. The box
        // returned below adds a pixel on each side, giving 9.4 to 22.4.
        band->setScaleX((std::ceil(maxX) - std::floor(minX)) / size.width);
        band->setScaleY((std::ceil(maxY) - std::floor(minY)) / size.height);
    }
    batch->addChild(band.get());
    batch->setBlendFunc(BlendFunc::ERASE);
    drawInto(paint_.get(), batch.get());
    drawInto(sticker_.get(), batch.get());
    // The band starts at minX and spans up to a pixel past maxX.
    return engine::Rect(minX - 1, minY - 1, std::ceil(maxX) - std::floor(minX) + 2, std::ceil(maxY) - std::floor(minY) + 2);
}

// Paints a pattern in the shape of the stroke. The stamps go into the scratch texture, the pattern
// is drawn over them through their alpha, and the result is laid on the paint and cut out of the
// stickers like a plain colour.
engine::Rect StrokeEngine::drainMaskedFill(int type, const Style& style) {
    Sprite* source = stamp_.get();
    // Of the three fills only magic gets the double tip while the brush list shows.
    const float scale = type == PAINT_MAGIC && style.brushList ? 2.f : 1.f;
    if (pattern_) pattern_->setBlendFunc(BlendFunc::THROUGH_DESTINATION_ALPHA);
    if (!source || !source->getTexture()) {
        pending_.clear();
        return engine::Rect();
    }
    // A fill without a pattern (the colour image did not load) has nothing
    // to show through the stroke: its group is dropped, the rest flows on.
    if (!pattern_) {
        dropGroup(type);
        return engine::Rect();
    }
    auto batch = batchFor(source);
    if (!batch) return engine::Rect();
    const engine::Rect touched = takeStamps(batch.get(), source, scale, engine::Color3B(255, 255, 255));
    // By now takeStamps has taken the group off the queue, so giving up here cannot stall the
    // drain.
    if (!scratch_) return engine::Rect();
    const Vec2 centre(page_.width / 2, page_.height / 2);
    pattern_->setAnchorPoint(Vec2(0.5f, 0.5f));
    pattern_->setPosition(centre);
    // Only the stamps' box can gain coverage, and a transparent scratch
    // pixel changes nothing under either blend, so all four page-sized
    // passes are clipped to that box (what lies outside it in the scratch
    // texture is never read). The screen's own clip means nothing here.
    engine::ScopedScissor clip(touched, engine::ScopedScissor::Mode::Replace);
    // The clear removes the coverage left by the previous fill, which the pattern would otherwise
    // show through as well.
    scratch_->beginWithClear(0, 0, 0, 0);
    // The stamps must come first: the pattern's blend depends on the alpha they leave in the
    // texture.
    batch->visit();
    pattern_->visit();
    scratch_->end();
    // Centred on the page, so that the page-sized scratch picture falls pixel for pixel on the
    // paint and sticker textures.
    scratch_->setPosition(centre);
    Sprite* shown = scratch_->getSprite();
    paintAndCut(paint_.get(), sticker_.get(), scratch_.get(), [&](const BlendFunc& b) { shown->setBlendFunc(b); });
    return touched;
}
