// The colouring scene's page: which files make it, its colour data, the
// photo and masked paper of a photo frame, the canvas layers and the screen
// chrome of the phone and tablet layouts.
#include "DrawScene.h"

#include <algorithm>

#include "LumoUtil.h"
#include "MultiLangUtil.h"
#include "bridge/QxGameWebLog.h"
#include "UserDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

using engine::BlendFunc;
using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kGlitterSpark = "animation/play/particle01.png";

bool fileExists(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(name);
    return !full.empty() && files->isFileExist(full);
}

// A page picture refused (and logged with its name) when its size is not
// what its place on the page allows.
RefPtr<Sprite> boundedSprite(const std::string& file, const engine::ImageBounds& bounds) {
    auto texture = engine::TextureCache::getInstance()->addImage(file, bounds);
    return texture ? Sprite::createWithTexture(texture.get()) : nullptr;
}

// Masks and colour images lie pixel for pixel over the line art.
engine::ImageBounds pagePictureBounds(const Sprite* lineArt) {
    if (lineArt && lineArt->getTexture()) {
        return engine::ImageBounds::exactly(lineArt->getTexture()->pixelsWide(), lineArt->getTexture()->pixelsHigh());
    }
    return engine::ImageBounds::exactly(static_cast<int>(CanvasLayout::kPageWidth),
                                        static_cast<int>(CanvasLayout::kPageHeight));
}

// Sprites on a render texture show it upright only when flipped.
RefPtr<Sprite> spriteOnTexture(engine::RenderTexture* texture) {
    auto sprite = Sprite::createWithTexture(texture->getTexture());
    if (sprite) sprite->setFlipY(true);
    return sprite;
}

}  // namespace

void DrawScene::setColorData(int which) {
    const std::string file = which == 0 ? PageFiles::paletteFile(category_, pageIndex_) : PageFiles::kParticleColorFile;
    std::vector<uint8_t> bytes;
    if (fileExists(file)) bytes = engine::FileUtils::getInstance()->getFileData(file);
    ColorFile data = PageFiles::parseColorFile(bytes, which == 0 && category_ == 1);
    if (!data.parsed) {
        engine::logDebug(kLogTag, "PARSE ERROR in %s", file.c_str());
    } else if (which == 0) {
        palette_ = std::move(data.colors);
        if (data.hasRect) photoRect_ = data.photoRect;
    } else {
        particleColors_ = std::move(data.colors);
    }

    if (which == 0) {
        setColorData(1);
        return;
    }
    if (category_ == 1) buildPhotoSprite();
    initDrawAsset();
}

