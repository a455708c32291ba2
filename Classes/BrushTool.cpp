// The strip's animated figures: parts, tint, blink and wave loops.
#include "BrushTool.h"

#include "LumoUtil.h"
#include "SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "common/strutil.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Assembles a figure from separate pictures and loaded animation layouts, then keeps its face and
// hand moving with actions that renew themselves. A type string picks the pictures, and an unknown
// type ends creation. A part that fails to load is left out, so the stored child pointers may be
// null and later calls test them first. Both loops run as tagged actions on the figure itself,
// which lets one be restarted without touching the other.
constexpr const char* kTag = "BrushTool";
constexpr int kEyeLoopTag = 0x5e1e;
constexpr int kHandLoopTag = 0x5e1f;
constexpr int kNoteCount = 24;

// Null when the picture cannot be loaded; the caller then goes on without that part.
RefPtr<Sprite> part(const std::string& file, const Vec2& anchor, const Vec2& position) {
    auto sprite = Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

// bodyX is where the body's left edge sits, left of the figure's origin. raisedShadowDx counts
// from bodyX, not from the origin: for a crayon -50 + 10 puts the raised shadow at x = -40.
struct Look {
    std::string body;
    float bodyX;
    std::string shadow, raisedShadow;
    float raisedShadowDx;
};

// Crayons and brushes have a special picture for item 1 and share one picture among all other
// items, while glitter has a picture per item: item 7 gives glitter_icon_07.png. On false, look is
// left untouched.
bool lookFor(const std::string& type, int item, Look& look) {
    if (type == "crayon") {
        look = {item == 1 ? "images/draw/thumb/crayon/crayon_magic.png" : "images/draw/thumb/crayon/crayon_01.png",
                -50.f, "images/draw/thumb/crayon/crayon_shadow.png", "images/draw/thumb/crayon/crayon_shadow_t.png",
                10.f};
    } else if (type == "brush") {
        look = {item == 1 ? "images/draw/thumb/brush/brush_magic.png" : "images/draw/thumb/brush/brush_01.png",
                -62.f, "images/draw/thumb/brush/brush_shadow.png", "images/draw/thumb/brush/brush_shadow_t.png", 15.f};
    } else if (type == "glitter") {
        look = {strutil::format("images/draw/thumb/glitter/glitter_icon_%02d.png", item), -50.f,
                "images/draw/thumb/glitter/glitter_shadow.png", "images/draw/thumb/glitter/glitter_shadow_t.png", 10.f};
    } else {
        return false;
    }
    return true;
}

}  // namespace

RefPtr<BrushTool> BrushTool::create(const std::string& type, int item, int eyeVariant) {
    auto tool = engine::makeRef<BrushTool>();
    if (!tool->initWithType(type, item, eyeVariant)) return nullptr;
    return tool;
}

