// A LumoScene shown on top of another node (usually the running scene)
// instead of replacing it. While it is on the stage it switches off the
// touch and the back key of everything beneath that had them on, and on
// leaving switches exactly those back on, so popups stack: a second popup
// on the same parent silences the first one too and gives it back.
#pragma once

#include <vector>

#include "LumoScene.h"

class LumoPopupScene : public LumoScene {
public:
    // Both blocks on.
    static engine::RefPtr<LumoPopupScene> create();
    static engine::RefPtr<LumoPopupScene> create(bool blockTouch, bool blockKeypad);

    LumoPopupScene();
    ~LumoPopupScene() override;

    bool init() override { return initWithConfig(true, true); }
    virtual bool initWithConfig(bool blockTouch, bool blockKeypad);
    // Null parent: the director's running scene.
    virtual void showPopup(engine::Node* parent, int z);
    // Off the stage; nothing when it is not on it.
    virtual void closePopup();
    void keyBackClicked() override { closePopup(); }

    void onEnter() override;
    void onExit() override;

    // Drops what the popup holds without switching anything back on.
    void releaseBackupTouchableAndKeypadable();

    bool blocksTouch() const { return blockTouch_; }
    bool blocksKeypad() const { return blockKeypad_; }
    engine::Node* getPopupParent() const { return parentNode_; }
    size_t suspendedTouchCount() const { return suspendedTouch_.size(); }
    size_t suspendedKeypadCount() const { return suspendedKeypad_.size(); }

private:
    // True for this popup and everything inside it: its own content is not
    // beneath it.
    bool isOwn(engine::Node* node) const;

    engine::Node* parentNode_ = nullptr;
    bool blockTouch_ = true;
    bool blockKeypad_ = true;
    std::vector<engine::RefPtr<engine::Node>> suspendedTouch_;
    std::vector<engine::RefPtr<engine::Node>> suspendedKeypad_;
};