void DrawScene::buildPhotoSprite() {
    const int width = static_cast<int>(photoRect_.size.width);
    const int height = static_cast<int>(photoRect_.size.height);
    if (photoPath_.empty() || width <= 0 || height <= 0) {
        engine::logDebug(kLogTag, "photo page without a photo or photo rectangle: the frame opens on white paper");
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A new photo may carry the old one's name: read it again.
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(photoPath_);
    cache->removeTextureForKey(full.empty() ? photoPath_ : full);
    auto photo = Sprite::create(photoPath_);
    if (!photo) return;
    photo->setAnchorPoint(Vec2(0, 0));
    photo->setPosition(0, 0);
    const engine::Size size = photo->getContentSize();
    if (size.width > 0 && size.height > 0) {
        photo->setScaleX(photoRect_.size.width / size.width);
        photo->setScaleY(photoRect_.size.height / size.height);
    }
    photoTexture_ = engine::RenderTexture::create(width, height);
    if (!photoTexture_) return;
    photoTexture_->begin();
    photo->visit();
    photoTexture_->end();
    photoSprite_ = spriteOnTexture(photoTexture_.get());
}

RefPtr<Sprite> DrawScene::locateSprite(const std::string& name, int x, int y, int tag, Node* parent) {
    auto sprite = Sprite::create("images/" + name + ".png");
    if (!sprite) return nullptr;
    const float h = sprite->getContentSize().height;
    sprite->setAnchorPoint(Vec2(0, 0));
    if (y >= 0) {
        sprite->setPosition(static_cast<float>(x), layout_.designHeight - y - h);
    } else {
        sprite->setPosition(static_cast<float>(x), y + h);
    }
    if (tag != -1) sprite->setTag(tag);
    if (parent) parent->addChild(sprite.get());
    return sprite;
}

void DrawScene::loadImageToRenderTexture(const std::string& path, engine::RenderTexture* texture) {
    if (!texture) return;
    auto sprite = Sprite::create(path);
    if (!sprite) return;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(0, 0);
    sprite->setBlendFunc(BlendFunc::DISABLE);
    texture->begin();
    sprite->visit();
    texture->end();
    engine::TextureCache::getInstance()->removeTexture(sprite->getTexture());
}

void DrawScene::initDrawAsset() {
    // 1. Window, layout class and the tools' selections.
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    layout_ = CanvasLayout::forWindow(win.width, win.height);
    bars_.forgetChoices();

    // 2. Page pictures (Korean variants for photo frames).
    const PagePictures pictures =
        PageFiles::pictures(category_, pageIndex_, UserDataManager::it()->getCurrentLanguageCode(), fileExists);
    colorImagePath_ = pictures.colorImage;
    // The line art sets the canvas: a picture larger than the page would
    // make every render texture as large.
    const auto pagePixels = static_cast<uint64_t>(CanvasLayout::kPageWidth * CanvasLayout::kPageHeight);
    const auto pageSide = static_cast<uint32_t>(std::max(CanvasLayout::kPageWidth, CanvasLayout::kPageHeight));
    if (fileExists(pictures.lineArt)) lineArt_ = boundedSprite(pictures.lineArt, engine::ImageBounds::atMost(pageSide, pagePixels));
    if (!lineArt_) engine::logDebug(kLogTag, "no line art for page %d:%d; the page opens without it", category_, pageIndex_);

    // 3. The UI layer in design units.
    uiLayer_ = engine::LayerColor::create(engine::Color4B(255, 234, 214, 255), CanvasLayout::kDesignWidth,
                                          layout_.designHeight);
    uiLayer_->ignoreAnchorPointForPosition(false);
    uiLayer_->setAnchorPoint(Vec2(0, 0));
    uiLayer_->setPosition(0, 0);
    uiLayer_->setScale(layout_.uiScale);
    addChild(uiLayer_.get());

    // 4, 5. Chrome and wiper, then the canvas and effect nodes.
    buildScreenChrome();
    canvas_ = Node::create();
    canvas_->setContentSize(getPageSize());
    canvas_->setAnchorPoint(layout_.canvasAnchor);
    canvas_->setPosition(layout_.canvasPosition);
    canvas_->setScale(layout_.canvasScale);
    addChild(canvas_.get());
    // The done button pulses for as long as it shows: it is drawn live, in a
    // layer placed exactly as the UI layer is, so a still page keeps its
    // picture while the button moves. It comes right after the page, as it
    // did in the UI layer under it: nothing it overlaps changes order.
    auto doneLayer = Node::create();
    doneLayer->setContentSize(uiLayer_->getContentSize());
    doneLayer->setAnchorPoint(Vec2(0, 0));
    doneLayer->setPosition(0, 0);
    doneLayer->setScale(layout_.uiScale);
    addChild(doneLayer.get());
    effectNode_ = Node::create();
    effectNode_->setContentSize(canvas_->getContentSize());
    effectNode_->setAnchorPoint(layout_.canvasAnchor);
    effectNode_->setPosition(layout_.canvasPosition);
    effectNode_->setScale(layout_.canvasScale);
    addChild(effectNode_.get());

    // 6. The animated done button, hidden until the undo store shows it.
    animatedDoneButton_ = LumoUtil::loadLayout("animation/done_btn.ccbi", this);
    if (animatedDoneButton_) {
        const std::string doneFile = MultiLangUtil::getMultiLanguageFilePath("images/ui/done/done_btn_en.png");
        if (auto* face = dynamic_cast<Sprite*>(animatedDoneButton_->getChildByTag(1))) {
            if (auto texture = engine::TextureCache::getInstance()->addImage(doneFile)) face->setTexture(texture.get());
        }
        animatedDoneButton_->setScale(layout_.phone ? 1.f : 0.71f);
        animatedDoneButton_->setPosition(layout_.phone ? Vec2(1536 - 100, layout_.designHeight - 195)
                                                       : Vec2(1536 - 57, layout_.designHeight - 540));
        animatedDoneButton_->setVisible(false);
        doneLayer->addChild(animatedDoneButton_.get());
    }

    // 7. Tool bar and strip layers (their contents come with the palette
    // strip), then the drag node.
    bars_.createLayers(this, layout_, win.width);
    dragNode_ = Node::create();
    dragNode_->setAnchorPoint(layout_.canvasAnchor);
    dragNode_->setPosition(layout_.canvasPosition);
    dragNode_->setScale(layout_.canvasScale);
    addChild(dragNode_.get());

    // 8. Tool bar and strip backgrounds; the wiper range is fixed by the
    // layout.
    buildToolBars();
    // 9. The canvas layers, bottom to top.
    buildCanvas(pictures);

    // 11. The particle sparkle.
    buildParticleEffect();
    // The done button, the wiper's sparkle, the bars, the drag node and the
    // sparkle move while the page under them holds still (a figure waving, a
    // bar folding): the layer keeps a picture of everything below them for
    // those frames.
    for (Node* live : {doneLayer.get(), effectNode_.get(), static_cast<Node*>(bars_.stripLayer()),
                       static_cast<Node*>(bars_.toolBarLayer()), dragNode_.get(), particleEffect_.get()}) {
        if (live) live->setDrawnLive(true);
    }
    setKeepsPictureBelowLive(true);

    // 12. The colour image, cached for the magic crayon.
    if (fileExists(colorImagePath_)) engine::TextureCache::getInstance()->addImage(colorImagePath_, pagePictureBounds(lineArt_.get()));

    // 13. A page coloured before comes back from its "last" pair; a new one
    // opens on the crayon list's first item, the magic crayon.
    if (!resumeFromLast()) startFreshPage();

    // 14.
    QxGameWebLog::sharedInstance()->log("startDraw", nullptr);
}

void DrawScene::startFreshPage() {
    startTabTimer();
    setTab2List(1);
    saveUndoTexture(true);
}

void DrawScene::selectColorImageAsMagic() {
    strokes_.setPaintMode(PAINT_MAGIC);
    strokes_.setPatternSource(nullptr);
    if (!fileExists(colorImagePath_)) return;
    auto source = boundedSprite(colorImagePath_, pagePictureBounds(lineArt_.get()));
    if (!source) return;
    const engine::Size page = getPageSize();
    const engine::Size size = source->getContentSize();
    if (size.width > 0 && size.height > 0) {
        source->setScaleX(page.width / size.width);
        source->setScaleY(page.height / size.height);
    }
    strokes_.setPatternSource(source.get());
}

void DrawScene::buildCanvas(const PagePictures& pictures) {
    const engine::Size page = getPageSize();
    const Vec2 centre(page.width / 2, page.height / 2);

    if (auto shadow = Sprite::create("images/draw/panel/play_img_sha.png")) {
        shadow->setScale(4.f);
        shadow->setAnchorPoint(Vec2(0, 0));
        shadow->setPosition(3, -3);
        canvas_->addChild(shadow.get());
    }

    if (category_ == 1 && photoSprite_) {
        photoSprite_->setAnchorPoint(Vec2(0, 1));
        photoSprite_->setPosition(photoRect_.origin.x, page.height - photoRect_.origin.y);
        canvas_->addChild(photoSprite_.get());
    }

    auto whitePaper = [&]() -> RefPtr<Sprite> {
        auto paper = Sprite::create(PageFiles::kWhitePicture);
        if (!paper) return nullptr;
        paper->setColor(engine::Color3B(255, 255, 255));
        const engine::Size size = paper->getContentSize();
        if (size.width > 0 && size.height > 0) {
            paper->setScaleX(page.width / size.width);
            paper->setScaleY(page.height / size.height);
        }
        paper->setAnchorPoint(Vec2(0, 0));
        paper->setPosition(0, 0);
        return paper;
    };
    // A frame without its photo keeps the whole page as paper, so the child
    // still has something to colour in the window.
    if (category_ == 1 && photoSprite_ && fileExists(pictures.photoMask)) {
        auto mask = boundedSprite(pictures.photoMask, pagePictureBounds(lineArt_.get()));
        auto paper = whitePaper();
        paperTexture_ = engine::RenderTexture::create(static_cast<int>(page.width), static_cast<int>(page.height));
        if (mask && paper && paperTexture_) {
            mask->setAnchorPoint(Vec2(0, 0));
            mask->setPosition(0, 0);
            mask->setBlendFunc(BlendFunc::DISABLE);
            paper->setBlendFunc(BlendFunc::THROUGH_DESTINATION_ALPHA);
            paperTexture_->beginWithClear(0, 0, 0, 0);
            mask->visit();
            paper->visit();
            paperTexture_->end();
            paper_ = spriteOnTexture(paperTexture_.get());
            if (paper_) paper_->setPosition(centre);
        }
    }
    if (!paper_) paper_ = whitePaper();
    if (paper_) canvas_->addChild(paper_.get());

    strokes_.build(page);
    strokes_.setShownOn(canvas_.get());
    if (engine::RenderTexture* paint = strokes_.paintTexture()) {
        paint->setPosition(centre);
        canvas_->addChild(paint);
    }
    if (lineArt_) {
        lineArt_->setPosition(centre);
        canvas_->addChild(lineArt_.get());
    }
    if (engine::RenderTexture* sticker = strokes_.stickerTexture()) {
        sticker->setPosition(centre);
        canvas_->addChild(sticker);
    }
}

void DrawScene::buildParticleEffect() {
    const std::string particleImage = PageFiles::particleImage(category_, pageIndex_);
    const BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    if (fileExists(particleImage)) particleImageSprite_ = Sprite::create(particleImage);
    glitterSparkSprite_ = Sprite::create(kGlitterSpark);
    for (Sprite* s : {particleImageSprite_.get(), glitterSparkSprite_.get()}) {
        if (s) s->setBlendFunc(blend);
    }

    particleEffect_ = LumoUtil::loadLayout("animation/particle.ccbi", this);
    if (!particleEffect_) return;
    particleSystem_ = dynamic_cast<engine::ParticleSystem*>(particleEffect_->getChildByTag(1));
    if (particleSystem_) {
        particleSystem_->setPosition(0, 0);
        particleSystem_->setEmissionRate(0);
        if (particleImageSprite_) particleSystem_->setTexture(particleImageSprite_->getTexture());
        particleSystem_->setBlendFunc(blend);
        const float k = 4.f * layout_.uiScale;
        particleSystem_->setStartSize(particleSystem_->getStartSize() * k);
        particleSystem_->setStartSizeVar(particleSystem_->getStartSizeVar() * k);
        particleSystem_->setEndSize(particleSystem_->getEndSize() * k);
        particleSystem_->setEndSizeVar(particleSystem_->getEndSizeVar() * k);
    }
    addChild(particleEffect_.get());
}

RefPtr<Node> DrawScene::topButton(const std::string& normal, const std::string& pressed, const Vec2& pressedOffset,
                                  const Vec2& anchor, const Vec2& position, int tag) {
    auto up = Sprite::create(normal);
    auto down = Sprite::create(pressed);
    if (!up) return nullptr;
    auto item = engine::MenuItemSprite::create(up.get(), down.get(), nullptr,
                                               [this](engine::Ref* sender) { topUIHandler(sender); });
    if (!item) return nullptr;
    if (down) down->setPosition(pressedOffset);
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    item->setTag(tag);
    return item;
}

void DrawScene::buildScreenChrome() {
    const float D = layout_.designHeight;
    const auto done = [](const char* path) { return MultiLangUtil::getMultiLanguageFilePath(path); };
    std::vector<RefPtr<Node>> buttons;
    RefPtr<Sprite> knob;
    if (layout_.phone) {
        locateSprite("ui/play_top", 0, 0, 101, uiLayer_.get());
        buttons.push_back(topButton("images/ui/list_btn.png", "images/ui/list_btn_t.png", Vec2(-17, -4), Vec2(0, 1),
                                    Vec2(39, D - 32), kListButtonTag));
        buttons.push_back(topButton("images/ui/back_btn.png", "images/ui/back_btn_t.png", Vec2(-32, -1), Vec2(1, 1),
                                    Vec2(1536 - 290, D - 29), kUndoButtonTag));
        buttons.push_back(topButton(done("images/ui/done/done_btn_en.png"), done("images/ui/done/done_btn_t_en.png"),
                                    Vec2(-32, -9), Vec2(1, 1), Vec2(1536 - 30, D - 30), kDoneButtonTag));
        locateSprite("ui/play_gra", 32, 270, kTrackTag, uiLayer_.get());
        knob = locateSprite("ui/play_gra_eraser", 105, 100, kKnobTag, uiLayer_.get());
    } else {
        locateSprite("ui/pad/pad_ui_bg", 0, 0, 101, uiLayer_.get());
        buttons.push_back(topButton("images/ui/pad/list_btn.png", "images/ui/pad/list_btn_t.png", Vec2(-12, -12),
                                    Vec2(0, 1), Vec2(1364, D - 56), kListButtonTag));
        buttons.push_back(topButton("images/ui/pad/back_btn.png", "images/ui/pad/back_btn_t.png", Vec2(-19, -4),
                                    Vec2(0, 1), Vec2(1368, D - 242), kUndoButtonTag));
        buttons.push_back(topButton(done("images/ui/pad/done/done_btn_en.png"),
                                    done("images/ui/pad/done/done_btn_t_en.png"), Vec2(-15, -16), Vec2(0, 1),
                                    Vec2(1360, D - 423), kDoneButtonTag));
        locateSprite("ui/pad/play_gra", 1420, 630, kTrackTag, uiLayer_.get());
        knob = locateSprite("ui/pad/play_gra_eraser", 1442, 510, kKnobTag, uiLayer_.get());
        if (knob) knob->setFlipY(true);
    }
    if (knob) {
        // Placed by its corner, it slides by its centre.
        knob->setAnchorPoint(Vec2(0.5f, 0.5f));
        knob_ = knob.get();
    }

    auto menu = engine::Menu::create();
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(0, 0);
    for (const auto& b : buttons) {
        if (b) menu->addChild(b.get(), 0, b->getTag());
    }
    uiLayer_->addChild(menu.get(), 0, kTopMenuTag);
}
