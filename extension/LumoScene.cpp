/*
 * Drives a scene from layout files and command text. A file is read with the scene as its owner,
 * and the reader passes back member names, which are parsed and run at once, and call-back names,
 * which are wrapped in an action. The onClick, onTouchDown and onFling commands only store
 * themselves on their node and tag it touchable. The touch handler later finds the tagged node
 * under a finger, keeps it in touchMap_ as that touch's claim and passes the stored command to the
 * scene's hooks. A claim ends when its touch ends or is cancelled or when the handler is
 * unregistered, and each of these frees activeTouchId_.
 */
#include "LumoScene.h"

#include <cmath>

#include "LumoClipLayer.h"
#include "LumoCommandAction.h"
#include "LumoUtil.h"
#include "common/strutil.h"
#include "engine/base/RefValue.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/SubFileNode.h"
#include "engine/platform/DeviceDisplay.h"

using engine::Node;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

const char* const LumoScene::kTouchableTag = "#touchable#";
const char* const LumoScene::kRootTag = "#root#";
const char* const LumoScene::kOnClick = "#onClick";
const char* const LumoScene::kOnTouchDown = "#onTouchDown";
const char* const LumoScene::kOnFling = "#onFling";
const char* const LumoScene::kMenuCommand = "#Selector2LumoCmd";

namespace {

const int kTouchPriority = 1;
// A click may wobble this many points, at 72 points per inch of the screen.
const float kClickSlopPoints = 12.f;

}  // namespace

RefPtr<LumoScene> LumoScene::create(const std::string& file, int mode) {
    auto scene = engine::makeRef<LumoScene>();
    return scene->initWithLayoutFile(file, mode) ? scene : nullptr;
}

LumoScene::LumoScene() = default;

LumoScene::~LumoScene() {
    // Normally the exit transition has done this; a scene dropped while
    // registered must not leave a dangling handler behind.
    if (engine::Director* d = engine::Director::peekInstance()) {
        // Both handlers are removed whatever the registered flags say. No claim is reported as
        // cancelled here, unlike in unregisterTouch.
        d->getTouchDispatcher()->removeHandler(this);
        d->getBackKeyDispatcher()->removeHandler(this);
    }
}

bool LumoScene::initWithLayoutFile(const std::string& file, int mode) {
    if (!Scene::init()) return false;
    return setMainLayoutFile(file, mode);
}

bool LumoScene::setMainLayoutFile(const std::string& file, int mode) {
    // Stored before the file is read, because loadLayoutFile picks the authoring size from
    // layoutMode_ and not from an argument.
    layoutMode_ = mode;
    if (mainRoot_) {
        mainRoot_->removeFromParent();
        // The pointer owns nothing, so it is cleared as soon as the old root leaves. If the new
        // file then fails to load, the scene stays empty with a null main root.
        mainRoot_ = nullptr;
        removeAllChildren();
    }
    RefPtr<Node> root = addLayoutFile(file, mode);
    if (!root) return false;
    mainRoot_ = root.get();
    mainRoot_->addStringTag(kRootTag);
    return true;
}

RefPtr<Node> LumoScene::loadLayoutFile(const std::string& file) {
    // The scene's own size is the fallback for kLayoutFree and for any value outside the four
    // authoring modes.
    engine::Size parentSize = getContentSize();
    switch (layoutMode_) {
        case kLayoutLandscape1366: parentSize = engine::Size(1366, 768); break;
        case kLayoutLandscape1024: parentSize = engine::Size(1024, 768); break;
        case kLayoutPortrait1366: parentSize = engine::Size(768, 1366); break;
        case kLayoutPortrait1024: parentSize = engine::Size(768, 1024); break;
        default: break;
    }
    return LumoUtil::loadLayout(file, this, parentSize);
}

