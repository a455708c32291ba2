// The colouring scene's two bars below the page: the tool bar with its five
// buttons and, above it, the layer that carries the palette strip. Holds
// what the scene needs of them (the layers, the menu, the strip, the
// collapse sprites, the item last chosen in each list) and moves them out
// of the page's way and back. The strip itself keeps its list, colours and
// choice; this holds no copy of them.
#pragma once

#include <functional>
#include <string>

#include "CanvasLayout.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

class DrawTabTwo;

class ToolBars {
public:
    static constexpr int kToolBarBackgroundTag = 201;
    static constexpr int kToolMenuTag = 202;
    static constexpr int kStripBackgroundTag = 301;  // also the "down" sprite off 3:2
    static constexpr int kStripUpTag = 302;
    static constexpr int kStripTag = 1;

    using Locate = std::function<engine::RefPtr<engine::Sprite>(const std::string& name, int x, int y, int tag,
                                                                 engine::Node* parent)>;

    // The bar layers in design units over the window, added to `scene`
    // (the strip's first, so the tool bar draws over it).
    void createLayers(engine::Node* scene, const CanvasLayout& layout, float windowWidth);
    // Backgrounds, the five tool buttons (each calls `onTool` with itself)
    // and the strip's sprites: one fixed background on exact 3:2 screens,
    // the collapse pair elsewhere.
    void build(const Locate& locate, const std::function<void(engine::Ref*)>& onTool, bool exactThreeByTwo);

    engine::Layer* toolBarLayer() const { return toolBar_.get(); }
    engine::Layer* stripLayer() const { return stripLayer_.get(); }
    engine::Menu* menu() const { return menu_; }

    // The palette strip, a child of the strip layer; not owned.
    DrawTabTwo* strip() const { return strip_; }
    void setStrip(DrawTabTwo* strip) { strip_ = strip; }
    // Shows the list's button chosen (and disabled), the others not.
    void markTool(int listType);

    // The item last chosen in the list of tool toolIndex + 1 (tools 1-4).
    int remembered(int toolIndex) const;
    void remember(int tool, int item);
    void forgetChoices();

    // --- collapsing
    // False on exact 3:2 screens: the bars never move there.
    bool canCollapse() const { return down_ != nullptr; }
    bool isExpanded() const { return !down_ || down_->isVisible(); }
    bool isArmed() const { return armed_; }
    void arm() { armed_ = true; }
    // Collapses expanded bars or brings collapsed ones back (then calls
    // `whenBack` once the strip is home); nothing on 3:2 screens or, unless
    // by a touch, before collapse is armed.
    void slide(bool byTouch, float uiScale, const std::function<void()>& whenBack);

private:
    engine::RefPtr<engine::Layer> toolBar_;
    engine::RefPtr<engine::Layer> stripLayer_;
    // Children of the bar layers, which keep them alive.
    engine::Menu* menu_ = nullptr;
    engine::Sprite* down_ = nullptr;  // none on exact 3:2 screens
    engine::Sprite* up_ = nullptr;
    DrawTabTwo* strip_ = nullptr;
    bool armed_ = false;
    int remembered_[4] = {1, 1, 1, 1};
};
