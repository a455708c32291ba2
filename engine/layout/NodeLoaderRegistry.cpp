// The registry of node loaders and the engine's default set.
#include "engine/layout/NodeLoaderRegistry.h"

#include "engine/base/Log.h"
#include "engine/layout/EngineNodeLoaders.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/MenuLoaders.h"
#include "engine/layout/ParticleSystemLoader.h"

namespace engine {

// Maps class names to shared loader objects and builds the default set. One loader serves all
// nodes of its class, so what differs from node to node has to come through the LoadContext.
// Registering a name again swaps the loader for later lookups.
const char* const NodeLoaderRegistry::kPlainNode = "Node";

NodeLoaderRegistry& NodeLoaderRegistry::shared() {
    // Built on the first call, once; changes made later through the returned reference are seen by
    // all users of the shared registry.
    static NodeLoaderRegistry registry = withEngineLoaders();
    return registry;
}

NodeLoaderRegistry NodeLoaderRegistry::withEngineLoaders() {
    NodeLoaderRegistry r;
    r.registerLoader(kPlainNode, makeRef<NodeLoader>());
    r.registerLoader("Layer", makeRef<LayerLoader>());
    r.registerLoader("LayerColor", makeRef<LayerColorLoader>());
    r.registerLoader("Sprite", makeRef<SpriteLoader>());
    r.registerLoader("Menu", makeRef<MenuLoader>());
    r.registerLoader("MenuItemImage", makeRef<MenuItemImageLoader>());
    r.registerLoader("Label", makeRef<LabelLoader>());
    r.registerLoader("ParticleSystem", makeRef<ParticleSystemLoader>());
    r.registerLoader("SubFile", makeRef<SubFileLoader>());
    return r;
}

void NodeLoaderRegistry::registerLoader(const std::string& className, RefPtr<NodeLoader> loader) {
    if (!loader || className.empty()) {
        logDebug("Layout", "registerLoader: refused a loader without a class name or object");
        return;
    }
    loaders_[className] = std::move(loader);
}

void NodeLoaderRegistry::unregisterLoader(const std::string& className) { loaders_.erase(className); }

// The pointer is borrowed: replacing or unregistering the class may destroy the loader behind it.
NodeLoader* NodeLoaderRegistry::find(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> NodeLoaderRegistry::classNames() const {
    std::vector<std::string> names;
    for (const auto& entry : loaders_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