RefPtr<Node> LumoScene::addLayoutFile(const std::string& file, int mode) {
    // The file is measured by the scene's current layoutMode_, while the mode argument only
    // decides how the root is placed. The two agree when the call comes from setMainLayoutFile.
    RefPtr<Node> node = loadLayoutFile(file);
    if (!node) return nullptr;
    const engine::Size design = engine::Director::getInstance()->getDesignResolutionSize();
    const engine::Size& size = node->getContentSize();
    // With the anchor at the lower left corner, the offsets below are the position of that corner
    // and scaling grows up and to the right from it.
    node->setAnchorPoint(Vec2(0, 0));
    switch (mode) {
        // An offset may be negative: a root 1366 wide in a design 1024 wide gets x = (1024 - 1366)
        // / 2 = -171, so both sides lose the same amount.
        case kLayoutLandscape1366: node->setPositionX((design.width - size.width) * 0.5f); break;
        case kLayoutLandscape1024: {
            // For a design width of 1366 the scale is 1366 / 1024, about 1.334. The height of 768
            // becomes 1024.5 and y is (768 - 1024.5) / 2 = -128.25, which keeps the middle of the
            // picture at half of 768.
            const float s = design.width / 1024.f;
            node->setScale(s);
            node->setPositionY((768.f - 768.f * s) * 0.5f);
            break;
        }
        case kLayoutPortrait1366: node->setPositionY((design.height - size.height) * 0.5f); break;
        case kLayoutPortrait1024: {
            const float s = design.height / 1024.f;
            node->setScale(s);
            node->setPositionX((768.f - 768.f * s) * 0.5f);
            break;
        }
        default: break;
    }
    // Nothing of the file draws (or takes touches) outside the scene.
    RefPtr<LumoClipLayer> clip = LumoClipLayer::create(getContentSize());
    clip->addChild(node.get());
    addChild(clip.get());
    return node;
}

void LumoScene::keyBackClicked() {
    if (keypadEnabled_) engine::Director::getInstance()->popScene();
}

// --- registration ---------------------------------------------------------------

void LumoScene::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off the stage only the flag changes; onEnterTransitionDidFinish reads it and registers then.
    if (!isRunning()) return;
    if (enabled) registerTouch();
    else unregisterTouch();
}

void LumoScene::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerKeypad();
    else unregisterKeypad();
}

void LumoScene::registerTouch() {
    // The flag makes registering and unregistering repeatable, so the setter, the transition
    // call-backs and onExit can each call them without knowing what has already run.
    if (touchRegistered_) return;
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kTouchPriority, true);
    touchRegistered_ = true;
}

void LumoScene::unregisterTouch() {
    if (!touchRegistered_) return;
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    touchRegistered_ = false;
    // A removed handler hears nothing more of its touches: they end here, or
    // the single touch slot would stay taken for good.
    cancelAllClaims();
}

void LumoScene::registerKeypad() {
    if (keypadRegistered_) return;
    engine::Director::getInstance()->getBackKeyDispatcher()->addHandler(this);
    keypadRegistered_ = true;
}

void LumoScene::unregisterKeypad() {
    if (!keypadRegistered_) return;
    engine::Director::getInstance()->getBackKeyDispatcher()->removeHandler(this);
    keypadRegistered_ = false;
}

void LumoScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) registerKeypad();
}

void LumoScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    unregisterTouch();
    unregisterKeypad();
}

void LumoScene::onExit() {
    // A scene can leave the stage without an exit transition (its parent
    // went): it must not stay registered.
    unregisterTouch();
    unregisterKeypad();
    Scene::onExit();
}

// --- the reader's questions ---------------------------------------------------

engine::SelectorCallback LumoScene::resolveMenuItemSelector(engine::Ref*, Node*, const std::string&) {
    return nullptr;
}

engine::SelectorCallback LumoScene::resolveControlSelector(engine::Ref*, Node*, const std::string&) {
    return nullptr;
}

RefPtr<engine::Action> LumoScene::resolveCallbackSelector(engine::Ref* target, const std::string& name) {
    // The name is taken as command text for the action. A target that is not a node gives the
    // action a null node.
    return LumoCommandAction::create(this, name, dynamic_cast<Node*>(target));
}

bool LumoScene::assignMemberVariable(engine::Ref*, const std::string& name, Node* node) {
    std::vector<std::string> errors;
    // The member name itself is the command text, bound to the node that carries it. Parse
    // problems are logged even when a set comes back, and the commands run before this returns.
    RefPtr<LumoCommandSet> set = LumoCommandSet::createFromLumoCommandText(name, &errors, node);
    for (const std::string& error : errors) showLog(error);
    if (!set) return false;
    runLumoCommandSet(set.get());
    return true;
}

// --- hit test and touch routing -------------------------------------------------

