// The colouring scene's tools: the tool bar, the palette strip it shows,
// what a choice in the strip does to the stroke engine, the sticker pulled
// out of the strip, and the bars collapsing to give the page room.
#include <cmath>

#include "DrawScene.h"
#include "DrawTabTwo.h"
#include "SoundManager.h"
#include "ToolType.h"
#include "UserDataManager.h"
#include "bridge/QxGameWebLog.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "common/strutil.h"

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kTag = "DrawSceneTools";
constexpr int kToolBarBackgroundTag = 201;
constexpr int kStripBackgroundTag = 301;  // also the "down" sprite off 3:2
constexpr int kStripUpTag = 302;
constexpr int kStripTag = 1;
constexpr int kToolMenuTag = 202;
constexpr int kMoveActionTag = 0x7ab;
constexpr float kBarTravel = 280.f;
constexpr float kMoveSeconds = 0.3f;
constexpr float kMoveEaseRate = 0.3f;
constexpr float kCollapseSeconds = 3.f;
constexpr float kStickerScale = 0.72f;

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

std::string toolSound(int tool, const std::string& language) {
    static const char* const kNames[] = {"crayon", "brush", "glitter", "pattern", "sticker"};
    if (!tooltype::isValid(tool)) return "button_splash";
    if (language == "ko") return std::string("tool/") + kNames[tool - 1] + "_kr";
    if (language == "en") return std::string("tool/") + kNames[tool - 1];
    return "button_splash";
}

void purgeUnusedTextures() { engine::TextureCache::getInstance()->removeUnusedTextures(); }

}  // namespace

// --- building ------------------------------------------------------------------

bool DrawScene::isExactThreeByTwo(float width, float height) {
    return width > 0 && std::fabs(height / width - 1.5f) < 0.00001f;
}

void DrawScene::buildToolBars() {
    if (!toolBarLayer_ || !stripLayer_) return;
    locateSprite("ui/tab_1", 0, -280, kToolBarBackgroundTag, toolBarLayer_.get());

    auto menu = engine::Menu::create();
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(0, 0);
    for (int tool = tooltype::kFirst; tool <= tooltype::kLast; ++tool) {
        const ToolButton& b = kToolButtons[tool - 1];
        auto normal = Sprite::create(b.normal);
        if (!normal) continue;
        auto pressed = Sprite::create(b.pressed);
        RefPtr<Sprite> disabled;
        if (pressed) {
            pressed->setPosition(b.pressedOffset);
            disabled = Sprite::createWithTexture(pressed->getTexture());
            if (disabled) disabled->setPosition(b.pressedOffset);
        }
        auto item = engine::MenuItemSprite::create(normal.get(), pressed.get(), disabled.get(),
                                                   [this](engine::Ref* sender) { tab1Handler(sender); });
        if (!item) continue;
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(b.position);
        menu->addChild(item.get(), 0, tool);
    }
    toolMenu_ = menu.get();
    toolBarLayer_->addChild(menu.get(), 0, kToolMenuTag);

    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (isExactThreeByTwo(win.width, win.height)) {
        locateSprite("ui/tab_2", 0, -252, kStripBackgroundTag, stripLayer_.get());
    } else {
        tabDown_ = locateSprite("ui/tab_2_down", 0, -378, kStripBackgroundTag, stripLayer_.get()).get();
        tabUp_ = locateSprite("ui/tab_2_up", 0, -378, kStripUpTag, stripLayer_.get()).get();
        if (tabDown_) tabDown_->setVisible(true);
        if (tabUp_) tabUp_->setVisible(false);
    }
}

void DrawScene::detachStrip() {
    stopTabTimer();
    if (tabTwo_) tabTwo_->setDelegate(nullptr);
    tabTwo_ = nullptr;
}

// --- the tool bar ------------------------------------------------------------------

void DrawScene::tab1Handler(engine::Ref* sender) {
    if (modalPopup_ || celebrationLayer_) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int tool = button->getTag();
    if (!tooltype::isValid(tool)) return;
    // The first tool other than the crayon shows the child the bars can go.
    if (!collapseArmed_ && tool != TOOL_CRAYON) {
        collapseArmed_ = true;
        tabShowHide(false);
    } else {
        startTabTimer();
    }
    SoundManager::it()->playEffect(toolSound(tool, UserDataManager::it()->getCurrentLanguageCode()), SoundManager::kEffectVolume);
    QxGameWebLog::sharedInstance()->log("selectTool", "ToolType", tooltype::name(tool), nullptr);
    setTab2List(tool);
    purgeUnusedTextures();
}

