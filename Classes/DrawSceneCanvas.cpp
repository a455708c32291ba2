// The colouring scene's canvas side: touches become operations of the
// stroke engine, the per-frame drain, and the sparkle and drawing sounds
// that follow the finger.
#include "DrawScene.h"

#include "LumoUtil.h"
#include "SoundManager.h"
#include "ToolType.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/input/Touch.h"
#include "engine/render/BlendFunc.h"

using engine::BlendFunc;
using engine::Sprite;
using engine::Vec2;

// --- touches -----------------------------------------------------------------

bool DrawScene::onTouchBegan(engine::Touch* touch) {
    // Returning false declines the touch while a popup or the celebration is up. The canvas_ test
    // also covers the unguarded conversion two lines down.
    if (modalPopup_ || celebrationLayer_ || !canvas_) return false;
    const Vec2 location = touch->getLocation();
    const Vec2 c = canvas_->convertToNodeSpace(location);
    const Vec2 uiPoint = uiLayer_ ? uiLayer_->convertToNodeSpace(location) : location;
    // The knob is a child of uiLayer_ and its bounding box is in that layer's units, so it needs
    // uiPoint; c, in canvas units, is for the page test.
    const bool onKnob = knob_ && knob_->boundingBox().containsPoint(uiPoint);
    const int mode = strokes_.paintMode();

    // Placing a sticker: the finger may come from the strip, which lets it
    // through to us.
    if (mode == PAINT_STICKER && !onKnob) return true;
    // The line art sits in the canvas, so its box and c share one space. A page without line art
    // falls back to a rectangle of the page size starting at the origin.
    const engine::Rect page = lineArt_ ? lineArt_->boundingBox() : engine::Rect(engine::Vec2(), getPageSize());
    if (page.containsPoint(c)) {
        if (strokes_.isStroking()) return false;  // another finger is drawing
        if (particleSystem_) {
            // The texture is chosen once per stroke, before effectAtPoints below turns the
            // emission up. If the sprite for this mode did not load, the previous texture stays.
            Sprite* source = mode == PAINT_GLITTER ? glitterSparkSprite_.get() : particleImageSprite_.get();
            if (source) particleSystem_->setTexture(source->getTexture());
        }
        playDrawingSound();
        strokes_.startStroke(c);
        effectAtPoints(c);
        return true;
    }
    if (onKnob) {
        // Starts away from a multiple of 40, the value on which onTouchMoved repeats the sound;
        // the first sound is played below.
        strokes_.setMoveCounter(1);
        const engine::Size pageSize = getPageSize();
        if (layout_.phone) {
            const float k = layout_.clampWiper(knob_->getPositionX());
            knob_->setPositionX(k);
            // Gives the wipe its starting edge in page units: a fraction of 0.25 on a page 1000
            // wide gives 250. Only the sliding axis is set here, as wipeMove writes the other one.
            strokes_.lastPoint().x = layout_.wiperFraction(k) * pageSize.width;
        } else {
            const float k = layout_.clampWiper(knob_->getPositionY());
            knob_->setPositionY(k);
            strokes_.lastPoint().y = layout_.wiperFraction(k) * pageSize.height;
        }
        strokes_.startWipe();
        // Comes after startWipe because playDrawingSound picks its sound by the paint mode current
        // at that moment.
        playDrawingSound();
        return true;
    }
    return false;
}

void DrawScene::onTouchMoved(engine::Touch* touch) {
    if (!canvas_) return;
    const Vec2 location = touch->getLocation();
    const Vec2 c = canvas_->convertToNodeSpace(location);
    const int mode = strokes_.paintMode();
    if (mode == PAINT_STICKER) {
        if (Sprite* sticker = strokes_.draggedSticker()) {
            sticker->setVisible(true);
            sticker->setPosition(dragNode_ ? dragNode_->convertToNodeSpace(location) : c);
        }
    } else {
        strokes_.countMove();
        if (mode == PAINT_WIPE) {
            wipeMove(touch);
        } else {
            strokes_.continueStroke(c);
            effectAtPoints(c);
        }
    }
    const int moves = strokes_.moveCounter();
    // Glitter sounds at counts 20, 40, 60, the other tools at 40, 80. Dragging a sticker does not
    // advance the counter, and playDrawingSound has no case for stickers, so it stays silent
    // whatever the count.
    if (moves % 40 == 0 || (mode == PAINT_GLITTER && moves % 20 == 0)) playDrawingSound();
}

// Slides the knob along its track and turns its clamped place into a page coordinate. The last
// point gets 0 on the other axis and the next one the full page size, so a phone sweep from 200 to
// 300 on a page 700 high runs from (200, 0) to (300, 700).
void DrawScene::wipeMove(engine::Touch* touch) {
    if (!knob_) return;
    const Vec2 scenePoint = convertToNodeSpace(touch->getLocation());
    const engine::Size page = getPageSize();
    // A reference into the stroke engine, so the writes to last below change the engine's own
    // point.
    Vec2& last = strokes_.lastPoint();
    Vec2 next;
    if (layout_.phone) {
        // The UI layer lies at the scene's origin scaled by uiScale, so dividing gives knob units:
        // at a scale of 0.5, scene x 300 becomes 600.
        knob_->setPositionX(scenePoint.x / layout_.uiScale);
        const float k = layout_.clampWiper(knob_->getPositionX());
        knob_->setPositionX(k);
        last.y = 0;
        next = Vec2(layout_.wiperFraction(k) * page.width, page.height);
        effectLineEraser(last.x, next.x, 'x');
    } else {
        knob_->setPositionY(scenePoint.y / layout_.uiScale);
        const float k = layout_.clampWiper(knob_->getPositionY());
        knob_->setPositionY(k);
        last.x = 0;
        next = Vec2(page.width, layout_.wiperFraction(k) * page.height);
        effectLineEraser(last.y, next.y, 'y');
    }
    // Must follow effectLineEraser, which reads lastPoint() to place the sparkle where this sweep
    // starts.
    strokes_.wipeTo(next);
}

