// The colouring scene's stroke engine: touches become queued operations, the
// drain stamps them into the render textures (one sprite batch per group of
// consecutive entries of one kind), and the sparkle and drawing sounds
// follow the finger.
#include "DrawScene.h"

#include <algorithm>
#include <cmath>

#include "LumoUtil.h"
#include "SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/ScissorStack.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::BlendFunc;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

const BlendFunc kNormal{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc kCut{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc kThroughCoverage{GL_DST_ALPHA, GL_ZERO};
constexpr const char* kWhite = "images/white.png";

bool isMaskedFill(int mode) { return mode == PAINT_GLITTER || mode == PAINT_PATTERN || mode == PAINT_MAGIC; }

void drawInto(engine::RenderTexture* target, engine::Node* node) {
    if (!target || !node) return;
    target->begin();
    node->visit();
    target->end();
}

}  // namespace

// --- touches -----------------------------------------------------------------

bool DrawScene::onTouchBegan(engine::Touch* touch) {
    if (modalPopup_ || celebrationLayer_ || !canvas_) return false;
    const Vec2 location = touch->getLocation();
    const Vec2 c = canvas_->convertToNodeSpace(location);
    const Vec2 uiPoint = uiLayer_ ? uiLayer_->convertToNodeSpace(location) : location;
    const bool onKnob = knob_ && knob_->boundingBox().containsPoint(uiPoint);

    // Placing a sticker: the finger may come from the strip, which lets it
    // through to us.
    if (paintMode_ == PAINT_STICKER && !onKnob) return true;
    const engine::Rect page = lineArt_ ? lineArt_->boundingBox() : engine::Rect(engine::Vec2(), getPageSize());
    if (page.containsPoint(c)) {
        if (stroking_) return false;  // another finger is drawing
        stroking_ = true;
        if (particleSystem_) {
            Sprite* source = paintMode_ == PAINT_GLITTER ? glitterSparkSprite_.get() : particleImageSprite_.get();
            if (source) particleSystem_->setTexture(source->getTexture());
        }
        playDrawingSound();
        moveCounter_ = 1;
        lastPoint_ = c;
        if (paintMode_ != PAINT_STICKER && paintMode_ != PAINT_WIPE) pending_.emplace_back(paintMode_, c, c, 1);
        effectAtPoints(c);
        return true;
    }
    if (onKnob) {
        moveCounter_ = 1;
        const engine::Size pageSize = getPageSize();
        if (layout_.phone) {
            const float k = layout_.clampWiper(knob_->getPositionX());
            knob_->setPositionX(k);
            lastPoint_.x = layout_.wiperFraction(k) * pageSize.width;
        } else {
            const float k = layout_.clampWiper(knob_->getPositionY());
            knob_->setPositionY(k);
            lastPoint_.y = layout_.wiperFraction(k) * pageSize.height;
        }
        savedPaintMode_ = paintMode_;
        paintMode_ = PAINT_WIPE;
        playDrawingSound();
        return true;
    }
    return false;
}

void DrawScene::onTouchMoved(engine::Touch* touch) {
    if (!canvas_) return;
    const Vec2 location = touch->getLocation();
    const Vec2 c = canvas_->convertToNodeSpace(location);
    if (paintMode_ == PAINT_STICKER) {
        if (draggedSticker_) {
            draggedSticker_->setVisible(true);
            draggedSticker_->setPosition(dragNode_ ? dragNode_->convertToNodeSpace(location) : c);
        }
    } else {
        ++moveCounter_;
        if (paintMode_ == PAINT_WIPE) {
            wipeMove(touch);
        } else {
            const float d = lastPoint_.distance(c);
            const float w = stampSprite_ ? stampSprite_->getContentSize().width : 0.f;
            int count = 1;
            if (w > 0 && d > w / 2) count = std::max(1, static_cast<int>(std::floor(d / w * 4)));
            pending_.emplace_back(paintMode_, lastPoint_, c, count);
            lastPoint_ = c;
            effectAtPoints(c);
        }
    }
    if (moveCounter_ % 40 == 0 || (paintMode_ == PAINT_GLITTER && moveCounter_ % 20 == 0)) playDrawingSound();
}

void DrawScene::wipeMove(engine::Touch* touch) {
    if (!knob_) return;
    const Vec2 scenePoint = convertToNodeSpace(touch->getLocation());
    const engine::Size page = getPageSize();
    Vec2 next;
    if (layout_.phone) {
        knob_->setPositionX(scenePoint.x / layout_.uiScale);
        const float k = layout_.clampWiper(knob_->getPositionX());
        knob_->setPositionX(k);
        lastPoint_.y = 0;
        next = Vec2(layout_.wiperFraction(k) * page.width, page.height);
        effectLineEraser(lastPoint_.x, next.x, 'x');
    } else {
        knob_->setPositionY(scenePoint.y / layout_.uiScale);
        const float k = layout_.clampWiper(knob_->getPositionY());
        knob_->setPositionY(k);
        lastPoint_.x = 0;
        next = Vec2(page.width, layout_.wiperFraction(k) * page.height);
        effectLineEraser(lastPoint_.y, next.y, 'y');
    }
    pending_.emplace_back(PAINT_WIPE, lastPoint_, next, 1);
    lastPoint_ = next;
}

void DrawScene::onTouchEnded(engine::Touch* touch) {
    stroking_ = false;
    const Vec2 c = canvas_ ? canvas_->convertToNodeSpace(touch->getLocation()) : Vec2();
    if (paintMode_ == PAINT_WIPE) {
        paintMode_ = savedPaintMode_;
    } else if (paintMode_ == PAINT_STICKER && draggedSticker_) {
        effectAtPoints(c);
        pending_.emplace_back(PAINT_STICKER, c, c, 1);
    }
    onTouchCancelled(touch);
}

void DrawScene::onTouchCancelled(engine::Touch*) {
    stroking_ = false;
    // A cancelled knob drag must not leave the scene stuck in the wiper's
    // mode, where strokes would queue nothing.
    if (paintMode_ == PAINT_WIPE) paintMode_ = savedPaintMode_;
    onUpdatePendingDraws(0);
    if (draggedSticker_) {
        draggedSticker_->removeFromParent();
        draggedSticker_ = nullptr;
    }
    if (particleSystem_) particleSystem_->setEmissionRate(0);
    saveUndoTexture(false);
}

// --- the drain ---------------------------------------------------------------

void DrawScene::onUpdatePendingDraws(float) {
    while (!pending_.empty()) drainGroup();
}

void DrawScene::drainGroup() {
    const int t = pending_.front().type;
    const float tipScale = brushListShown() ? 2.f : 1.f;

    RefPtr<Sprite> source;
    engine::Rect touched;  // canvas pixels the group's stamps can reach
    float scale = 1.f;
    engine::Color3B color(255, 255, 255);
    switch (t) {
    case PAINT_CRAYON:
    case PAINT_BRUSH:
    case PAINT_ERASER:
        source = stampSprite_;
        scale = tipScale;
        color = t == PAINT_CRAYON ? crayonColor_ : t == PAINT_BRUSH ? brushColor_ : engine::Color3B(255, 255, 255);
        break;
    case PAINT_GLITTER:
    case PAINT_PATTERN:
    case PAINT_MAGIC:
        source = stampSprite_;
        scale = t == PAINT_MAGIC ? tipScale : 1.f;
        if (patternSource_) patternSource_->setBlendFunc(kThroughCoverage);
        break;
    case PAINT_STICKER:
        source = draggedSticker_;
        if (source) {
            scale = source->getScale();
            color = source->getColor();
        }
        break;
    case PAINT_WIPE:
        source = Sprite::create(kWhite);
        break;
    default:
        break;
    }
    if (!source || !source->getTexture()) {
        pending_.clear();
        return;
    }

    // A fill without a pattern (the colour image did not load) has nothing
    // to show through the stroke: its group is dropped, the rest flows on.
    if (isMaskedFill(t) && !patternSource_) {
        while (!pending_.empty() && pending_.front().type == t) pending_.pop_front();
        return;
    }

    engine::Texture2D* texture = source->getTexture();
    auto batch = engine::SpriteBatchNode::createWithTexture(texture, 29);
    if (!batch) {
        pending_.clear();
        return;
    }

    if (t == PAINT_WIPE) {
        float minX = pending_.front().from.x, maxX = minX;
        float minY = pending_.front().from.y, maxY = minY;
        while (!pending_.empty() && pending_.front().type == PAINT_WIPE) {
            const PendingDrawInfo& e = pending_.front();
            for (const Vec2& p : {e.from, e.to}) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            pending_.pop_front();
        }
        const engine::Size size = texture->getContentSize();
        auto band = Sprite::createWithTexture(texture);
        band->setAnchorPoint(Vec2(0, 0));
        band->setPosition(minX, minY);
        if (size.width > 0 && size.height > 0) {
            band->setScaleX((std::ceil(maxX) - std::floor(minX)) / size.width);
            band->setScaleY((std::ceil(maxY) - std::floor(minY)) / size.height);
        }
        batch->addChild(band.get());
    } else {
        const engine::Rect rect = source->getTextureRect();
        const float reach = std::max(rect.size.width, rect.size.height) * scale / 2 + 1;
        bool first = true;
        while (!pending_.empty() && pending_.front().type == t) {
            const PendingDrawInfo e = pending_.front();
            pending_.pop_front();
            const int count = std::max(1, e.count);
            for (int i = 1; i <= count; ++i) {
                auto stamp = Sprite::createWithTexture(texture, rect);
                const Vec2 at = e.from + (e.to - e.from) * (static_cast<float>(i) / count);
                stamp->setPosition(at);
                stamp->setScale(scale);
                stamp->setColor(color);
                batch->addChild(stamp.get());
                const engine::Rect around(at.x - reach, at.y - reach, 2 * reach, 2 * reach);
                touched = first ? around : touched.unionWithRect(around);
                first = false;
            }
        }
    }

    switch (t) {
    case PAINT_CRAYON:
    case PAINT_BRUSH:
        batch->setBlendFunc(kNormal);
        drawInto(paintTexture_.get(), batch.get());
        batch->setBlendFunc(kCut);
        drawInto(stickerTexture_.get(), batch.get());
        break;
    case PAINT_ERASER:
    case PAINT_WIPE:
        batch->setBlendFunc(kCut);
        drawInto(paintTexture_.get(), batch.get());
        drawInto(stickerTexture_.get(), batch.get());
        break;
    case PAINT_STICKER:
        batch->setBlendFunc(kNormal);
        drawInto(stickerTexture_.get(), batch.get());
        break;
    default: {  // masked fills
        if (!scratchTexture_) break;
        const engine::Size page = getPageSize();
        const Vec2 centre(page.width / 2, page.height / 2);
        patternSource_->setAnchorPoint(Vec2(0.5f, 0.5f));
        patternSource_->setPosition(centre);
        // Only the stamps' box can gain coverage, and a transparent scratch
        // pixel changes nothing under either blend, so all four page-sized
        // passes are clipped to that box (what lies outside it in the
        // scratch texture is never read).
        const engine::ScissorState outer = engine::ScissorState::capture();
        glDisable(GL_SCISSOR_TEST);
        {
            engine::ScopedScissor clip(touched);
            scratchTexture_->beginWithClear(0, 0, 0, 0);
            batch->visit();
            patternSource_->visit();
            scratchTexture_->end();
            scratchTexture_->setPosition(centre);
            Sprite* shown = scratchTexture_->getSprite();
            shown->setBlendFunc(kNormal);
            drawInto(paintTexture_.get(), scratchTexture_.get());
            shown->setBlendFunc(kCut);
            drawInto(stickerTexture_.get(), scratchTexture_.get());
        }
        outer.restore();
        break;
    }
    }
}

// --- sparkle and sounds ------------------------------------------------------

void DrawScene::effectAtPoints(const Vec2& c) {
    if (paintMode_ != PAINT_STICKER && paintMode_ != PAINT_ERASER && particleEffect_ && canvas_) {
        particleEffect_->setPosition(convertToNodeSpace(canvas_->convertToWorldSpace(c)));
        const engine::Color4F k = getRandomColor();
        if (particleSystem_) {
            particleSystem_->setStartColor(k);
            particleSystem_->setStartColorVar(engine::Color4F(1, 1, 1, 1));
            particleSystem_->setEndColor(engine::Color4F(k.r, k.g, k.b, 0));
            particleSystem_->setEndColorVar(engine::Color4F(1, 1, 1, 1));
            particleSystem_->setEmissionRate(80);
        }
    }
    if (paintMode_ == PAINT_STICKER) SoundManager::it()->playEffect("tool/sticker_stick", kEffectVolume);
}

void DrawScene::effectLineEraser(float previous, float next, char axis) {
    if (!effectNode_) return;
    auto sparkle = LumoUtil::loadLayout("animation/play_particle_02.ccbi", this);
    if (!sparkle) return;
    effectNode_->addChild(sparkle.get());
    sparkle->runAction(engine::Sequence::create({engine::DelayTime::create(1.2f), engine::RemoveSelf::create()}));
    auto* system = dynamic_cast<engine::ParticleSystem*>(sparkle->getChildByTag(1));
    if (system) {
        system->setPosition(0, 0);
        system->setEmissionRate(10);
    }
    if (axis == 'x') {
        sparkle->setPositionY(500);
        sparkle->setRotation(90);
        if (system) system->setPosVar(Vec2(500, 10));
        sparkle->setPositionX(lastPoint_.x);
    } else {
        if (system) system->setPosVar(Vec2(750, 10));
        sparkle->setPositionY(lastPoint_.y);
    }
    if (!system) return;
    if (next > previous) system->setAngle(-90);
    else if (next < previous) system->setAngle(90);
    system->setBlendFunc(kNormal);
    system->setStartColor(getRandomColor());
    system->setEndColor(engine::Color4F(1, 1, 1, 0));
}

engine::Color4F DrawScene::getRandomColor() {
    // An empty list (missing colour file) sparkles white.
    if (particleColors_.empty()) return engine::Color4F(1, 1, 1, 1);
    const engine::Color3B& c = particleColors_[engine::Random::next32() % particleColors_.size()];
    return engine::Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
}

void DrawScene::playDrawingSound() {
    if (celebrationLayer_) return;
    auto pick = [](std::initializer_list<const char*> names) {
        const size_t i = engine::Random::next32() % names.size();
        SoundManager::it()->playEffect(*(names.begin() + i), kEffectVolume);
    };
    switch (paintMode_) {
    case PAINT_CRAYON:
    case PAINT_BRUSH:
        pick({"tool/painting1", "tool/painting2"});
        break;
    case PAINT_MAGIC:
        if (listType_ == 1 || listType_ == 2) pick({"tool/painting1", "tool/painting2"});
        break;
    case PAINT_GLITTER:
        pick({"tool/glitter_new", "tool/glitter_new2", "tool/short"});
        break;
    case PAINT_PATTERN:
        pick({"tool/pattern1", "tool/pattern2", "tool/pattern3"});
        break;
    case PAINT_ERASER:
        pick({"tool/eraser"});
        break;
    case PAINT_WIPE:
        pick({"tool/eraser_bar"});
        break;
    default:
        break;
    }
}
