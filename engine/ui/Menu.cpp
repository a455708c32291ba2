// Menu: which item a finger is on, and when it counts as a press.
#include "engine/ui/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"

namespace engine {

RefPtr<Menu> Menu::create() { return create({}); }

RefPtr<Menu> Menu::create(const std::vector<MenuItem*>& items) {
    auto menu = makeRef<Menu>();
    return menu->initWithItems(items) ? menu : nullptr;
}

Menu::Menu() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Menu::~Menu() = default;

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width * 0.5f, win.height * 0.5f);
    for (MenuItem* item : items) addChild(item);
    setTouchEnabled(true);
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) releaseSelection();
}

void Menu::setHandlerPriority(int priority) {
    if (priority_ == priority) return;
    priority_ = priority;
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    if (td->hasHandler(this)) td->setPriority(this, priority_);
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, priority_, true);
}

bool Menu::isShownOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 world = touch->getLocation();
    const auto& children = getChildren();
    // Drawn last is on top: ask from the end.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i].get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(world);
        Size s = item->getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(local)) continue;
        // A button scrolled out of a clipping parent's view cannot be hit.
        if (item->isPointClipped(world)) continue;
        return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isShownOnStage()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    item->selected();
    tracking_ = true;
    trackedTouch_ = touch->getId();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    tracking_ = false;
    trackedTouch_ = -1;
    // The item's call-back may remove this menu and its items.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    // The item may have been disabled or hidden while the finger was down.
    if (enabled_ && item->isEnabled() && item->isVisible() && item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!tracking_ || touch->getId() != trackedTouch_) return;
    releaseSelection();
}

void Menu::releaseSelection() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
    tracking_ = false;
    trackedTouch_ = -1;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // A pressed item that goes away cannot be activated later.
    if (child && child == selectedItem_.get()) selectedItem_.reset();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
    selectedItem_.reset();
    Layer::removeAllChildren(cleanup);
}

void Menu::onExit() {
    // Off the stage the touch will never end here.
    releaseSelection();
    Layer::onExit();
}

}  // namespace engine
