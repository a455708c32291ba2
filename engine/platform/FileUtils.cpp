// Search-path lookup, cache and file helpers behind the platform seam.
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

const char* kTag = "FileUtils";

// An empty path stays empty, so that joining it with a name gives a name relative to the current
// directory instead of one at the root.
std::string withSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + "/";
}

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives "/data/coloring/";
// without it and HOME, the folder is relative to the current directory.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return withSlash(xdg) + "coloring/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/coloring/";
    return "./coloring-data/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : backend_(createPlatformFileSystem()) {}

// The back end stays as it is. Clearing writablePath_ brings the default back at the next
// getWritablePath, which also sweeps again.
void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    resolutions_.clear();
    writablePath_.clear();
    writableSwept_ = false;
    clearCacheLocked();
}

void FileUtils::setBackend(std::unique_ptr<FileSystemBackend> backend) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Null selects the platform's own back end, so backend_ is not left null by this call.
    backend_ = backend ? std::move(backend) : createPlatformFileSystem();
    clearCacheLocked();
}

FileSystemBackend& FileUtils::backend() { return *backend_; }

// The caller must hold mutex_. Forgetting the reported names as well lets a file that is still
// missing be logged once more after the lookup rules change.
void FileUtils::clearCacheLocked() {
    cache_.clear();
    reportedMissing_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
    clearCacheLocked();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string p = withSlash(path);
    // A path that is already listed moves to the new place and is not searched twice. The
    // comparison works because stored paths went through withSlash too: "res" and "res/" are the
    // same entry.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), p), searchPaths_.end());
    if (front) searchPaths_.insert(searchPaths_.begin(), p);
    else searchPaths_.push_back(p);
    clearCacheLocked();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<ResolutionDirectory>& order) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolutions_.clear();
    for (const auto& r : order) {
        // Content size is pixels divided by scale, so a zero or negative scale has no usable
        // meaning. An empty directory would only repeat the plain path, with a doubled slash.
        if (r.directory.empty() || r.scale <= 0.f) {
            logDebug(kTag, "ignoring resolution directory '%s' with scale %g",
                     r.directory.c_str(), static_cast<double>(r.scale));
            continue;
        }
        // lookupLocked puts its own slash after the directory: "hd/" is stored as "hd", and with
        // the base "res/" it gives "res/hd/a.png".
        std::string dir = r.directory;
        while (!dir.empty() && dir.back() == '/') dir.pop_back();
        resolutions_.push_back({dir, r.scale});
    }
    clearCacheLocked();
}

std::vector<ResolutionDirectory> FileUtils::getSearchResolutionsOrder() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolutions_;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::lookupLocked(const std::string& name, CacheEntry& out) {
    auto hit = cache_.find(name);
    if (hit != cache_.end()) {
        // A hit is returned without asking the back end again, which is why each change to the
        // paths, the resolutions or the back end must clear the cache.
        out = hit->second;
        return true;
    }
    CacheEntry found;
    bool ok = false;
    if (isAbsolutePath(name)) {
        ok = backend_->fileExists(name);
        found = {name, 1.f};
    } else {
        // One empty base sends the name through the same loop unchanged, and resolution
        // directories are still tried before it.
        static const std::vector<std::string> kCurrentDir{""};
        const auto& paths = searchPaths_.empty() ? kCurrentDir : searchPaths_;
        for (const auto& base : paths) {
            for (const auto& res : resolutions_) {
                std::string candidate = base + res.directory + "/" + name;
                if (backend_->fileExists(candidate)) {
                    found = {candidate, res.scale};
                    ok = true;
                    break;
                }
            }
            if (ok) break;
            if (backend_->fileExists(base + name)) {
                found = {base + name, 1.f};
                ok = true;
                break;
            }
        }
    }
    // Misses are not cached: files in the writable directory appear later.
    if (ok) {
        cache_[name] = found;
        out = found;
    }
    return ok;
}

std::string FileUtils::fullPathForFilename(const std::string& name, float* scaleOut) {
    // Set before any early return, so the caller has a valid scale even when the file is not
    // found.
    if (scaleOut) *scaleOut = 1.f;
    if (name.empty()) return "";
    std::lock_guard<std::mutex> lock(mutex_);
    CacheEntry entry;
    if (!lookupLocked(name, entry)) {
        // insert reports true only for a name not yet in the set, which limits the message to one
        // per name until the cache is cleared.
        if (reportedMissing_.insert(name).second) logDebug(kTag, "file not found: %s", name.c_str());
        return "";
    }
    if (scaleOut) *scaleOut = entry.scale;
    return entry.path;
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(mutex_);
    clearCacheLocked();
}

