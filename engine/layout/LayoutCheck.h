// Checks a layout file the way the reader would read it, without making any
// node: the document, the pictures it names, its sub-files (recursively,
// through FileUtils) and their timeline names. Used by tools/layoutcheck.
#pragma once

#include <set>
#include <string>

#include "engine/layout/LayoutDiagnostics.h"

namespace engine {

class NodeLoaderRegistry;

struct LayoutCheckOptions {
    // Class names the app registers on top of the engine's.
    std::set<std::string> extraClasses;
};

// `path` is read as given (a path, not a search-path name). True when no
// error was found; every problem is added to `diagnostics`.
bool checkLayoutFile(const std::string& path, const NodeLoaderRegistry& registry, const LayoutCheckOptions& options,
                     LayoutDiagnostics& diagnostics);

}  // namespace engine
