// The framework's scene base. One touch handler for the whole scene hit-tests
// the scene graph for nodes tagged "#touchable#" and reports touch-down,
// click and fling on them, so nodes need no handlers of their own; the back
// key pops the scene while keypad is enabled; a main layout file is placed
// for one of four authoring sizes, and the file's member names and timeline
// callbacks are command strings (LumoCommand) that this scene runs.
//
// Touch and back key are registered only from the end of the enter
// transition until the start of the exit transition, so nothing reaches a
// scene while a transition runs into or out of it.
#pragma once

#include <map>
#include <string>

#include "LumoCommandSet.h"
#include "engine/input/BackKeyHandler.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touchable.h"

class LumoScene : public engine::Scene,
                  public engine::LayoutSelectorResolver,
                  public engine::LayoutMemberAssigner,
                  public engine::TouchHandler,
                  public engine::Touchable,
                  public engine::BackKeyHandler,
                  public engine::KeypadAble {
public:
    // Placing modes of a main layout file (addLayoutFile): the authoring
    // size the file was made for and how it is fitted to the window.
    enum LayoutMode {
        kLayoutFree = 0,            // the scene's size, placed as read
        kLayoutLandscape1366 = 1,   // 1366 x 768, centred horizontally
        kLayoutLandscape1024 = 2,   // 1024 x 768, scaled to the width
        kLayoutPortrait1366 = 3,    // 768 x 1366, centred vertically
        kLayoutPortrait1024 = 4,    // 768 x 1024, scaled to the height
    };
    // The kinds onTouchEvent reports.
    enum TouchEventType { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };

    // Null when the file does not load.
    static engine::RefPtr<LumoScene> create(const std::string& file, int mode);

    LumoScene();
    ~LumoScene() override;

    virtual bool initWithLayoutFile(const std::string& file, int mode);
    // Replaces the main root (the old one goes first, with every other child
    // of the scene): false when the file does not load.
    virtual bool setMainLayoutFile(const std::string& file, int mode);
    // Reads the file, places it by the mode inside a clip layer of the
    // scene's size and returns the file's root (not the clip layer).
    virtual engine::RefPtr<engine::Node> addLayoutFile(const std::string& file, int mode);
    // The back key: pops the scene while keypad is enabled.
    void keyBackClicked() override;
    // Where command problems are written; nothing unless a scene overrides it.
    virtual void showLog(const std::string&) {}

    bool isTouchEnabled() const override { return touchEnabled_; }
    void setTouchEnabled(bool enabled) override;
    bool isKeypadEnabled() const override { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled) override;
    virtual void setMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
    virtual bool isMultiTouchEnabled() const { return multiTouchEnabled_; }

    // Reads the file with this scene as owner, measured in the authoring size
    // of the current layout mode (the scene's size for other modes).
    virtual engine::RefPtr<engine::Node> loadLayoutFile(const std::string& file);

    // --- what the layout reader asks
    engine::SelectorCallback resolveMenuItemSelector(engine::Ref* target, engine::Node* node,
                                                     const std::string& name) override;
    engine::SelectorCallback resolveControlSelector(engine::Ref* target, engine::Node* node,
                                                    const std::string& name) override;
    engine::RefPtr<engine::Action> resolveCallbackSelector(engine::Ref* target, const std::string& name) override;
    bool assignMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override;

    // --- the scene's touch handler (priority 1, swallowing)
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- commands
    virtual void runLumoCommand(LumoCommand* command);
    virtual void runLumoCommandSet(LumoCommandSet* set);

    // --- hooks for concrete scenes
    virtual void onTouchEvent(engine::Node*, engine::Touch*, int /*TouchEventType*/) {}
    virtual void onTouchDownEvent(engine::Node*, LumoCommand*, engine::Touch*) {}
    virtual void onClickEvent(engine::Node*, LumoCommand*, engine::Touch*) {}
    virtual void onFlingEvent(engine::Node*, LumoCommand*, engine::Touch*) {}

    // Tags the node "#touchable#" (nothing for no node).
    virtual void registerTouchableNode(engine::Node* node);
    // The same as "@onClick(params)" (onTouchDown, onFling) bound to the node.
    virtual void registerClickEvent(engine::Node* node, const std::string& params);
    virtual void registerTouchDownEvent(engine::Node* node, const std::string& params);
    virtual void registerFlingEvent(engine::Node* node, const std::string& params);

    // A command action's call: runs the object when it is a command set.
    virtual void onCallBackRunLumoCommand(engine::Ref* object);
    // A menu item's call-back: runs the item's string user object
    // "#Selector2LumoCmd" as a command set bound to the item.
    virtual void onMenuItemSector2LumoCommandAction(engine::Ref* sender);

    // --- the verbs
    virtual void runCommandTag(LumoCommand* command);
    virtual void runCommandMotion(LumoCommand* command);
    virtual void runCommandOnClick(LumoCommand* command);
    virtual void runCommandOnFling(LumoCommand* command);
    virtual void runCommandOnTouchDown(LumoCommand* command);
    virtual void runCommandPlay(LumoCommand* command);
    virtual void runCommandRemoveSelf(LumoCommand* command);

    engine::Node* getMainRootLayoutNode() const { return mainRoot_; }
    // The main root's timeline manager, or null.
    engine::TimelineManager* getRootTimelineManager() const;
    int getLayoutMode() const { return layoutMode_; }

    // The nearest "#touchable#" node at or above the topmost visible node
    // under the point (in `node`'s space), searching from `node` with
    // `touchable` as the touchable ancestor found so far. Null: no hit.
    static engine::Node* findTouchableTopObject(engine::Node* node, const engine::Vec2& point,
                                                engine::Node* touchable);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // User-object names the verbs store their commands under.
    static const char* const kTouchableTag;
    static const char* const kRootTag;
    static const char* const kOnClick;
    static const char* const kOnTouchDown;
    static const char* const kOnFling;
    static const char* const kMenuCommand;

private:
    void registerTouch();
    void unregisterTouch();
    void registerKeypad();
    void unregisterKeypad();
    // Live touches claimed at touch-began; the touch is kept alive with its
    // entry so a recycled address cannot match a stale one.
    struct Claim {
        engine::RefPtr<engine::Touch> touch;
        engine::RefPtr<engine::Node> node;
    };
    // Drops every claim as cancelled (the handler is going away).
    void cancelAllClaims();
    void storeCommand(LumoCommand* command, const char* key);

    engine::Node* mainRoot_ = nullptr;
    std::map<engine::Touch*, Claim> touchMap_;
    int layoutMode_ = 0;
    bool touchEnabled_ = true;
    bool keypadEnabled_ = true;
    bool multiTouchEnabled_ = false;
    int activeTouchId_ = -1;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};