// A lifted finger does its own work first and then shares the cleanup of onTouchCancelled. The
// sticker has to be queued before that call, which drains the queue and lets go of the dragged
// sticker.
void DrawScene::onTouchEnded(engine::Touch* touch) {
    strokes_.endStroke();
    const Vec2 c = canvas_ ? canvas_->convertToNodeSpace(touch->getLocation()) : Vec2();
    if (strokes_.paintMode() == PAINT_WIPE) {
        strokes_.endWipe();
    } else if (strokes_.paintMode() == PAINT_STICKER && strokes_.draggedSticker()) {
        // In sticker mode this only plays the sticking sound; the sparkle is skipped.
        effectAtPoints(c);
        strokes_.queue(PendingDrawInfo(PAINT_STICKER, c, c, 1));
    }
    onTouchCancelled(touch);
}

void DrawScene::onTouchCancelled(engine::Touch*) {
    strokes_.endStroke();
    // A cancelled knob drag must not leave the scene stuck in the wiper's
    // mode, where strokes would queue nothing.
    strokes_.endWipe();
    // Drains now instead of waiting for the next frame, so that operations still queued are on the
    // page before saveUndoTexture runs.
    onUpdatePendingDraws(0);
    strokes_.setDraggedSticker(nullptr, nullptr);
    // Stops new particles only; the next effectAtPoints of a painting stroke sets the rate again.
    if (particleSystem_) particleSystem_->setEmissionRate(0);
    saveUndoTexture(false);
}

// --- the drain ---------------------------------------------------------------

void DrawScene::onUpdatePendingDraws(float) { strokes_.drain(getListType() == TOOL_BRUSH); }

// --- sparkle and sounds ------------------------------------------------------

void DrawScene::effectAtPoints(const Vec2& c) {
    if (strokes_.paintMode() != PAINT_STICKER && strokes_.paintMode() != PAINT_ERASER && particleEffect_ && canvas_) {
        // The effect node is a child of the scene, not of the canvas, so the point goes through
        // world space.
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
    if (strokes_.paintMode() == PAINT_STICKER) SoundManager::it()->playEffect("tool/sticker_stick", SoundManager::kEffectVolume);
}

// Adds a new sparkle for each knob move, placed at the sweep's starting edge.
void DrawScene::effectLineEraser(float previous, float next, char axis) {
    if (!effectNode_) return;
    auto sparkle = LumoUtil::loadLayout("animation/play_particle_02.ccbi", this);
    if (!sparkle) return;
    effectNode_->addChild(sparkle.get());
    // Each sparkle removes itself after 1.2 seconds, otherwise a long wipe would keep piling nodes
    // onto effectNode_.
    sparkle->runAction(engine::Sequence::create({engine::DelayTime::create(1.2f), engine::RemoveSelf::create()}));
    auto* system = dynamic_cast<engine::ParticleSystem*>(sparkle->getChildByTag(1));
    if (system) {
        system->setPosition(0, 0);
        system->setEmissionRate(10);
    }
    if (axis == 'x') {
        sparkle->setPositionY(500);
        // The quarter turn lays the wide spread set below along the vertical edge of a phone wipe.
        sparkle->setRotation(90);
        if (system) system->setPosVar(Vec2(500, 10));
        sparkle->setPositionX(strokes_.lastPoint().x);
    } else {
        if (system) system->setPosVar(Vec2(750, 10));
        sparkle->setPositionY(strokes_.lastPoint().y);
    }
    if (!system) return;
    // When the knob has not moved, as when held against the end of its range, the angle from the
    // layout file stays.
    if (next > previous) system->setAngle(-90);
    else if (next < previous) system->setAngle(90);
    system->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    system->setStartColor(getRandomColor());
    system->setEndColor(engine::Color4F(1, 1, 1, 0));
}

engine::Color4F DrawScene::getRandomColor() {
    // An empty list (missing colour file) sparkles white.
    if (particleColors_.empty()) return engine::Color4F(1, 1, 1, 1);
    // The empty test above also keeps this remainder from dividing by zero. Bytes become
    // fractions: (255, 51, 0) gives (1, 0.2, 0), fully opaque.
    const engine::Color3B& c = particleColors_[engine::Random::next32() % particleColors_.size()];
    return engine::Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
}

void DrawScene::playDrawingSound() {
    if (celebrationLayer_) return;
    auto pick = [](std::initializer_list<const char*> names) {
        // The remainder keeps the index inside the list: with three names a draw of 7 gives 1, the
        // second name. A single name always gives 0.
        const size_t i = engine::Random::next32() % names.size();
        SoundManager::it()->playEffect(*(names.begin() + i), SoundManager::kEffectVolume);
    };
    switch (strokes_.paintMode()) {
    case PAINT_CRAYON:
    case PAINT_BRUSH:
        pick({"tool/painting1", "tool/painting2"});
        break;
    case PAINT_MAGIC:
        // The magic mode sounds like painting only when the crayon or brush list is open; with
        // another list it is silent.
        if (getListType() == TOOL_CRAYON || getListType() == TOOL_BRUSH) pick({"tool/painting1", "tool/painting2"});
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
