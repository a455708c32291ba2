// The camera scene: building the frame, bands and buttons over the host's
// preview, the camera permission, capture and what becomes of the photo,
// and leaving for the menu or the colouring scene.
#include "CameraScene.h"

#include "DrawScene.h"
#include "FileUtil.h"
#include "LumoLocalizedString.h"
#include "LumoTransition_CrossFade.h"
#include "MainMenu.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"

using engine::RefPtr;
using engine::Vec2;

// Runs a photo-taking screen: a frame picture, bands and buttons go over a preview area handed to
// the camera proxy, and the photo ends up in the menu or in a drawing scene. Two static lists hold
// the frame windows for all instances, and build picks one by page. Entering builds the nodes, the
// end of the transition asks for permission, and a granted answer starts the camera. A capture
// goes from the button through the proxy to its completion callback, which either leaves or gives
// the buttons back. Once leaving_ is set, no second scene change starts.
std::vector<engine::Vec2> CameraScene::s_cameraFramePositions;
std::vector<engine::Size> CameraScene::s_cameraFrameSizes;

namespace {

constexpr const char* kTag = "CameraScene";
constexpr const char* kFrameTable = "json/cameraFrame.json";
constexpr float kFadeSeconds = 0.2f;
constexpr float kSceneFadeSeconds = 0.3f;
// Button positions are given for a menu this wide; the whole menu is scaled to the real width.
constexpr float kMenuDesignWidth = 1550;

// Mode 0 draws the photo into the menu button's fixed window.
const CameraFrames::Window kButtonWindow{Vec2(309, 125),
                                         engine::Size(CameraScene::kButtonPhotoWidth, CameraScene::kButtonPhotoHeight)};
const engine::Color3B kButtonBandColour(201, 251, 255);
const engine::Color3B kPageBandColour(255, 255, 255);

struct ButtonLook {
    int tag;
    const char* normal;
    const char* pressed;
    Vec2 pressedOffset;
    Vec2 position;
};
const ButtonLook kButtons[] = {
    {CameraScene::kTagCapture, "images/camera/c_btn.png", "images/camera/c_btn_t.png", Vec2(-48, -4), Vec2(654, 100)},
    {CameraScene::kTagClose, "images/camera/x_btn.png", "images/camera/x_btn_t.png", Vec2(-32, 0), Vec2(93, 100)},
    {CameraScene::kTagSwitch, "images/camera/r_btn.png", "images/camera/r_btn_t.png", Vec2(-25, 5), Vec2(1234, 100)},
};

void playEffect(const char* name) { SoundManager::it()->playEffect(name, SoundManager::kEffectVolume); }

// Falls back to the key itself, so the message box gets a readable string even without a
// translation.
const char* text(const char* key) {
    const char* s = LumoLocalizedString::sharedInstance()->getString(key);
    return s ? s : key;
}

void fadeIn(engine::Node* node) {
    // Zeroed before the action starts, so the node is not drawn at full strength first.
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(kFadeSeconds));
}

}  // namespace

RefPtr<CameraScene> CameraScene::create(int mode, int section, int page, std::string framePath,
                                        std::string photoPath) {
    auto scene = engine::makeRef<CameraScene>();
    if (!scene->initWith(mode, section, page, std::move(framePath), std::move(photoPath))) {
        engine::logDebug(kTag, "the camera scene did not initialise");
        return nullptr;
    }
    return scene;
}

// The table has to be loaded before build looks up the page's window, so each construction checks
// it.
CameraScene::CameraScene() { initStaticCameraFrames(); }

CameraScene::~CameraScene() {
    // Cleared only if it is still this scene; another scene may have registered itself by now, and
    // clearing blindly would cut off its answers.
    if (CameraProxy::sharedInstance()->handler() == this) CameraProxy::sharedInstance()->setHandler(nullptr);
    // The message box may still hold this scene as its handler; onExit does not remove it there.
    QxGameMsgBox::sharedInstance()->removeHandler(this);
    engine::Director::getInstance()->getBackKeyDispatcher()->removeHandler(this);
}

void CameraScene::resetFramesForTesting() {
    s_cameraFramePositions.clear();
    s_cameraFrameSizes.clear();
}

// Parses into local lists and moves them over only on success, so the shared pair is never half
// filled. Empty lists count as not loaded, so the next scene reads the file again.
void CameraScene::initStaticCameraFrames() {
    if (!s_cameraFramePositions.empty()) return;
    const std::string json = engine::FileUtils::getInstance()->getStringFromFile(kFrameTable);
    std::vector<Vec2> positions;
    std::vector<engine::Size> sizes;
    if (!CameraFrames::parse(json, positions, sizes)) {
        engine::logDebug(kTag, "PARSE ERROR");
        return;
    }
    s_cameraFramePositions = std::move(positions);
    s_cameraFrameSizes = std::move(sizes);
}

