// A layer of buttons. It takes a touch that lands on one of its enabled,
// visible items (through a targeted handler at HANDLER_PRIORITY that
// swallows the touch, so buttons answer before the layers beneath), shows
// that item selected while the finger stays on it, and activates it when
// the finger lifts on it. A finger that slides off unselects the item; one
// that slides onto another item selects that one instead; a cancelled
// touch activates nothing.
//
// Like any layer it is window-sized with the anchor ignored; it starts at
// the window's centre, so a menu meant to hold buttons at their own
// coordinates is put at (0, 0). Opacity and colour reach every item. Touch
// handling is on from init().
#pragma once

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    // Before every ordinary layer (those register at 0 or above).
    static constexpr int HANDLER_PRIORITY = -128;

    static RefPtr<Menu> create();
    static RefPtr<Menu> create(const std::vector<MenuItem*>& items);

    Menu();
    ~Menu() override;
    bool init() override;
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu takes no touches; an item being pressed is let go.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The handler's priority; changing it while running moves the handler.
    void setHandlerPriority(int priority);
    int getHandlerPriority() const { return priority_; }

    // The item under the finger right now, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    using Layer::removeChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void onExit() override;

private:
    // The topmost enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    bool isShownOnStage() const;
    void releaseSelection();

    bool enabled_ = true;
    int priority_ = HANDLER_PRIORITY;
    bool tracking_ = false;
    int trackedTouch_ = -1;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