bool BrushTool::initWithType(const std::string& type, int item, int eyeVariant) {
    Look look;
    if (!lookFor(type, item, look)) {
        engine::logDebug(kTag, "no figure of type '%s'", type.c_str());
        return false;
    }
    if (!Sprite::init()) return false;
    type_ = type;
    item_ = item;
    setScale(kScale);

    auto body = part(look.body, Vec2(0, 0), Vec2(look.bodyX, 0));
    const engine::Size bodySize = body ? body->getContentSize() : engine::Size();
    // The body's top-right corner, from which overlays and shadows hang. A crayon body 100 wide
    // and 200 high gives (-50 + 100, 200) = (50, 200).
    const Vec2 corner(look.bodyX + bodySize.width, bodySize.height);

    std::vector<RefPtr<Sprite>> extras;
    if (item >= 2 && type == "crayon") {
        extras.push_back(part("images/draw/thumb/crayon/crayon_02.png", Vec2(1, 1), corner));
    } else if (item >= 2 && type == "brush") {
        // brush_02 must go in first: the front of extras becomes the part that takes the tint.
        extras.push_back(part("images/draw/thumb/brush/brush_02.png", Vec2(1, 1), corner));
        extras.push_back(part("images/draw/thumb/brush/brush_03.png", Vec2(1, 1), corner));
    }

    auto shadow = part(look.shadow, Vec2(1, 1), Vec2(corner.x + 5, corner.y - 5));
    auto raised = part(look.raisedShadow, Vec2(0, 1), Vec2(look.bodyX + look.raisedShadowDx, corner.y - 10));
    // Raised shadow, effect and hand all start hidden, the same state showHand(false) leaves.
    if (raised) raised->setVisible(false);

    auto effect = LumoUtil::loadLayout("animation/play_crayon_t_effect.ccbi", this);
    if (effect) {
        effect->setPosition(-5, 140);
        effect->setVisible(false);
    }
    auto eye = LumoUtil::loadLayout(strutil::format("animation/play_crayon_eye_%02d.ccbi", eyeVariant), this);
    if (eye) {
        eye->setScale(eyeVariant == 4 ? 0.4f : 0.8f);
        eye->setPosition(eyeVariant == 4 ? Vec2(1, 145) : Vec2(0, 167));
    }
    auto hand = LumoUtil::loadLayout("animation/play_crayon_t.ccbi", this);
    if (hand) {
        hand->setScale(0.7f);
        hand->setPosition(0, 167);
        hand->setVisible(false);
    }

    // Drawing order: shadows under everything, the face and hand on top.
    if (shadow) addChild(shadow.get());
    if (raised) addChild(raised.get());
    if (effect) addChild(effect.get());
    if (body) addChild(body.get());
    for (const auto& e : extras) {
        if (e) addChild(e.get());
    }
    if (eye) addChild(eye.get());
    if (hand) addChild(hand.get());
    // The local references end with this function, so these plain pointers rely on the addChild
    // calls above.
    body_ = body.get();
    shadow_ = shadow.get();
    raisedShadow_ = raised.get();
    effect_ = effect.get();
    eye_ = eye.get();
    hand_ = hand.get();
    // Stays null for brush items below 2 and when brush_02 did not load; setBrushColor then
    // changes nothing.
    if (type == "brush" && !extras.empty()) paintPart_ = extras.front().get();

    animateEye();
    animateHand();
    return true;
}

void BrushTool::setBrushColor(const engine::Color3B& color) {
    if (type_ == "crayon" && body_) body_->setColor(color);
    if (type_ == "brush" && paintPart_) paintPart_->setColor(color);
}

// Swaps the resting shadow for the raised one along with the hand. Hiding ends there; showing also
// plays the effect once. The wave loop runs whether or not the hand is visible.
void BrushTool::showHand(bool show, bool withSound) {
    if (hand_) hand_->setVisible(show);
    if (raisedShadow_) raisedShadow_->setVisible(show);
    if (shadow_) shadow_->setVisible(!show);
    if (effect_) effect_->setVisible(show);
    if (!show) return;
    if (effect_) {
        LumoUtil::runAnimationForSequenceName(effect_, "effect", false);
        if (engine::Node* notes = effect_->getChildByTag(1)) {
            for (int tag = 1; tag <= kNoteCount; ++tag) {
                if (engine::Node* n = notes->getChildByTag(tag)) {
                    LumoUtil::runAnimationForSequenceName(n, "Default Timeline", false);
                }
            }
        }
    }
    if (withSound) {
        // Wraps item numbers onto notes 1 to 15: 14 stays 14, 15 and 30 give 15, 16 gives 1.
        const int note = item_ % 15 == 0 ? 15 : item_ % 15;
        SoundManager::it()->playEffect(strutil::format("doremi/%02d", note), SoundManager::kEffectVolume);
    }
}

void BrushTool::animateEye() {
    // Drops the pending round first; otherwise a second call would leave two loops running side by
    // side.
    stopActionByTag(kEyeLoopTag);
    eyeLoop();
}

void BrushTool::animateHand() {
    stopActionByTag(kHandLoopTag);
    handLoop();
}

// Each round draws its own pause, so the figures of a strip drift apart.
void BrushTool::eyeLoop() {
    if (!eye_) return;
    LumoUtil::runAnimationForSequenceName(eye_, "eye", false);
    // Whole seconds from 5 to 9.
    const float delay = 5.f + static_cast<float>(engine::Random::next32() % 5);
    auto again = engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this] { eyeLoop(); })});
    // The tag is what lets animateEye find and stop this pending round.
    again->setTag(kEyeLoopTag);
    runAction(again);
}

void BrushTool::handLoop() {
    if (!hand_) return;
    LumoUtil::runAnimationForSequenceName(hand_, "hand", false);
    // The lowest random bit picks a pause of 1 or 2 seconds.
    const float delay = 1.f + static_cast<float>(engine::Random::next32() & 1);
    auto again = engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this] { handLoop(); })});
    again->setTag(kHandLoopTag);
    runAction(again);
}
