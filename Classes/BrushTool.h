// An animated figure of the palette strip: a crayon, brush or glitter tube
// with a face that blinks now and then and a hand that waves while the
// figure is the chosen one. The figure is an empty sprite; its parts are its
// children. The blink and wave loops run as actions on the figure, so they
// stop when the figure leaves its cell.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Sprite.h"

class BrushTool : public engine::Sprite {
public:
    static constexpr float kScale = 1.2f;

    // type: "crayon", "brush" or "glitter"; eyeVariant 1-4. Null when the
    // type is unknown.
    static engine::RefPtr<BrushTool> create(const std::string& type, int item, int eyeVariant);

    virtual bool initWithType(const std::string& type, int item, int eyeVariant);
    // Tints the crayon's body or the brush's paint part.
    void setBrushColor(const engine::Color3B& color);
    void showHand(bool show, bool withSound);
    void animateEye();
    void animateHand();

    const std::string& getType() const { return type_; }
    int getItem() const { return item_; }
    bool isHandShown() const { return hand_ && hand_->isVisible(); }
    engine::Sprite* getBody() const { return body_; }
    engine::Sprite* getShadow() const { return shadow_; }
    engine::Sprite* getRaisedShadow() const { return raisedShadow_; }
    engine::Sprite* getPaintPart() const { return paintPart_; }
    engine::Node* getEffect() const { return effect_; }
    engine::Node* getEye() const { return eye_; }
    engine::Node* getHand() const { return hand_; }

private:
    void eyeLoop();
    void handLoop();

    std::string type_;
    int item_ = 0;
    // Children of this figure (it keeps them alive).
    engine::Sprite* body_ = nullptr;
    engine::Sprite* paintPart_ = nullptr;  // crayon_02 or brush_02
    engine::Sprite* shadow_ = nullptr;
    engine::Sprite* raisedShadow_ = nullptr;
    engine::Node* effect_ = nullptr;
    engine::Node* eye_ = nullptr;
    engine::Node* hand_ = nullptr;
};