void DrawScene::setTab2List(int listType) {
    if (!tooltype::isValid(listType)) return;
    if (toolMenu_) {
        for (int tool = tooltype::kFirst; tool <= tooltype::kLast; ++tool) {
            auto* item = dynamic_cast<engine::MenuItem*>(toolMenu_->getChildByTag(tool));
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
    if (stripLayer_ && !stripLayer_->getChildByTag(kStripTag)) {
        auto strip = DrawTabTwo::create();
        if (!strip) {
            engine::logDebug(kTag, "the palette strip did not initialise");
            return;
        }
        strip->setDelegate(this);
        stripLayer_->addChild(strip.get(), 0, kStripTag);
        tabTwo_ = strip.get();
        QxGameWebLog::sharedInstance()->log("selectTool", "ToolType", "crayon", nullptr);
    }
    if (!tabTwo_) return;
    tabTwo_->initWithIndex(listType, palette_);
}

// --- choosing an item ----------------------------------------------------------------

int DrawScene::getSelectIndex(int toolIndex) {
    return toolIndex >= 0 && toolIndex < 4 ? selectedItem_[toolIndex] : 0;
}

bool DrawScene::isShowDoneAni() { return celebrationLayer_ != nullptr; }

int DrawScene::getListType() const { return tabTwo_ ? tabTwo_->getListType() : TOOL_CRAYON; }

bool DrawScene::followsStripTouches() { return strokes_.paintMode() == PAINT_STICKER; }

void DrawScene::selectThumb(int tool, int item) {
    if (modalPopup_) return;
    if (tool >= TOOL_CRAYON && tool <= TOOL_PATTERN) selectedItem_[tool - 1] = item;
    if (tabTwo_) {
        crayonColor_ = tabTwo_->getCrayonColor();
        brushColor_ = tabTwo_->getBrushColor();
    }
    strokes_.setPatternSource(nullptr);
    switch (tool) {
        case TOOL_CRAYON:
        case TOOL_BRUSH:
            if (item == 0) {
                strokes_.setPaintMode(PAINT_ERASER);
            } else if (item == 1) {
                selectColorImageAsMagic();
            } else {
                strokes_.setPaintMode(tool == TOOL_CRAYON ? PAINT_CRAYON : PAINT_BRUSH);
            }
            break;
        case TOOL_GLITTER:
        case TOOL_PATTERN:
            if (item == 0) {
                strokes_.setPaintMode(PAINT_ERASER);
            } else {
                strokes_.setPaintMode(tool == TOOL_GLITTER ? PAINT_GLITTER : PAINT_PATTERN);
                strokes_.setPatternSource(
                    tiledSource(tool == TOOL_GLITTER
                                    ? strutil::format("images/draw/source/glitterpattern/glitter_%02d.png", item)
                                    : strutil::format("images/draw/thumb/pattern/pattern_%02d.png", item))
                        .get());
            }
            break;
        case TOOL_STICKER: strokes_.setPaintMode(PAINT_STICKER); break;
        default: break;
    }
    purgeUnusedTextures();
}

// The tile repeated over the whole page, drawn once per choice so strokes
// only reveal it.
RefPtr<Sprite> DrawScene::tiledSource(const std::string& tileFile) {
    auto tile = Sprite::create(tileFile);
    if (!tile) return nullptr;
    const engine::Size t = tile->getContentSize();
    const engine::Size page = getPageSize();
    if (t.width <= 0 || t.height <= 0) return nullptr;
    auto texture = engine::RenderTexture::create(static_cast<int>(page.width), static_cast<int>(page.height));
    if (!texture) return nullptr;
    const int columns = static_cast<int>(std::ceil(page.width / t.width) + 1);
    const int count = static_cast<int>(columns * (std::ceil(page.height / t.height) + 1));
    texture->beginWithClear(0, 0, 0, 0);
    for (int k = 0; k < count; ++k) {
        tile->setPosition(static_cast<float>(k % columns) * t.width, static_cast<float>(k / columns) * t.height);
        tile->visit();
    }
    texture->end();
    auto source = Sprite::createWithTexture(texture->getTexture());
    if (source) source->setFlipY(true);
    return source;
}

// --- stickers --------------------------------------------------------------------

void DrawScene::setDragStickerStart(int) { strokes_.setPaintMode(PAINT_STICKER); }

void DrawScene::setDragSticker(int item) {
    if (item < 0) return;
    auto sticker = Sprite::create(strutil::format("images/draw/source/sticker/sticker_icon_%02d.png", item + 1));
    if (sticker) sticker->setScale(kStickerScale);
    setDraggedSticker(sticker.get());
    SoundManager::it()->playEffect("tool/sticker_select", SoundManager::kEffectVolume);
}

// --- collapsing the bars ---------------------------------------------------------------

void DrawScene::tabShowHide(bool byTouch) {
    if (!tabDown_ || !toolBarLayer_ || !stripLayer_) return;
    if (!collapseArmed_ && !byTouch) return;
    const float u = layout_.uiScale;
    auto move = [](engine::Node* node, const Vec2& to, RefPtr<engine::FiniteTimeAction> then) {
        node->stopActionByTag(kMoveActionTag);
        RefPtr<engine::ActionInterval> eased = engine::EaseIn::create(engine::MoveTo::create(kMoveSeconds, to), kMoveEaseRate);
        RefPtr<engine::Action> action = eased;
        if (then) action = engine::Sequence::create({eased, then});
        action->setTag(kMoveActionTag);
        node->runAction(action.get());
    };
    const bool expanded = tabDown_->isVisible();
    if (expanded) {
        move(toolBarLayer_.get(), Vec2(0, -kBarTravel * u), nullptr);
        move(stripLayer_.get(), Vec2(0, 0), nullptr);
        collapseArmed_ = true;
    } else {
        move(toolBarLayer_.get(), Vec2(0, 0), nullptr);
        move(stripLayer_.get(), Vec2(0, kBarTravel * u), engine::CallFunc::create([this] { startTabTimer(); }));
    }
    tabDown_->setVisible(!expanded);
    if (tabUp_) tabUp_->setVisible(expanded);
}

bool DrawScene::isTabExpanded() const { return !tabDown_ || tabDown_->isVisible(); }

void DrawScene::startTabTimer() {
    if (!tabDown_) return;
    stopTabTimer();
    schedule(&DrawScene::doTabTimer, kCollapseSeconds);
}

void DrawScene::stopTabTimer() { unschedule(&DrawScene::doTabTimer); }

void DrawScene::extendTimer() { startTabTimer(); }

void DrawScene::doTabTimer(float) {
    stopTabTimer();
    if (tabDown_ && tabDown_->isVisible()) tabShowHide(false);
}