Node* LumoScene::findTouchableTopObject(Node* node, const Vec2& point, Node* touchable) {
    if (!node || !node->isVisible()) return nullptr;
    // A tagged node replaces the ancestor found so far, so the innermost tag on the way down wins.
    if (node->hasStringTag(kTouchableTag)) touchable = node;
    // Copied: a hook may change the tree, but not while we search it.
    const std::vector<RefPtr<Node>> children = node->getChildren();
    // Children are searched from last to first, so the one drawn on top of its siblings is asked
    // first, and a hit in any child comes before the node itself.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* child = it->get();
        if (!child) break;
        const Vec2 inChild = child->parentToNodeTransform().apply(point);
        if (Node* hit = findTouchableTopObject(child, inChild, touchable)) return hit;
    }
    // A node with no tag on it or above it is passed over even when the point lies inside it, so
    // an untagged picture does not block a tagged node behind it. Under a tagged panel, an
    // untagged label that sticks out of the panel still counts as a hit on the panel.
    if (!touchable) return nullptr;
    if (!LumoUtil::isPositionInsideNode(node, point)) return nullptr;
    if (node->isPointClipped(node->convertToWorldSpace(point))) return nullptr;
    return touchable;
}

bool LumoScene::onTouchBegan(Touch* touch) {
    if (!touchEnabled_) return false;
    // In single-touch mode -1 means that the slot is free; a second finger is refused until the
    // first one ends or is cancelled.
    if (!multiTouchEnabled_ && activeTouchId_ != -1) return false;
    Node* hit = findTouchableTopObject(this, convertTouchToNodeSpace(touch), nullptr);
    if (!hit) return false;
    // The hooks below may take the node out of the tree, so a reference is held until its stored
    // command has been looked up.
    RefPtr<Node> keep(hit);
    touchMap_[touch] = Claim{RefPtr<Touch>(touch), keep};
    onTouchEvent(hit, touch, kTouchBegan);
    if (auto* command = dynamic_cast<LumoCommand*>(hit->getUserObject(kOnTouchDown)))
        onTouchDownEvent(hit, command, touch);
    activeTouchId_ = touch->getId();
    return true;
}

void LumoScene::onTouchMoved(Touch* touch) {
    if (!touchEnabled_) return;
    if (!multiTouchEnabled_ && touch->getId() != activeTouchId_) return;
    auto it = touchMap_.find(touch);
    if (it == touchMap_.end()) return;
    RefPtr<Node> node = it->second.node;
    onTouchEvent(node.get(), touch, kTouchMoved);
}

void LumoScene::onTouchEnded(Touch* touch) {
    // In single-touch mode a touch that does not hold the slot must not free it.
    if (!multiTouchEnabled_ && touch->getId() != activeTouchId_) return;
    auto it = touchMap_.find(touch);
    if (it != touchMap_.end()) {
        // Touch was switched off while the finger was down, so the claim ends as a cancel and
        // neither a click nor a fling is reported.
        if (!touchEnabled_) {
            onTouchCancelled(touch);
            return;
        }
        RefPtr<Node> node = it->second.node;
        RefPtr<Touch> keepTouch(touch);
        // The claim goes before the hooks run, so a hook that switches touch off cannot have this
        // touch cancelled as well. Erasing also drops the claim's references, which is why node
        // and touch are held separately above.
        touchMap_.erase(it);
        onTouchEvent(node.get(), touch, kTouchEnded);
        const Vec2 end = node->convertTouchToNodeSpace(touch);
        // The search starts with the node as its own touchable ancestor. It returns the node only
        // if the finger was lifted over the node or its untagged content; over a tagged child it
        // returns that child, and there is no click.
        if (findTouchableTopObject(node.get(), end, node.get()) == node.get()) {
            engine::Director* d = engine::Director::getInstance();
            const Vec2 moved = touch->getLocation() - touch->getStartLocation();
            const float dx = moved.x * d->getScaleX(), dy = moved.y * d->getScaleY();
            // The movement is scaled by the director's factors before it is compared. At 160 dots
            // per inch the limit is 160 / 72 * 12, about 26.7, so a move of 10 units at scale 2
            // gives 20 and is a click, while 14 units gives 28 and is not.
            const float slop = engine::DeviceDisplay::getDPI() / 72.f * kClickSlopPoints;
            if (std::sqrt(dx * dx + dy * dy) < slop) {
                if (auto* command = dynamic_cast<LumoCommand*>(node->getUserObject(kOnClick)))
                    onClickEvent(node.get(), command, touch);
            }
        }
        // This does not depend on the click test: a node with a fling command gets the call at any
        // distance, even after a click, and the hook has to judge the movement itself.
        if (auto* command = dynamic_cast<LumoCommand*>(node->getUserObject(kOnFling)))
            onFlingEvent(node.get(), command, touch);
    }
    activeTouchId_ = -1;
}

