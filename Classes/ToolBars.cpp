// The tool bar, the strip layer and their collapsing.
#include "ToolBars.h"

#include "ToolType.h"
#include "engine/actions/Actions.h"
#include "engine/ui/MenuItem.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Builds the two bar layers, fills them with buttons and backgrounds, and slides them down and
// back as a pair. createLayers must run before build, which returns at once without the layers;
// markTool and slide do nothing until build has set the menu and the collapse sprite. The
// visibility of down_ is the collapse state itself: slide reads it to pick a direction, then flips
// it.
constexpr int kMoveActionTag = 0x7ab;
// In design units, so it is multiplied by the UI scale wherever a layer is positioned. Both bars
// travel this same distance, which keeps their spacing.
constexpr float kBarTravel = 280.f;
constexpr float kMoveSeconds = 0.3f;
constexpr float kMoveEaseRate = 0.3f;

struct ToolButton {
    const char* normal;
    const char* pressed;
    Vec2 pressedOffset;
    Vec2 position;
};

// Indexed by tool - 1.
const ToolButton kToolButtons[] = {
    {"images/ui/tab_1_crayon_btn.png", "images/ui/tab_1_crayon_btn_t.png", Vec2(-34, -10), Vec2(50, 20)},
    {"images/ui/tab_1_brush_btn.png", "images/ui/tab_1_brush_btn_t.png", Vec2(-33, -10), Vec2(353, 20)},
    {"images/ui/tab_1_glow_btn.png", "images/ui/tab_1_glow_btn_t.png", Vec2(-40, -10), Vec2(657, 20)},
    {"images/ui/tab_1_pattern_btn.png", "images/ui/tab_1_pattern_btn_t.png", Vec2(-30, -10), Vec2(957, 20)},
    {"images/ui/tab_1_stamp_btn.png", "images/ui/tab_1_stamp_btn_t.png", Vec2(-32, -10), Vec2(1263, 20)},
};

}  // namespace

void ToolBars::createLayers(engine::Node* scene, const CanvasLayout& layout, float windowWidth) {
    toolBar_ = engine::Layer::create();
    stripLayer_ = engine::Layer::create();
    for (engine::Layer* layer : {toolBar_.get(), stripLayer_.get()}) {
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(Vec2(0, 0));
        // The width is divided by the scale that setScale applies again, so the layer spans the
        // window: 1000 wide at scale 0.5 gives 2000 units.
        layer->setContentSize(engine::Size(windowWidth / layout.uiScale, layout.designHeight));
        layer->setScale(layout.uiScale);
    }
    toolBar_->setPosition(0, 0);
    stripLayer_->setPosition(0, kBarTravel * layout.uiScale);
    scene->addChild(stripLayer_.get());
    scene->addChild(toolBar_.get());
}

void ToolBars::build(const Locate& locate, const std::function<void(engine::Ref*)>& onTool, bool exactThreeByTwo) {
    if (!toolBar_ || !stripLayer_) return;
    locate("ui/tab_1", 0, -280, kToolBarBackgroundTag, toolBar_.get());

    auto menu = engine::Menu::create();
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(0, 0);
    // The tool number becomes the button's tag, by which markTool finds it. kToolButtons needs a
    // row for each tool in this range.
    for (int tool = tooltype::kFirst; tool <= tooltype::kLast; ++tool) {
        const ToolButton& b = kToolButtons[tool - 1];
        auto normal = Sprite::create(b.normal);
        // A missing picture costs only its own button; the others keep their tags and places.
        if (!normal) continue;
        auto pressed = Sprite::create(b.pressed);
        RefPtr<Sprite> disabled;
        if (pressed) {
            pressed->setPosition(b.pressedOffset);
            // markTool disables the chosen button, so the disabled look reuses the pressed picture
            // and its offset.
            disabled = Sprite::createWithTexture(pressed->getTexture());
            if (disabled) disabled->setPosition(b.pressedOffset);
        }
        auto item = engine::MenuItemSprite::create(normal.get(), pressed.get(), disabled.get(), onTool);
        if (!item) continue;
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(b.position);
        menu->addChild(item.get(), 0, tool);
    }
    menu_ = menu.get();
    toolBar_->addChild(menu.get(), 0, kToolMenuTag);

    // Here down_ stays null, and that alone turns collapsing off.
    if (exactThreeByTwo) {
        locate("ui/tab_2", 0, -252, kStripBackgroundTag, stripLayer_.get());
    } else {
        down_ = locate("ui/tab_2_down", 0, -378, kStripBackgroundTag, stripLayer_.get()).get();
        up_ = locate("ui/tab_2_up", 0, -378, kStripUpTag, stripLayer_.get()).get();
        if (down_) down_->setVisible(true);
        if (up_) up_->setVisible(false);
    }
}

// A listType outside 1 to 5 leaves every button enabled and none chosen.
void ToolBars::markTool(int listType) {
    if (!menu_) return;
    for (int tool = tooltype::kFirst; tool <= tooltype::kLast; ++tool) {
        auto* item = dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(tool));
        if (!item) continue;
        if (tool == listType) {
            item->selected();
            item->setEnabled(false);
        } else {
            item->unselected();
            item->setEnabled(true);
        }
    }
}

// Takes an index from 0, while remember takes the tool number: remember(3, 7) fills slot 2, read
// by remembered(2). The sticker tool has no slot, so index 4 gives 0.
int ToolBars::remembered(int toolIndex) const {
    return toolIndex >= 0 && toolIndex < 4 ? remembered_[toolIndex] : 0;
}

void ToolBars::remember(int tool, int item) {
    if (tool >= TOOL_CRAYON && tool <= TOOL_PATTERN) remembered_[tool - 1] = item;
}

void ToolBars::forgetChoices() {
    for (int& item : remembered_) item = 1;
}

void ToolBars::slide(bool byTouch, float u, const std::function<void()>& whenBack) {
    if (!down_ || !toolBar_ || !stripLayer_) return;
    if (!armed_ && !byTouch) return;
    auto move = [](engine::Node* node, const Vec2& to, RefPtr<engine::FiniteTimeAction> then) {
        // Stops a move still under way, so two never pull at one layer. A stopped return also
        // drops its whenBack, which is part of the tagged sequence.
        node->stopActionByTag(kMoveActionTag);
        RefPtr<engine::ActionInterval> eased = engine::EaseIn::create(engine::MoveTo::create(kMoveSeconds, to), kMoveEaseRate);
        RefPtr<engine::Action> action = eased;
        if (then) action = engine::Sequence::create({eased, then});
        action->setTag(kMoveActionTag);
        node->runAction(action.get());
    };
    const bool expanded = down_->isVisible();
    if (expanded) {
        move(toolBar_.get(), Vec2(0, -kBarTravel * u), nullptr);
        move(stripLayer_.get(), Vec2(0, 0), nullptr);
        // The first collapse by touch arms the bars, so later calls without a touch work too.
        armed_ = true;
    } else {
        move(toolBar_.get(), Vec2(0, 0), nullptr);
        move(stripLayer_.get(), Vec2(0, kBarTravel * u), engine::CallFunc::create(whenBack));
    }
    // Flipped as the move starts, not when it ends, so another call in mid-slide reverses the
    // direction.
    down_->setVisible(!expanded);
    if (up_) up_->setVisible(expanded);
}