bool CameraScene::initWith(int mode, int section, int page, std::string framePath, std::string photoPath) {
    if (!Scene::init()) return false;
    mode_ = mode;
    section_ = section;
    page_ = page;
    framePath_ = std::move(framePath);
    photoPath_ = std::move(photoPath);
    return true;
}

// --- building ------------------------------------------------------------------------------

void CameraScene::onEnter() {
    Scene::onEnter();
    // layer_ doubles as the sign that the nodes exist; entering again must not build them twice.
    if (!layer_) build();
}

void CameraScene::build() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const float W = screen.width, H = screen.height;
    layer_ = engine::makeRef<engine::Layer>();
    layer_->init();

    auto frame = engine::Sprite::create(framePath_);
    if (!frame) engine::logDebug(kTag, "no frame picture %s: the preview takes the whole screen", framePath_.c_str());
    // Without a frame the screen itself stands in for the picture, which makes the scale 1 and the
    // band 0.
    const engine::Size picture = frame ? frame->getContentSize() : screen;

    engine::Color3B bandColour = kPageBandColour;
    // The button mode ignores the page. Otherwise the page must lie inside the table before it is
    // used as an index, and a table entry with an empty window is treated like a missing page.
    if (mode_ == kModeCameraButton) {
        window_ = kButtonWindow;
        bandColour = kButtonBandColour;
    } else if (page_ >= 0 && page_ < static_cast<int>(s_cameraFrameSizes.size()) &&
               s_cameraFrameSizes[page_].width > 0 && s_cameraFrameSizes[page_].height > 0) {
        window_ = {s_cameraFramePositions[page_], s_cameraFrameSizes[page_]};
    } else {
        // Better a photo over the whole frame than no photo at all.
        engine::logDebug(kTag, "page %d has no frame window: the whole frame picture is the window", page_);
        window_ = {Vec2(0, 0), picture};
    }
    layout_ = CameraFrames::layoutFor(screen, picture, window_);
    const float m = layout_.band;

    if (frame) {
        frame->setScale(layout_.scale);
        frame->setPosition(W * 0.5f, H * 0.5f);
    }
    // A frame taller than the screen gives a negative band: 1000x2000 on 1000x1600 yields -200.
    // The strips then get height 0.
    const float bandHeight = m > 0 ? m : 0;
    auto top = engine::Sprite::create("images/white.png", engine::Rect(0, 0, W, bandHeight));
    auto bottom = engine::Sprite::create("images/white.png", engine::Rect(0, 0, W, bandHeight));
    if (top) {
        top->setAnchorPoint(Vec2(0, 1));
        top->setColor(bandColour);
        top->setPosition(0, H);
        layer_->addChild(top.get(), 1);
        fadeIn(top.get());
    }
    if (bottom) {
        bottom->setAnchorPoint(Vec2(0, 0));
        bottom->setColor(bandColour);
        bottom->setPosition(0, 0);
        layer_->addChild(bottom.get(), 2);
        fadeIn(bottom.get());
    }
    if (frame) {
        // The frame and the capture button share tag value 1. They do not clash, because the frame
        // is looked up among the layer's children while the buttons are children of the menu.
        layer_->addChild(frame.get(), 3, kTagFrame);
        fadeIn(frame.get());
    }

    CameraProxyInitParam area;
    area.x = layout_.preview.x;
    area.y = layout_.preview.y;
    area.width = layout_.preview.width;
    area.height = layout_.preview.height;
    area.flag = true;
    // Registered before initCamera, so a state reported during that call already finds this scene.
    CameraProxy::sharedInstance()->setHandler(this);
    CameraProxy::sharedInstance()->initCamera(area);

    std::vector<engine::MenuItem*> items;
    // items holds plain pointers; these references keep the buttons alive until the menu has been
    // created from them.
    std::vector<RefPtr<engine::MenuItemSprite>> keep;
    for (const ButtonLook& b : kButtons) {
        auto normal = engine::Sprite::create(b.normal);
        if (!normal) {
            // A missing picture costs only that one button; the others are still built.
            engine::logDebug(kTag, "no button picture %s", b.normal);
            continue;
        }
        auto pressed = engine::Sprite::create(b.pressed);
        if (pressed) pressed->setPosition(b.pressedOffset);
        auto item = engine::MenuItemSprite::create(normal.get(), pressed.get(), nullptr,
                                                   [this](engine::Ref* sender) { cameraUiHandler(sender); });
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(b.position);
        item->setTag(b.tag);
        if (b.tag == kTagCapture) captureButton_ = item;
        items.push_back(item.get());
        keep.push_back(item);
    }
    menu_ = engine::Menu::create(items);
    menu_->setAnchorPoint(Vec2(0, 0));
    menu_->setPosition(0, 0);
    // On a screen 775 wide the scale is 0.5, so the capture button's x of 654 lands at 327.
    menu_->setScale(W / kMenuDesignWidth);
    // Needed for the fade: the opacity is animated on the menu, and its buttons have to follow it.
    menu_->setCascadeOpacityEnabled(true);
    layer_->addChild(menu_.get(), 5);
    fadeIn(menu_.get());

    addChild(layer_.get());
}