void LumoScene::onTouchCancelled(Touch* touch) {
    if (!multiTouchEnabled_ && touch->getId() != activeTouchId_) return;
    auto it = touchMap_.find(touch);
    if (it != touchMap_.end()) {
        RefPtr<Node> node = it->second.node;
        RefPtr<Touch> keepTouch(touch);
        touchMap_.erase(it);
        onTouchEvent(node.get(), touch, kTouchCancelled);
    }
    activeTouchId_ = -1;
}

void LumoScene::cancelAllClaims() {
    std::map<Touch*, Claim> claims;
    // The map is emptied and the slot freed before any hook runs, so a hook that comes back into
    // this class finds no old claims and cannot disturb the loop.
    claims.swap(touchMap_);
    activeTouchId_ = -1;
    for (auto& entry : claims) onTouchEvent(entry.second.node.get(), entry.second.touch.get(), kTouchCancelled);
}

// --- commands -------------------------------------------------------------------

void LumoScene::runLumoCommandSet(LumoCommandSet* set) {
    if (!set) {
        showLog("!!! runLumoCommandSet : pCmdSet is null!!");
        return;
    }
    // A copy: a command may change what the set holds.
    const std::vector<RefPtr<LumoCommand>> commands = set->getCommands();
    for (const auto& command : commands) runLumoCommand(command.get());
}

void LumoScene::runLumoCommand(LumoCommand* command) {
    if (!command) return;
    const std::string& name = command->getName();
    // Verbs match in any letter case, so "removeSelf" and "removeself" are the same command.
    auto is = [&name](const char* verb) { return strutil::equalsIgnoreCase(name, verb); };
    if (is("onClick")) runCommandOnClick(command);
    else if (is("onFling")) runCommandOnFling(command);
    else if (is("onTouchDown")) runCommandOnTouchDown(command);
    else if (is("tag")) runCommandTag(command);
    else if (is("motion")) runCommandMotion(command);
    else if (is("play")) runCommandPlay(command);
    else if (is("removeself")) runCommandRemoveSelf(command);
    else showLog("Unknown command : " + name);
}

void LumoScene::registerTouchableNode(Node* node) {
    if (node) node->addStringTag(kTouchableTag);
}

void LumoScene::registerClickEvent(Node* node, const std::string& params) {
    // The parameters are pasted into command text and parsed like text from a layout: "shop,1"
    // becomes "@onClick(shop,1)". Text that does not parse registers nothing and logs nothing.
    if (auto command = LumoCommand::createFromCommandText("@onClick(" + params + ")", node))
        runCommandOnClick(command.get());
}

void LumoScene::registerTouchDownEvent(Node* node, const std::string& params) {
    if (auto command = LumoCommand::createFromCommandText("@onTouchDown(" + params + ")", node))
        runCommandOnTouchDown(command.get());
}

void LumoScene::registerFlingEvent(Node* node, const std::string& params) {
    if (auto command = LumoCommand::createFromCommandText("@onFling(" + params + ")", node))
        runCommandOnFling(command.get());
}

void LumoScene::onCallBackRunLumoCommand(engine::Ref* object) {
    runLumoCommandSet(dynamic_cast<LumoCommandSet*>(object));
}

void LumoScene::onMenuItemSector2LumoCommandAction(engine::Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    auto* text = dynamic_cast<engine::RefString*>(node->getUserObject(kMenuCommand));
    if (!text) return;
    // The text is parsed anew at each call, and parse problems are not collected.
    RefPtr<LumoCommandSet> set = LumoCommandSet::createFromLumoCommandText(text->getString(), nullptr, node);
    RefPtr<LumoCommandAction> action = LumoCommandAction::create(this, set.get());
    runAction(action.get());
}

void LumoScene::storeCommand(LumoCommand* command, const char* key) {
    Node* node = command->getNode();
    if (!node) return;
    // Tagging goes with storing, because the hit test only ever returns tagged nodes and a command
    // on an untagged node would not be reached.
    registerTouchableNode(node);
    node->setUserObject(key, RefPtr<engine::Ref>(command));
}

