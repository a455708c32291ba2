// The state every step's Pack shares: settings, the manifest being built,
// the contact-sheet tiles and the worker pool. Owned by the runner.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/src/core/TaskPool.h"

namespace contentgen {

// Holds what all steps have in common while a pack is built. Each Pack keeps a reference to one
// PackState, reads its settings, records files and tiles in it, and runs nested work on its pool.
struct ManifestEntry {
    std::string step;
    std::vector<std::string> sources;
    uint64_t bytes = 0;
};

struct SheetTile {
    std::string group;
    std::string key;
    std::string label;
    std::shared_ptr<cairo_surface_t> surface;
};

struct Settings {
    std::filesystem::path outRoot;
    std::filesystem::path dataDir;
    std::filesystem::path clipartDir;
    bool contactSheet = false;
    int jobs = 1;
};

class PackState {
public:
    explicit PackState(Settings settings);

    const Settings& settings() const { return settings_; }
    TaskPool& pool() { return pool_; }

    void record(const std::string& step, const std::string& relPath, const std::string& source, uint64_t bytes);
    std::map<std::string, ManifestEntry> manifest() const;

    void addTile(SheetTile tile);
    std::vector<SheetTile> tiles() const;

private:
    // Must stay declared before pool_, whose constructor argument is settings_.jobs.
    Settings settings_;
    TaskPool pool_;
    // Guards manifest_ and tiles_; settings_ needs no lock because it is handed out only as const.
    mutable std::mutex mutex_;
    std::map<std::string, ManifestEntry> manifest_;
    std::vector<SheetTile> tiles_;
};

}  // namespace contentgen