// --- permission and the host's camera -----------------------------------------------------

void CameraScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    engine::PermissionRequest camera;
    camera.requestCode = kPermissionRequestCode;
    camera.kind = engine::kPermissionCamera;
    camera.permission = "android.permission.CAMERA";
    // The handle is kept so that onExit can cancel the request.
    permission_ = engine::PermissionService::getInstance()->requestPermission(camera, this);
    engine::Director::getInstance()->getBackKeyDispatcher()->addHandler(this);
}

void CameraScene::onRequestPermissionResult(const engine::PermissionRequest& request, bool granted, bool) {
    if (request.requestCode != kPermissionRequestCode)
        engine::logDebug(kTag, "assertion failed: Classes/CameraScene %s: request code %d", __func__,
                         request.requestCode);
    // Remembered so that onExit ends the camera only after it was started here.
    cameraStarted_ = granted;
    if (granted) CameraProxy::sharedInstance()->startCamera();
    else showDeniedBox();
}

void CameraScene::onCameraProxyState(int state) {
    if (state == kCameraDeniedState) showDeniedBox();
}

void CameraScene::showDeniedBox() {
    QxGameMsgBox::sharedInstance()->show(this, kDeniedBoxId, text("alert_title_info"), text("camera_access_denied"),
                                         text("btn_ok"), nullptr);
}

// The button pressed does not matter: closing the denied box leaves the scene.
void CameraScene::onQxGameMsgBoxResult(int msgId, int) {
    if (msgId == 2 || msgId == 3) goBackHome();
}

// --- buttons and capture -------------------------------------------------------------------

void CameraScene::cameraUiHandler(engine::Ref* sender) {
    playEffect("button_splash");
    // The delayed capture is the only action run on the layer itself, so this drops a pending one.
    // The fades run on the child nodes and go on.
    layer_->stopAllActions();
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kTagCapture:
            // Blocks a second press, and the back key with it, until the capture is answered.
            // captureFailed undoes this and the pressed look set below.
            setInteractive(false);
            if (captureButton_) {
                captureButton_->selected();
                captureButton_->setOpacity(255);
            }
            captureCamera();
            break;
        case kTagClose:
            goBackHome();
            break;
        case kTagSwitch:
            CameraProxy::sharedInstance()->switchFace();
            break;
        default:
            break;
    }
}

// In English a spoken prompt plays first and the picture follows 1.4 seconds later; in other
// languages the capture is immediate.
void CameraScene::captureCamera() {
    if (UserDataManager::it()->getCurrentLanguageCode() == "en") {
        playEffect("saycheese");
        layer_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCaptureDelay), engine::CallFunc::create([this] { doCaptureCamera(); })}));
        return;
    }
    CameraProxy::sharedInstance()->capture(nullptr);
}

void CameraScene::doCaptureCamera() {
    layer_->stopAllActions();
    CameraProxy::sharedInstance()->capture(nullptr);
}

void CameraScene::setInteractive(bool on) {
    if (menu_) menu_->setEnabled(on);
}

// Counterpart of the capture branch in cameraUiHandler. Each failing path of the completion
// callback has to come through here, or the menu would stay disabled.
void CameraScene::captureFailed(const char* why) {
    engine::logDebug(kTag, "capture failed (%s): the buttons work again", why);
    if (captureButton_) captureButton_->unselected();
    setInteractive(true);
}

