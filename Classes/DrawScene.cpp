// The colouring scene's creation and lifecycle: the scene wrapper, the
// two-phase start, touch and per-frame registration on the stage.
#include "DrawScene.h"

#include "FileUtil.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/NotificationCenter.h"

// Builds the scene in two phases and returns null if either fails: init turns on touch and keypad
// input, then initWithIndex records the page, clears old undo files and loads colour data. The
// photo path is stored between the two, so page setup can already read it. init runs twice on this
// path, so whatever is added to it must bear repeating.
engine::RefPtr<engine::Scene> DrawScene::scene(int category, int page, std::string photoPath) {
    auto scene = engine::Scene::create();
    auto layer = engine::makeRef<DrawScene>();
    if (!scene || !layer->init()) {
        engine::logDebug(kLogTag, "the colouring layer did not initialise");
        return nullptr;
    }
    layer->photoPath_ = std::move(photoPath);
    layer->setTag(kLayerTag);
    scene->addChild(layer.get(), 0, kLayerTag);
    layer->setPosition(0, 0);
    if (!layer->initWithIndex(category, page)) return nullptr;
    return scene;
}

DrawScene::DrawScene() = default;

// The body runs before any member is destroyed, so the strip and strokes are let go while bars_
// and strokes_ are still whole.
DrawScene::~DrawScene() {
    detachStrip();
    strokes_.release();
}

bool DrawScene::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool DrawScene::initWithIndex(int category, int page) {
    if (!init()) return false;
    category_ = category;
    pageIndex_ = page;
    // Undo files of an earlier visit go before this visit saves any.
    FileUtil::deleteUndoFiles();
    setColorData(0);
    return true;
}

// The observer's lambda captures this, so onExit has to remove it, just as it unschedules the
// per-frame drain.
void DrawScene::onEnter() {
    Layer::onEnter();
    schedule(&DrawScene::onUpdatePendingDraws, 0.f);
    engine::NotificationCenter::getInstance()->addObserver(this, "come_to_background",
                                                           [this](engine::Ref*) { onComeToBackground(); });
}

void DrawScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    CameraProxy::sharedInstance()->setHandler(this);
}

void DrawScene::onExit() {
    // Clears the handler only while it is still this scene; one that another object has since set
    // stays in place.
    if (CameraProxy::sharedInstance()->handler() == this) CameraProxy::sharedInstance()->setHandler(nullptr);
    unschedule(&DrawScene::onUpdatePendingDraws);
    engine::NotificationCenter::getInstance()->removeObserver(this, "come_to_background");
    done_.detach();
    undo_.finishPendingSaves();
    Layer::onExit();
}

void DrawScene::registerWithTouchDispatcher() {
    // The palette strip registers at 0 and sees every touch first.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 1, false);
}

// Until the line art exists, the layout's default page size stands in.
engine::Size DrawScene::getPageSize() const {
    return lineArt_ ? lineArt_->getContentSize() : engine::Size(CanvasLayout::kPageWidth, CanvasLayout::kPageHeight);
}
