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

// Turns taps on the tool bar and choices in the palette strip into settings of the stroke engine.
// A tap goes from tab1Handler to setTab2List, which makes the strip on first use and loads the
// tool's list into it. Except for stickers, the strip answers during that load by calling
// selectThumb with the remembered item, so paint mode, colour and pattern source are set without a
// second tap. Bar taps, strip touches and finished slides restart one shared countdown, and when
// it runs out the bars collapse.
constexpr const char* kTag = "DrawSceneTools";
constexpr float kCollapseSeconds = 3.f;
constexpr float kStickerScale = 0.72f;

// Tool numbers start at 1 and the names at 0, so the validity check has to come before the lookup.
// Tool 2 gives "tool/brush_kr" for "ko" and "tool/brush" for "en"; other languages get the plain
// button sound.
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
    // A 640 by 960 view gives 1.5 and passes, 640 by 1136 gives 1.775 and does not. The tolerance
    // absorbs float rounding, and the width check keeps the division from zero.
    return width > 0 && std::fabs(height / width - 1.5f) < 0.00001f;
}

void DrawScene::buildToolBars() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    bars_.build([this](const std::string& name, int x, int y, int tag,
                       engine::Node* parent) { return locateSprite(name, x, y, tag, parent); },
                [this](engine::Ref* sender) { tab1Handler(sender); }, isExactThreeByTwo(win.width, win.height));
}

void DrawScene::detachStrip() {
    // The countdown and the strip's link back to the scene are cut before the strip is forgotten,
    // so neither can call into a scene that is being taken down.
    stopTabTimer();
    if (bars_.strip()) bars_.strip()->setDelegate(nullptr);
    bars_.setStrip(nullptr);
}

// --- the tool bar ------------------------------------------------------------------

void DrawScene::tab1Handler(engine::Ref* sender) {
    if (modalPopup_ || celebrationLayer_) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int tool = button->getTag();
    if (!tooltype::isValid(tool)) return;
    // The first tool other than the crayon shows the child the bars can go.
    if (!bars_.isArmed() && tool != TOOL_CRAYON) {
        // Arming happens once. This tap slides the bars and leaves the countdown to the slide's
        // callback; later taps only restart the countdown.
        bars_.arm();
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
    bars_.markTool(listType);
    engine::Layer* stripLayer = bars_.stripLayer();
    if (stripLayer && !stripLayer->getChildByTag(ToolBars::kStripTag)) {
        auto strip = DrawTabTwo::create();
        if (!strip) {
            engine::logDebug(kTag, "the palette strip did not initialise");
            return;
        }
        // The delegate must be in place before initWithIndex below, which asks it for the
        // remembered item and calls its selectThumb. Without it the list would show but nothing
        // would be chosen.
        strip->setDelegate(this);
        stripLayer->addChild(strip.get(), 0, ToolBars::kStripTag);
        bars_.setStrip(strip.get());
        QxGameWebLog::sharedInstance()->log("selectTool", "ToolType", "crayon", nullptr);
    }
    if (!bars_.strip()) return;
    bars_.strip()->initWithIndex(listType, palette_);
}

// --- choosing an item ----------------------------------------------------------------

int DrawScene::getSelectIndex(int toolIndex) { return bars_.remembered(toolIndex); }

bool DrawScene::isShowDoneAni() { return celebrationLayer_ != nullptr; }

int DrawScene::getListType() const { return bars_.strip() ? bars_.strip()->getListType() : TOOL_CRAYON; }

bool DrawScene::followsStripTouches() { return strokes_.paintMode() == PAINT_STICKER; }

void DrawScene::selectThumb(int tool, int item) {
    // Nothing is remembered or changed under a popup. loadFinalImage therefore has to hide its
    // popup before it calls setTab2List, or the choice made there would end here.
    if (modalPopup_) return;
    bars_.remember(tool, item);
    // Items 0 and 1 of the crayon and brush lists are the eraser and the
    // magic crayon; the palette's colours follow.
    if ((tool == TOOL_CRAYON || tool == TOOL_BRUSH) && item >= 2 && static_cast<size_t>(item - 2) < palette_.size()) {
        // Item 2 is palette_[0]. Crayon and brush each have their own colour setting, so choosing
        // for one leaves the other's alone.
        if (tool == TOOL_CRAYON) strokes_.setCrayonColor(palette_[item - 2]);
        else strokes_.setBrushColor(palette_[item - 2]);
    }
    // Cleared before the switch, so a pattern chosen earlier cannot linger under a tool that uses
    // none; glitter and pattern set theirs again below.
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
                // Item 0 is the eraser, so item 3 is glitter_03.png or pattern_03.png. If the tile
                // cannot be loaded the source stays null although the paint mode has changed.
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
    // The extra column and row cover tiles placed by their middle. For a page 1200 wide and tiles
    // of 300, four columns centred at 0 to 900 reach only 1050; the fifth fills the rest.
    const int columns = static_cast<int>(std::ceil(page.width / t.width) + 1);
    const int count = static_cast<int>(columns * (std::ceil(page.height / t.height) + 1));
    texture->beginWithClear(0, 0, 0, 0);
    for (int k = 0; k < count; ++k) {
        // One sprite is moved and drawn again for each place, row by row: with 5 columns, k = 7 is
        // column 2 of row 1.
        tile->setPosition(static_cast<float>(k % columns) * t.width, static_cast<float>(k / columns) * t.height);
        tile->visit();
    }
    texture->end();
    auto source = Sprite::createWithTexture(texture->getTexture());
    // A render texture holds its picture upside down, so the sprite is flipped to stand upright.
    if (source) source->setFlipY(true);
    return source;
}

// --- stickers --------------------------------------------------------------------

void DrawScene::setDragStickerStart(int) { strokes_.setPaintMode(PAINT_STICKER); }

void DrawScene::setDragSticker(int item) {
    if (item < 0) return;
    // Items count from 0 and the pictures from 1: item 0 is sticker_icon_01.png, the same
    // numbering as the strip's thumbnails.
    auto sticker = Sprite::create(strutil::format("images/draw/source/sticker/sticker_icon_%02d.png", item + 1));
    if (sticker) sticker->setScale(kStickerScale);
    setDraggedSticker(sticker.get());
    SoundManager::it()->playEffect("tool/sticker_select", SoundManager::kEffectVolume);
}

// --- collapsing the bars ---------------------------------------------------------------

void DrawScene::tabShowHide(bool byTouch) {
    bars_.slide(byTouch, layout_.uiScale, [this] { startTabTimer(); });
}

bool DrawScene::isTabExpanded() const { return bars_.isExpanded(); }

void DrawScene::startTabTimer() {
    if (!bars_.canCollapse()) return;
    // Dropping the running countdown first makes each call begin a full three seconds again.
    stopTabTimer();
    schedule(&DrawScene::doTabTimer, kCollapseSeconds);
}

void DrawScene::stopTabTimer() { unschedule(&DrawScene::doTabTimer); }

void DrawScene::extendTimer() { startTabTimer(); }

void DrawScene::doTabTimer(float) {
    // A scheduled call repeats, so it is stopped here to fire once. The state is then checked
    // again, as the bars may have collapsed while it ran.
    stopTabTimer();
    if (bars_.canCollapse() && bars_.isExpanded()) tabShowHide(false);
}
