// The scene-graph node: children ordered by z then arrival, tags, user
// objects, the transform and point conversions, opacity and colour, the
// clipping query, scheduling and the stage lifecycle.
//
// Conventions:
//  - rotation is in degrees, clockwise on screen (positive angles turn the
//    +x axis towards -y);
//  - the transform is: translate(position) * rotate * scale *
//    translate(-anchorInPoints); with ignoreAnchorPointForPosition the
//    position places the bottom-left corner instead of the anchor;
//  - lifecycle order: onEnter, onEnterTransitionDidFinish and
//    onExitTransitionDidStart reach the node before its children; onExit
//    reaches the children first and the node last (the mirror of onEnter);
//    cleanup runs on the node, then its children.
#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class KeptPicture;
class Scheduler;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static RefPtr<Node> create();

    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- children -------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(const RefPtr<Node>& c) { addChild(c.get()); }
    void addChild(const RefPtr<Node>& c, int z) { addChild(c.get(), z); }
    void addChild(const RefPtr<Node>& c, int z, int tag) { addChild(c.get(), z, tag); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChild(const RefPtr<Node>& c, bool cleanup = true) { removeChild(c.get(), cleanup); }
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    // First child with the tag, null when none.
    Node* getChildByTag(int tag) const;
    // Always in drawing order (z, then arrival).
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Moves the child behind its new z-siblings, as if it had just arrived.
    virtual void reorderChild(Node* child, int zOrder);
    // Children are kept sorted as they are added and reordered, so this only
    // exists for subclasses that sort their own lists.
    virtual void sortAllChildren() {}

    int getZOrder() const { return zOrder_; }
    // Reorders in the parent when there is one.
    void setZOrder(int z);
    unsigned long getOrderOfArrival() const { return orderOfArrival_; }

    // --- tags and user data --------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void addStringTag(const std::string& tag);
    void addStringTags(const std::vector<std::string>& tags);
    void removeStringTag(const std::string& tag);
    bool hasStringTag(const std::string& tag) const;
    void clearStringTags() { stringTags_.clear(); }
    // In the order they were first added.
    const std::vector<std::string>& getStringTags() const { return stringTags_; }

    // The node keeps a reference; a null object removes the name.
    void setUserObject(const std::string& name, RefPtr<Ref> object);
    Ref* getUserObject(const std::string& name) const;
    void removeUserObject(const std::string& name);
    // The unnamed user object (the layout reader's timeline manager).
    void setUserObject(RefPtr<Ref> object) { setUserObject(std::string(), std::move(object)); }
    Ref* getUserObject() const { return getUserObject(std::string()); }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- geometry ---------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // Scale x; meaningful when both axes are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // Null touch: the origin.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // (0, 0)-content size through nodeToParentTransform: in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // --- clipping query ----------------------------------------------------
    virtual bool hasClippingArea() const { return false; }
    // World-space rectangle this node clips to (its content rectangle by
    // default); only asked when hasClippingArea() is true.
    virtual Rect getClippingRect() const;
    // True when the world point lies outside the clipping rectangle of this
    // node or of any ancestor that has a clipping area.
    bool isPointClipped(const Vec2& world) const;

    // --- visibility, colour, opacity ----------------------------------
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Told after every real change of visibility (not for a set to the same
    // value). One listener per node; null removes it. Layout files use it to
    // start timelines when an embedded file is shown.
    using VisibilityListener = std::function<void(Node*, bool)>;
    void setVisibilityListener(VisibilityListener listener) { visibilityListener_ = std::move(listener); }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // When on, children display their own opacity (colour) times this
    // node's displayed one.
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);

    // --- drawing ------------------------------------------------------------
    // Pushes the model-view matrix, applies transform(), visits children with
    // z < 0, draw(), children with z >= 0, pops. Invisible: nothing.
    virtual void visit();
    virtual void draw() {}
    // Multiplies this node's node-to-parent transform onto the model-view
    // matrix (for subclasses with their own visit).
    void transform();
    // Visits the children with z < 0 (before) or z >= 0 (after).
    void visitChildrenBelow();
    void visitChildrenAbove();
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return shaderProgram_.get(); }

    // --- changes ------------------------------------------------------------
    // What this node shows changed: raises ScreenChanges, so the next frame
    // is drawn, unless the node or an ancestor is hidden. The setters here
    // and in the engine's node classes call it; a subclass with drawn state
    // of its own calls it from its setters.
    void markChanged();
    // Drawn afresh in every frame drawn, over what its parent keeps as a
    // picture: a change inside it leaves that picture as it is.
    void setDrawnLive(bool on);
    bool isDrawnLive() const { return drawnLive_; }
    // Keeps what it draws before its first child drawn live (its children
    // of negative z, its own drawing, the children that follow) as a
    // picture of the window while only live subtrees change, and shows that
    // picture instead of drawing them again (KeptPicture).
    void setKeepsPictureBelowLive(bool on);
    // Null unless it keeps one.
    const KeptPicture* getKeptPicture() const { return keptPicture_.get(); }

    // --- lifecycle ----------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // A word on what the node shows (a mode, an open panel) for the scene
    // reports of long runs (director/SceneReport.h); empty by default.
    virtual std::string reportState() const { return std::string(); }

    // --- scheduling ---------------------------------------------------------
    // A timer's call gets the time since its previous call (the scheduler's
    // rules, director/Scheduler.h); repeat n means n + 1 calls in all.
    using TimerCallback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Timers run while the node is on the stage; scheduled earlier they wait.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0.f,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0.f);
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.f, unsigned repeat = REPEAT_FOREVER,
                  float delay = 0.f) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, keyOf(method), interval, repeat, delay);
    }
    // Runs once after delay.
    void scheduleOnce(TimerCallback callback, const std::string& key, float delay) {
        schedule(std::move(callback), key, 0.f, 0, delay);
    }
    void unschedule(const std::string& key);
    template <class T>
    void unschedule(void (T::*method)(float)) { unschedule(keyOf(method)); }
    bool isScheduled(const std::string& key) const;
    template <class T>
    bool isScheduled(void (T::*method)(float)) const { return isScheduled(keyOf(method)); }
    // update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // The director's scheduler.
    static Scheduler* scheduler();

    // --- actions --------------------------------------------------------------
    // Starts the action on this node; it advances in the frames' action step
    // while the node is on the stage and not paused. Returns the action.
    Action* runAction(Action* action);
    template <class T>
    T* runAction(const RefPtr<T>& action) {
        runAction(static_cast<Action*>(action.get()));
        return action.get();
    }
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // The first running action with the tag, null when none.
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // The director's action manager.
    static ActionManager* actionManager();

protected:
    // Called when setVisible changes the value.
    virtual void onVisibilityChanged(bool) {}
    // Called when the displayed opacity or colour changed (sprites refresh
    // their vertex colours).
    virtual void onDisplayedColorChanged() {}
    // Called when position, scale, rotation, anchor or content size changed.
    virtual void onTransformChanged() {}

private:
    template <class M>
    static std::string keyOf(M method) {
        char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        std::string key = "method:";
        static const char hex[] = "0123456789abcdef";
        for (char c : bytes) {
            key += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            key += hex[static_cast<unsigned char>(c) & 15];
        }
        return key;
    }
    void insertChild(Node* child);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::vector<std::string> stringTags_;
    std::map<std::string, RefPtr<Ref>> userObjects_;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;

    bool visible_ = true;
    bool drawnLive_ = false;
    std::unique_ptr<KeptPicture> keptPicture_;
    VisibilityListener visibilityListener_;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    RefPtr<GLProgram> shaderProgram_;
    bool running_ = false;
};

}  // namespace engine
