// A window-sized node that can take touches and the back key while it is on
// the stage.
//
// Touches: with setTouchEnabled(true) the layer registers itself as a
// targeted handler of the director's touch dispatcher while running, through
// registerWithTouchDispatcher() (default: priority 0, not swallowing;
// override it to choose). The back key: with setKeypadEnabled(true) it
// registers with the back-key dispatcher while running and gets
// keyBackClicked(). Both are off by default.
#pragma once

#include "engine/input/BackKeyHandler.h"
#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touchable.h"

namespace engine {

class Layer : public Node, public TouchHandler, public Touchable, public BackKeyHandler, public KeypadAble {
public:
    static RefPtr<Layer> create();

    Layer();
    ~Layer() override;
    bool init() override;

    bool isTouchEnabled() const override { return touchEnabled_; }
    void setTouchEnabled(bool enabled) override;
    bool isKeypadEnabled() const override { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled) override;

    // Called while running with touch enabled.
    virtual void registerWithTouchDispatcher();
    void keyBackClicked() override {}

    void onEnter() override;
    void onExit() override;

private:
    void unregisterTouch();
    void unregisterKeypad();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
