/*
 * Connects four node classes and the sound hook to the layout reader. A loader's createNode makes
 * the node, and setProperty applies one property at a time to it; each override handles the names
 * its class adds and leaves the rest to its base loader. install() guards the registration with a
 * flag, while reinstall() repeats it at will.
 */
#include "LumoLayoutLoaders.h"

#include "LumoClipLayer.h"
#include "LumoClipNode.h"
#include "LumoMaskSprite.h"
#include "LumoScrollView.h"
#include "LumoSoundManager.h"
#include "engine/layout/NodeLoaderRegistry.h"
#include "engine/layout/TimelineManager.h"

using engine::LoadContext;
using engine::Node;
using engine::PropertyType;
using engine::PropertyValue;
using engine::RefPtr;

void LumoLayoutLoaders::install() {
    static bool installed = false;
    if (installed) return;
    // reinstall() does not touch the flag, so calling it alone leaves a later install() free to
    // register again.
    installed = true;
    reinstall();
}

void LumoLayoutLoaders::reinstall() {
    engine::NodeLoaderRegistry& registry = engine::NodeLoaderRegistry::shared();
    registry.registerLoader("LumoClipLayer", engine::makeRef<LumoClipLayerLoader>());
    registry.registerLoader("LumoMaskSprite", engine::makeRef<LumoMaskSpriteLoader>());
    registry.registerLoader("LumoScrollView", engine::makeRef<LumoScrollViewLoader>());
    registry.registerLoader("LumoClipNode", engine::makeRef<LumoClipNodeLoader>());
    // Keyframes carry a gain; the front end plays effects at full volume.
    engine::TimelineManager::setSoundHook(
        {[](const std::string& file) { LumoSoundManager::preloadEffect(file); },
         [](const std::string& file, float) { LumoSoundManager::playEffect(file); }});
}

// --- LumoClipLayer ------------------------------------------------------------------

LumoClipLayerLoader::LumoClipLayerLoader() { declare("useBackgroundColor", PropertyType::Bool); }

RefPtr<Node> LumoClipLayerLoader::createNode(LoadContext& context) {
    // The layer starts at its parent's size in opaque black, but its colour stays unseen until
    // useBackgroundColor is set to true.
    const engine::Size s = context.parentSize();
    return LumoClipLayer::create(engine::Color4B(0, 0, 0, 255), s.width, s.height);
}

void LumoClipLayerLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                      LoadContext& context) {
    // A node of another class makes the cast null, and the property then goes to the base loader,
    // even useBackgroundColor.
    auto* layer = dynamic_cast<LumoClipLayer*>(node);
    if (name == "useBackgroundColor" && layer) layer->setUseBackgroundColor(value.boolValue);
    else LayerColorLoader::setProperty(node, name, value, context);
}

// --- LumoMaskSprite -----------------------------------------------------------------

LumoMaskSpriteLoader::LumoMaskSpriteLoader() { declare("useMask", PropertyType::Bool); }

RefPtr<Node> LumoMaskSpriteLoader::createNode(LoadContext&) { return LumoMaskSprite::create(); }

void LumoMaskSpriteLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                       LoadContext& context) {
    auto* sprite = dynamic_cast<LumoMaskSprite*>(node);
    if (name == "useMask" && sprite) sprite->setUseMask(value.boolValue);
    else SpriteLoader::setProperty(node, name, value, context);
}

// --- LumoScrollView -----------------------------------------------------------------

LumoScrollViewLoader::LumoScrollViewLoader() {
    declare("container", PropertyType::LayoutFile);
    declare("direction", PropertyType::Int);
    declare("clipsToBounds", PropertyType::Bool);
    declare("bounces", PropertyType::Bool);
}

RefPtr<Node> LumoScrollViewLoader::createNode(LoadContext&) { return LumoScrollView::create(); }

void LumoScrollViewLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                       LoadContext& context) {
    auto* view = dynamic_cast<LumoScrollView*>(node);
    // Any other node gets plain node treatment, so the code below can use view unchecked.
    if (!view) {
        NodeLoader::setProperty(node, name, value, context);
        return;
    }
    if (name == "contentSize") {
        // contentSize must not reach the base loader: here it sets the viewport, worked out from
        // the parent's size, and the container is read against that viewport.
        view->setViewSize(value.size(context.parentSize()));
    } else if (name == "container") {
        // Measured in the viewport (sizes are set before other properties).
        RefPtr<Node> content = context.readLayoutFile(value.text, name, view->getViewSize());
        // When readLayoutFile gives null, the view is left with the container it has.
        if (content) view->setContainer(content.get());
    } else if (name == "direction" || name == "clipsToBounds" || name == "bounces") {
        // Returning here keeps these names from the base loader, so their values in a file change
        // nothing on the view.
        return;
    } else {
        NodeLoader::setProperty(node, name, value, context);
    }
}

// --- LumoClipNode -------------------------------------------------------------------

RefPtr<Node> LumoClipNodeLoader::createNode(LoadContext&) { return LumoClipNode::create(); }