// An absolute path is returned without a check or a cache entry, so a result that is not empty
// does not prove that the file exists. A relative name that is not found gives an empty string,
// which the callers treat as missing. Unlike fullPathForFilename, it logs nothing.
std::string FileUtils::resolveQuietly(const std::string& nameOrPath) {
    if (nameOrPath.empty() || isAbsolutePath(nameOrPath)) return nameOrPath;
    std::lock_guard<std::mutex> lock(mutex_);
    CacheEntry entry;
    return lookupLocked(nameOrPath, entry) ? entry.path : std::string();
}

bool FileUtils::isFileExist(const std::string& nameOrPath) {
    std::string path = resolveQuietly(nameOrPath);
    // Asks the back end even after a successful lookup, because the path may come from the cache
    // and the file may have gone since.
    return !path.empty() && backend_->fileExists(path);
}

bool FileUtils::isDirectoryExist(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return false;
    if (isAbsolutePath(nameOrPath)) return backend_->directoryExists(nameOrPath);
    // getSearchPaths returns a copy, so mutex_ is not held while the back end is asked. Resolution
    // directories play no part here, and the bare name is tried last.
    for (const auto& base : getSearchPaths()) {
        if (backend_->directoryExists(base + nameOrPath)) return true;
    }
    return backend_->directoryExists(nameOrPath);
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& nameOrPath) {
    std::vector<uint8_t> data;
    std::string path = resolveQuietly(nameOrPath);
    if (path.empty() || !backend_->readFile(path, data)) {
        logDebug(kTag, "cannot read file: %s", nameOrPath.c_str());
        // Drops whatever a failed read may have left, so that a caller cannot take part of a file
        // for the whole. An empty result can also mean an empty file; only the log tells them
        // apart.
        data.clear();
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) {
    std::vector<uint8_t> data = getFileData(nameOrPath);
    // The bytes are copied unchanged, zero bytes included; no encoding is checked or converted.
    return std::string(data.begin(), data.end());
}

std::vector<std::string> FileUtils::listDirectory(const std::string& dir) {
    // A relative folder found under no search path keeps its name as given, and the back end then
    // resolves it or fails.
    std::string path = dir;
    if (!dir.empty() && !isAbsolutePath(dir)) {
        for (const auto& base : getSearchPaths()) {
            if (backend_->directoryExists(base + dir)) {
                path = base + dir;
                break;
            }
        }
    }
    std::vector<std::string> names;
    if (!backend_->listDirectory(path, names)) {
        logDebug(kTag, "cannot list directory: %s", dir.c_str());
        return {};
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileUtils::getWritablePath() {
    std::string path;
    bool sweep = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (writablePath_.empty()) writablePath_ = defaultWritablePath();
        path = writablePath_;
        // The flag is read and set under one lock, so a single caller does the sweep for each
        // writable path. The lock ends before the disk work below.
        sweep = !writableSwept_;
        writableSwept_ = true;
    }
    // createDirectory runs only if the folder is missing. The path is returned even when creating
    // it fails, so callers learn of the trouble from their own writes.
    if (!backend_->directoryExists(path) && !backend_->createDirectory(path)) {
        logDebug(kTag, "cannot create writable directory: %s", path.c_str());
    } else if (sweep) {
        removeLeftoverTemporaries(path);
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withSlash(path);
    // A newly set folder may hold leftovers of its own, so the next getWritablePath must sweep it.
    writableSwept_ = false;
}

void FileUtils::removeLeftoverTemporaries(const std::string& dir) {
    // Nothing of this process writes yet: the first use comes before any
    // save, so every temporary found is a dead process's.
    std::vector<std::string> names;
    if (!backend_->listDirectory(dir, names)) return;
    for (const std::string& name : names) {
        if (!isAtomicTemporaryName(name)) continue;
        // Joined without a separator: `dir` must end with a slash, as writablePath_ does.
        if (backend_->removeFile(dir + name)) {
            logDebug(kTag, "removed %s, left by a write that never finished", name.c_str());
        } else {
            logDebug(kTag, "cannot remove the leftover temporary %s", name.c_str());
        }
    }
}

bool FileUtils::removeFile(const std::string& path) {
    if (!backend_->removeFile(path)) {
        logDebug(kTag, "cannot remove file: %s", path.c_str());
        return false;
    }
    // A cached lookup could still name the deleted file. Clearing lets the next lookup fall
    // through to a later search path that has the same name.
    purgeCachedEntries();
    return true;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (!backend_->createDirectory(path)) {
        logDebug(kTag, "cannot create directory: %s", path.c_str());
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    if (!backend_->renameFile(from, to)) {
        logDebug(kTag, "cannot rename %s to %s", from.c_str(), to.c_str());
        return false;
    }
    // Both names matter: a cached entry may point to the old place, and the new place may now come
    // before the file that an entry names.
    purgeCachedEntries();
    return true;
}

}  // namespace engine
