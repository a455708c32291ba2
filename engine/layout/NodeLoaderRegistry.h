// Class names of layout files → node loaders. The shared registry starts
// with the engine's classes; the framework registers its own on top.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/NodeLoader.h"

namespace engine {

class NodeLoaderRegistry {
public:
    // The process-wide registry with the engine's loaders (GL thread).
    static NodeLoaderRegistry& shared();

    // An empty registry; withEngineLoaders() fills one like shared().
    NodeLoaderRegistry() = default;
    static NodeLoaderRegistry withEngineLoaders();

    // Replaces a loader of the same name. A null loader is refused.
    void registerLoader(const std::string& className, RefPtr<NodeLoader> loader);
    void unregisterLoader(const std::string& className);
    NodeLoader* find(const std::string& className) const;
    std::vector<std::string> classNames() const;

    // The name unknown classes are read as.
    static const char* const kPlainNode;

private:
    std::map<std::string, RefPtr<NodeLoader>> loaders_;
};

}  // namespace engine
