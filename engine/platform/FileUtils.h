// Finds and reads the app's files: ordered search paths, resolution
// directories with a scale looked up before the plain path, a lookup cache,
// whole-file reads, the writable directory and a few file operations.
// Used on the GL thread and by background work (the texture and sound loaders
// on their work queues), so the lookup state is guarded by a mutex.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileSystemBackend.h"

namespace engine {

// A sub-folder of every search path that holds pictures at another density;
// a texture found there carries its scale (content size = pixels / scale).
struct ResolutionDirectory {
    std::string directory;
    float scale = 1.f;
};

class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths are tried in order; each is stored with a trailing "/".
    // With no search path, relative names are tried against the current
    // directory.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // For every search path, each directory here is tried (in order) before
    // the plain path.
    void setSearchResolutionsOrder(const std::vector<ResolutionDirectory>& order);
    std::vector<ResolutionDirectory> getSearchResolutionsOrder() const;

    // Full path of a file, "" when it is nowhere (logged once per name).
    // `scaleOut` receives the scale of the resolution directory it was found
    // in, 1.0 for a plain path or an absolute name.
    std::string fullPathForFilename(const std::string& name, float* scaleOut = nullptr);
    void purgeCachedEntries();

    static bool isAbsolutePath(const std::string& path);

    // A relative name is looked up through the search paths (quietly).
    bool isFileExist(const std::string& nameOrPath);
    bool isDirectoryExist(const std::string& nameOrPath);
    // Whole file; empty when it cannot be read. Relative names are resolved.
    std::vector<uint8_t> getFileData(const std::string& nameOrPath);
    std::string getStringFromFile(const std::string& nameOrPath);
    // Sorted entry names without "." and ".."; empty when not a directory.
    // A relative name is the first search path's folder of that name.
    std::vector<std::string> listDirectory(const std::string& dir);

    // Ends with "/"; created on demand. Default: $XDG_DATA_HOME/coloring/ or
    // ~/.local/share/coloring/. Its first use after it is set removes the
    // temporaries of atomic writes that a killed process left there.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    bool removeFile(const std::string& path);
    // Creates missing parents too.
    bool createDirectory(const std::string& path);
    bool renameFile(const std::string& from, const std::string& to);

    // Swaps the platform seam (tests, other platforms). Clears the cache.
    // Call it at start-up, before any background work reads files.
    void setBackend(std::unique_ptr<FileSystemBackend> backend);
    FileSystemBackend& backend();

    // Back to a fresh state: no search paths, no resolution directories,
    // default writable path, empty cache.
    void reset();

private:
    FileUtils();
    struct CacheEntry {
        std::string path;
        float scale = 1.f;
    };
    bool lookupLocked(const std::string& name, CacheEntry& out);
    std::string resolveQuietly(const std::string& nameOrPath);
    void clearCacheLocked();
    void removeLeftoverTemporaries(const std::string& dir);

    mutable std::mutex mutex_;
    std::unique_ptr<FileSystemBackend> backend_;
    std::vector<std::string> searchPaths_;
    std::vector<ResolutionDirectory> resolutions_;
    std::map<std::string, CacheEntry> cache_;
    std::set<std::string> reportedMissing_;
    std::string writablePath_;
    bool writableSwept_ = false;
};

}  // namespace engine
