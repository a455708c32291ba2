// Layer: touch and back-key registration tied to being on the stage.
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

// Keeps a layer's touch and back-key registrations in step with its time on the stage. Two flags
// hold what was asked for: a setter acts on the dispatchers at once while the layer runs,
// otherwise onEnter() reads the flags and registers, and onExit() takes the registrations back
// without clearing the flags.
RefPtr<Layer> Layer::create() {
    auto l = makeRef<Layer>();
    return l->init() ? l : nullptr;
}

Layer::Layer() {
    // The position then places the layer's lower-left corner, while scale and rotation still work
    // around its centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    // Normally onExit has done this; a layer dropped while registered must
    // not leave a dangling handler behind.
    if (Director* d = Director::peekInstance()) {
        d->getTouchDispatcher()->removeHandler(this);
        d->getBackKeyDispatcher()->removeHandler(this);
    }
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    // Setting the same value again must not register the layer a second time.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterTouch();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) Director::getInstance()->getBackKeyDispatcher()->addHandler(this);
    else unregisterKeypad();
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, 0, false);
}

void Layer::unregisterTouch() { Director::getInstance()->getTouchDispatcher()->removeHandler(this); }

void Layer::unregisterKeypad() { Director::getInstance()->getBackKeyDispatcher()->removeHandler(this); }

void Layer::onEnter() {
    // Done before the base call enters the children, so they already find the layer registered.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::getInstance()->getBackKeyDispatcher()->addHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouch();
    if (keypadEnabled_) unregisterKeypad();
    Node::onExit();
}

}  // namespace engine