void LumoScene::runCommandOnClick(LumoCommand* command) { storeCommand(command, kOnClick); }

void LumoScene::runCommandOnFling(LumoCommand* command) { storeCommand(command, kOnFling); }

void LumoScene::runCommandOnTouchDown(LumoCommand* command) { storeCommand(command, kOnTouchDown); }

void LumoScene::runCommandTag(LumoCommand* command) {
    Node* node = command->getNode();
    // The scene itself takes no tags this way. With "#touchable#" on it, it would be the touchable
    // ancestor of everything in it.
    if (!node || node == this) return;
    node->addStringTags(command->getParameters());
}

void LumoScene::runCommandPlay(LumoCommand* command) {
    if (command->getParameterCount() == 0) {
        showLog("error: play has no params. ex) play(tag,[timeline name]) ");
        return;
    }
    std::vector<Node*> found;
    LumoUtil::findAllChildsByTag(command->getNode(), command->getParameter(0), found);
    const std::string name = command->getParameter(1);
    for (Node* node : found) {
        auto* manager = dynamic_cast<engine::TimelineManager*>(node->getUserObject());
        if (!manager) continue;
        std::string timeline = name;
        // An empty name means the first timeline of each node found, so play(door) starts whatever
        // comes first, while play(door,open) skips nodes that have no "open".
        if (timeline.empty()) {
            if (manager->getTimelines().empty()) continue;
            timeline = manager->getTimelines().front().name;
        } else if (!manager->findTimeline(timeline)) {
            continue;
        }
        manager->runTimeline(timeline, 0.f);
    }
}

void LumoScene::runCommandMotion(LumoCommand* command) {
    if (command->getParameterCount() < 2) {
        showLog("error: motion needs a file and a tag. ex) motion(file[#timeline name],tag)");
        return;
    }
    const std::string& target = command->getParameter(0);
    const size_t hash = target.find('#');
    // "walk#run" splits into the file "walk" and the timeline "run". Without a '#' the whole text
    // is the file and the timeline stays empty.
    const std::string file = target.substr(0, hash);
    const std::string timeline = hash == std::string::npos ? std::string() : target.substr(hash + 1);
    std::vector<Node*> found;
    LumoUtil::findAllChildsByTag(command->getNode(), command->getParameter(1), found);
    // Kept: loading a motion file runs its own commands, which may remove nodes.
    std::vector<RefPtr<Node>> nodes(found.begin(), found.end());
    for (const RefPtr<Node>& node : nodes) {
        // The file is read again for each target, since moveOnto is given one loaded root and one
        // node at a time.
        RefPtr<Node> motion = loadLayoutFile(file);
        if (!motion) {
            showLog(target + " : not exist");
            continue;
        }
        // Only the timelines of the loaded root are wanted, so its running actions, schedules and
        // children go before the move.
        motion->stopAllActions();
        motion->unscheduleAllSelectors();
        motion->removeAllChildren();
        engine::TimelineManager* manager = engine::LayoutReader::timelineManagerOf(motion.get());
        // A root without a manager takes the kMotionNotOneNode result, so that it is logged as a
        // failure below.
        const int result = manager ? manager->moveOnto(node.get(), timeline) : engine::TimelineManager::kMotionNotOneNode;
        if (!timeline.empty() && result == engine::TimelineManager::kMotionNoSuchTimeline)
            showLog(file + " has no \"" + timeline + "\" timeline");
        else if (result <= engine::TimelineManager::kMotionNotOneNode)
            showLog(file + " motion map failed");
    }
}

void LumoScene::runCommandRemoveSelf(LumoCommand* command) {
    Node* node = command->getNode();
    if (!node) return;
    // Leaving the parent may drop the last other reference to the node, so one is held to the end
    // of the call.
    RefPtr<Node> keep(node);
    Node* parent = node->getParent();
    auto* subFile = dynamic_cast<engine::SubFileNode*>(parent);
    // The root of an embedded file takes its SubFileNode with it; removing the root alone would
    // leave an empty holder in the tree.
    if (subFile && subFile->getEmbeddedRoot() == node) subFile->removeFromParent();
    else node->removeFromParent();
}

engine::TimelineManager* LumoScene::getRootTimelineManager() const {
    return mainRoot_ ? dynamic_cast<engine::TimelineManager*>(mainRoot_->getUserObject()) : nullptr;
}
