// Where the host finds the library, the Java classes and the content pack
// when no option names them. An installed host (make install, the Debian
// package) finds them beside itself: <prefix>/bin/coloring with
// <prefix>/lib/coloring/ and <prefix>/share/coloring/, and keeps a child's
// pictures in the user's data folder. A host run from the build tree uses
// the build tree's paths.
#pragma once

#include <string>

namespace host {

struct DefaultPaths {
    std::string library;
    std::string demoLibrary;
    std::string contentDir;
    std::string hostJar;
    std::string dataDir;
};

// Folders below the prefix, as the install rules lay them out.
constexpr const char* kInstalledLibDir = "lib/coloring";
constexpr const char* kInstalledShareDir = "share/coloring";

// The installed layout when `executable` sits in <prefix>/bin beside an
// installed content pack; otherwise `buildTree` as it is. `xdgDataHome` and
// `home` are the user's ($XDG_DATA_HOME, $HOME; either may be empty).
DefaultPaths defaultPaths(const std::string& executable, const DefaultPaths& buildTree,
                          const std::string& xdgDataHome, const std::string& home);

// This process's executable (/proc/self/exe), or "".
std::string currentExecutable();

}  // namespace host
