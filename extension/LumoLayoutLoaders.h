// What the framework adds to reading layout files: its four node classes
// registered by name in the shared loader registry ("LumoClipLayer",
// "LumoMaskSprite", "LumoScrollView", "LumoClipNode"), and sound keyframes
// preloaded and played through LumoSoundManager (so an ".ogg" twin of the
// authored file is preferred). The engine reader handles the sub-file
// properties ("startFromVisible", "timelineName", "stretchFactor") itself;
// a LumoScene owner turns member names and callbacks into commands.
#pragma once

#include "engine/layout/EngineNodeLoaders.h"

class LumoLayoutLoaders {
public:
    // Once per process (later calls do nothing); LumoUtil::loadLayout calls
    // it before its first read, so every file the app reads sees it.
    static void install();
    // Again, whatever was done before (tests that reset the registry or
    // the sound hook).
    static void reinstall();
};

// "useBackgroundColor" (bool).
class LumoClipLayerLoader : public engine::LayerColorLoader {
public:
    LumoClipLayerLoader();
    engine::RefPtr<engine::Node> createNode(engine::LoadContext& context) override;
    void setProperty(engine::Node* node, const std::string& name, const engine::PropertyValue& value,
                     engine::LoadContext& context) override;
};

// "useMask" (bool).
class LumoMaskSpriteLoader : public engine::SpriteLoader {
public:
    LumoMaskSpriteLoader();
    engine::RefPtr<engine::Node> createNode(engine::LoadContext& context) override;
    void setProperty(engine::Node* node, const std::string& name, const engine::PropertyValue& value,
                     engine::LoadContext& context) override;
};

// "contentSize" is the view size, "container" a layout file read into the
// scrolled content, "scale" the view's; "direction", "clipsToBounds" and
// "bounces" are accepted and ignored: a view from a file scrolls vertically,
// clipped, with no bounce margins.
class LumoScrollViewLoader : public engine::NodeLoader {
public:
    LumoScrollViewLoader();
    engine::RefPtr<engine::Node> createNode(engine::LoadContext& context) override;
    void setProperty(engine::Node* node, const std::string& name, const engine::PropertyValue& value,
                     engine::LoadContext& context) override;
};

class LumoClipNodeLoader : public engine::NodeLoader {
public:
    engine::RefPtr<engine::Node> createNode(engine::LoadContext& context) override;
};
