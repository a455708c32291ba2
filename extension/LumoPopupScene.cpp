/*
 * Adds the popup as an ordinary child of its parent, so that entering and leaving the stage drive
 * the rest. onEnter searches the tree under the parent and fills the two suspended lists,
 * switching off each node it lists; onExit walks the same lists and empties them.
 */
#include "LumoPopupScene.h"

#include "LumoUtil.h"
#include "engine/director/Director.h"

using engine::Node;
using engine::RefPtr;

RefPtr<LumoPopupScene> LumoPopupScene::create() { return create(true, true); }

RefPtr<LumoPopupScene> LumoPopupScene::create(bool blockTouch, bool blockKeypad) {
    auto popup = engine::makeRef<LumoPopupScene>();
    return popup->initWithConfig(blockTouch, blockKeypad) ? popup : nullptr;
}

LumoPopupScene::LumoPopupScene() = default;

LumoPopupScene::~LumoPopupScene() { releaseBackupTouchableAndKeypadable(); }

bool LumoPopupScene::initWithConfig(bool blockTouch, bool blockKeypad) {
    blockTouch_ = blockTouch;
    blockKeypad_ = blockKeypad;
    return Scene::init();
}

void LumoPopupScene::showPopup(Node* parent, int z) {
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) return;
    // Set before addChild, because that call can bring the popup onto the stage and onEnter reads
    // parentNode_.
    parentNode_ = parent;
    parent->addChild(this, z);
}

void LumoPopupScene::closePopup() { removeFromParent(); }

bool LumoPopupScene::isOwn(Node* node) const {
    for (Node* n = node; n; n = n->getParent())
        if (n == this) return true;
    return false;
}

void LumoPopupScene::onEnter() {
    LumoScene::onEnter();
    // An entry starts with empty lists, so onExit switches back on only what this entry switched
    // off.
    releaseBackupTouchableAndKeypadable();
    Node* beneath = parentNode_ ? parentNode_ : getParent();
    if (!beneath) return;
    if (blockTouch_) {
        for (Node* n : LumoUtil::findAllTouchEnable(beneath, true)) {
            // The popup is normally inside the searched tree by now, so its own controls can turn
            // up here and would be silenced without this test.
            if (isOwn(n)) continue;
            suspendedTouch_.emplace_back(n);
            dynamic_cast<engine::Touchable*>(n)->setTouchEnabled(false);
        }
    }
    if (blockKeypad_) {
        for (Node* n : LumoUtil::findAllKeyPadEnable(beneath, true)) {
            if (isOwn(n)) continue;
            suspendedKeypad_.emplace_back(n);
            dynamic_cast<engine::KeypadAble*>(n)->setKeypadEnabled(false);
        }
    }
}

void LumoPopupScene::onExit() {
    LumoScene::onExit();
    for (const RefPtr<Node>& n : suspendedTouch_) dynamic_cast<engine::Touchable*>(n.get())->setTouchEnabled(true);
    for (const RefPtr<Node>& n : suspendedKeypad_) dynamic_cast<engine::KeypadAble*>(n.get())->setKeypadEnabled(true);
    releaseBackupTouchableAndKeypadable();
}

void LumoPopupScene::releaseBackupTouchableAndKeypadable() {
    suspendedTouch_.clear();
    suspendedKeypad_.clear();
}
