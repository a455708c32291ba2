// Menu and picture-button loaders.
#include "engine/layout/MenuLoaders.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine {

namespace {

// Makes menus and picture buttons, and turns a button's picture paths and selector names into
// sprites and a call-back. A button starts out empty and setProperty fills it one property at a
// time: pictures go through pictureNode, which loads a texture and wraps it in a sprite, while
// selector names go to the context to be resolved. Names not handled here are passed on to
// NodeLoader.
RefPtr<Node> pictureNode(LoadContext& context, const PropertyValue& value, const std::string& property) {
    RefPtr<Texture2D> texture = context.loadPicture(value.text, property);
    return texture ? RefPtr<Node>(Sprite::createWithTexture(texture.get())) : nullptr;
}

}  // namespace

RefPtr<Node> MenuLoader::createNode(LoadContext& context) {
    RefPtr<Menu> menu = Menu::create();
    if (!menu) return nullptr;
    // Items sit at their own coordinates in the file, not around the centre.
    menu->setPosition(0.f, 0.f);
    // The menu starts as large as the area its own relative measures refer to.
    menu->setContentSize(context.parentSize());
    return menu;
}

MenuItemImageLoader::MenuItemImageLoader() {
    declare("normal", PropertyType::Picture, PropertyOrder::First);
    declare("selected", PropertyType::Picture);
    declare("disabled", PropertyType::Picture);
    declare("enabled", PropertyType::Bool);
    declare("selector", PropertyType::String);
    declare("selectorTarget", PropertyType::Choice, PropertyOrder::Normal, {"owner", "root"});
    declare("controlSelector", PropertyType::String);
}

// Made before its pictures are known: the "normal" picture comes first.
RefPtr<Node> MenuItemImageLoader::createNode(LoadContext&) { return makeRef<MenuItemImage>(); }

void MenuItemImageLoader::setProperty(Node* node, const std::string& name, const PropertyValue& value,
                                      LoadContext& context) {
    // The node may be of another class, since a plain node stands in when createNode gives null;
    // it still takes the common properties.
    auto* item = dynamic_cast<MenuItemSprite*>(node);
    if (!item) {
        NodeLoader::setProperty(node, name, value, context);
        return;
    }
    if (name == "normal") {
        RefPtr<Node> picture = pictureNode(context, value, name);
        // A picture that could not be loaded leaves the button's current image as it is instead of
        // clearing it.
        if (picture) item->setNormalImage(picture.get());
    } else if (name == "selected") {
        RefPtr<Node> picture = pictureNode(context, value, name);
        if (picture) item->setSelectedImage(picture.get());
    } else if (name == "disabled") {
        RefPtr<Node> picture = pictureNode(context, value, name);
        if (picture) item->setDisabledImage(picture.get());
    } else if (name == "enabled") {
        item->setEnabled(value.boolValue);
    } else if (name == "selector" || name == "controlSelector") {
        // Looked up in the node's description, so the result does not depend on whether
        // selectorTarget is set before or after the selector.
        const PropertyValue* target = context.description().find("selectorTarget");
        // Only "root" picks the root; a missing target counts as the owner.
        LayoutTarget t = target && target->text == "root" ? LayoutTarget::Root : LayoutTarget::Owner;
        SelectorCallback callback = name == "selector" ? context.resolveMenuItemSelector(t, node, value.text)
                                                       : context.resolveControlSelector(t, node, value.text);
        // A menu selector's answer wins over a control selector's.
        if (callback && (name == "selector" || !item->hasCallback())) item->setCallback(std::move(callback));
    } else if (name != "selectorTarget") {
        NodeLoader::setProperty(node, name, value, context);
    }
}

}  // namespace engine
