// A menu button from two pictures whose pressed picture sits at its own
// offset inside the button, as the screens' chrome is drawn. Null when the
// normal picture is missing.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"

inline engine::RefPtr<engine::MenuItemSprite> makeImageButton(const std::string& normal, const std::string& pressed,
                                                              engine::Vec2 pressedOffset,
                                                              engine::MenuItem::Callback callback) {
    auto n = engine::Sprite::create(normal);
    if (!n) return nullptr;
    auto p = engine::Sprite::create(pressed);
    if (p) p->setPosition(pressedOffset);
    return engine::MenuItemSprite::create(n.get(), p.get(), nullptr, std::move(callback));
}