void CameraScene::onCameraProxyCaptureComplete(const char*, bool success, const char* imagePath) {
    // An answer that arrives after the scene has begun to leave is dropped; handling it could
    // start another scene change.
    if (leaving_ || !layer_) return;
    if (!success || !imagePath || !*imagePath) {
        captureFailed("the host took no picture");
        return;
    }
    // The host writes every capture under one name: read it again.
    engine::TextureCache::getInstance()->removeTextureForKey(
        engine::FileUtils::getInstance()->fullPathForFilename(imagePath));
    auto photo = engine::Sprite::create(imagePath);
    // Zero sizes are refused here because both ways of placing the photo divide by its width or
    // height.
    if (!photo || photo->getContentSize().width <= 0 || photo->getContentSize().height <= 0) {
        captureFailed("the picture cannot be read");
        return;
    }
    if (mode_ == kModeCameraButton) {
        // A failed save is only logged; the scene goes back to the menu either way.
        if (!saveButtonPhoto(photo.get())) engine::logDebug(kTag, "customButton.jpg was not written");
        goBackHome();
        return;
    }
    // Placed before the next scene is built, so the photo already shows inside the frame while the
    // screens cross-fade.
    placePhotoInFrame(photo.get());
    RefPtr<engine::Scene> next = DrawScene::scene(section_, page_, imagePath);
    if (!next) {
        // The next photo takes this one's place under the frame.
        photo->removeFromParent(true);
        captureFailed("the page cannot be opened");
        return;
    }
    leaving_ = true;
    engine::Director::getInstance()->replaceScene(LumoTransition_CrossFade::create(kSceneFadeSeconds, next.get()).get());
}

// Scales the photo to the target's width and draws it from the bottom-left corner, so extra height
// is cut off at the top. A 1416x1888 photo is scaled by 0.5 to 708x944, and its top 122 rows fall
// outside the 822 high target.
bool CameraScene::saveButtonPhoto(engine::Sprite* photo) {
    photo->setAnchorPoint(Vec2(0, 0));
    photo->setPosition(0, 0);
    photo->setScale(kButtonPhotoWidth / photo->getContentSize().width);
    auto target = engine::RenderTexture::create(kButtonPhotoWidth, kButtonPhotoHeight);
    if (!target) return false;
    target->beginWithClear(0, 0, 0, 0);
    photo->visit();
    target->end();
    const std::string path = FileUtil::writablePath("customButton.jpg");
    return target->saveToFile(path, engine::Image::Format::JPEG);
}

void CameraScene::placePhotoInFrame(engine::Sprite* photo) {
    auto* frame = layer_->getChildByTag(kTagFrame);
    const engine::Size size = photo->getContentSize();
    photo->setAnchorPoint(Vec2(0, 1));
    if (frame) {
        // Window positions count down from the picture's top, node coordinates up from its bottom:
        // in a picture 1000 high, a window top of 125 becomes y = 875.
        const Vec2 corner(window_.position.x, frame->getContentSize().height - window_.position.y);
        // Goes through world space because the frame is scaled and centred, while the photo
        // becomes a child of the layer.
        photo->setPosition(layer_->convertToNodeSpace(frame->convertToWorldSpace(corner)));
    }
    const float f = frame ? frame->getScale() : 1.f;
    // Each axis has its own scale, so the photo fills the window exactly even when the proportions
    // differ. A window 300 wide, a photo 600 wide and a frame scale of 2 give 300 / 600 * 2 = 1.
    photo->setScaleX(window_.size.width / size.width * f);
    photo->setScaleY(window_.size.height / size.height * f);
    // Order 0 puts the photo beneath the bands and the frame, which use 1 to 3.
    layer_->addChild(photo, 0);
}

// --- leaving -------------------------------------------------------------------------------

void CameraScene::keyBackClicked() {
    // The back key follows the buttons: while a capture is under way and the menu is disabled, it
    // does nothing.
    if (menu_ && menu_->isEnabled()) goBackHome();
}

// Disables the buttons before building the menu scene and enables them again if that fails, so the
// user can retry. leaving_ is set only once there is a scene to go to.
void CameraScene::goBackHome() {
    if (leaving_) return;
    setInteractive(false);
    RefPtr<engine::Scene> home =
        mode_ == kModeCameraButton ? MainMenu::scene(0, true) : MainMenu::scene(section_, false);
    if (!home) {
        engine::logDebug(kTag, "the main menu cannot be built; staying");
        setInteractive(true);
        return;
    }
    leaving_ = true;
    engine::Director::getInstance()->replaceScene(LumoTransition_CrossFade::create(kSceneFadeSeconds, home.get()).get());
}

void CameraScene::onExit() {
    if (cameraStarted_) CameraProxy::sharedInstance()->endCamera();
    // Reset so that another exit does not end the camera a second time.
    cameraStarted_ = false;
    if (CameraProxy::sharedInstance()->handler() == this) CameraProxy::sharedInstance()->setHandler(nullptr);
    engine::Director::getInstance()->getBackKeyDispatcher()->removeHandler(this);
    permission_.cancel();
    Scene::onExit();
}
