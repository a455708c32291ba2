// The installed layout is recognised by its content pack's manifest.
#include "host/desktop/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace host {

// Works out default paths from where the executable sits: /opt/x/bin/coloring gives the prefix
// /opt/x, and a manifest below its share folder confirms the layout. A failed check returns
// buildTree whole; past the checks, only dataDir can still come from it, when neither data home is
// usable.
DefaultPaths defaultPaths(const std::string& executable, const DefaultPaths& buildTree,
                          const std::string& xdgDataHome, const std::string& home) {
    namespace fs = std::filesystem;
    if (executable.empty()) return buildTree;
    const fs::path bin = fs::path(executable).parent_path();
    if (bin.filename() != "bin") return buildTree;
    const fs::path prefix = bin.parent_path();
    const fs::path share = prefix / kInstalledShareDir;
    std::error_code ec;
    // With the error_code overload a missing or unreadable path does not throw, it just counts as
    // not installed.
    if (!fs::is_regular_file(share / "content" / "manifest.json", ec)) return buildTree;
    DefaultPaths p;
    p.library = (prefix / kInstalledLibDir / "libcoloring.so").string();
    p.demoLibrary = (prefix / kInstalledLibDir / "libcoloring_demo.so").string();
    p.contentDir = (share / "content").string();
    p.hostJar = (share / "coloring-host.jar").string();
    // The XDG base directory rule: $XDG_DATA_HOME, else ~/.local/share.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute()) p.dataDir = (fs::path(xdgDataHome) / "coloring").string();
    else if (!home.empty()) p.dataDir = (fs::path(home) / ".local" / "share" / "coloring").string();
    else p.dataDir = buildTree.dataDir;
    return p;
}

std::string currentExecutable() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty result makes defaultPaths fall back to the build tree.
    return ec ? std::string() : exe.string();
}

}  // namespace host
