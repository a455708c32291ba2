// Files as a map from path to bytes; folders derived from the file paths.
#include "engine/platform/MemoryFileSystem.h"

namespace engine {

std::string MemoryFileSystem::trimmed(const std::string& path) {
    // "/a//" becomes "/a", while "/" keeps its only slash and still names the root.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

void MemoryFileSystem::addFile(const std::string& path, const std::string& content) {
    files_[path] = std::vector<uint8_t>(content.begin(), content.end());
}

bool MemoryFileSystem::fileExists(const std::string& path) { return files_.count(path) != 0; }

bool MemoryFileSystem::directoryExists(const std::string& path) {
    std::string dir = trimmed(path);
    if (dir.empty()) return false;
    if (dirs_.count(dir)) return true;
    std::string prefix = dir == "/" ? dir : dir + "/";
    // Keys are sorted, so the first one not less than "/a/" is inside the folder if any file is.
    // The slash in the prefix keeps "/ab.txt" from counting as part of "/a".
    auto it = files_.lower_bound(prefix);
    return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

bool MemoryFileSystem::readFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    auto it = files_.find(path);
    // Only reading honours failReads_; the files are still found and listed, so a test can have a
    // file that exists but cannot be read.
    if (failReads_ || it == files_.end()) return false;
    out = it->second;
    return true;
}

bool MemoryFileSystem::listDirectory(const std::string& path, std::vector<std::string>& out) {
    out.clear();
    if (!directoryExists(path)) return false;
    std::string dir = trimmed(path);
    std::string prefix = dir == "/" ? dir : dir + "/";
    std::set<std::string> names;
    auto collect = [&](const std::string& entry) {
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return;
        std::string rest = entry.substr(prefix.size());
        // With the prefix "/a/", the entry "/a/b/c.txt" leaves "b/c.txt" and adds "b". The set
        // merges repeats, such as two files in "b" or a folder that was also created explicitly.
        names.insert(rest.substr(0, rest.find('/')));
    };
    for (const auto& kv : files_) collect(kv.first);
    for (const auto& d : dirs_) collect(d);
    out.assign(names.begin(), names.end());
    return true;
}

bool MemoryFileSystem::removeFile(const std::string& path) { return files_.erase(path) != 0; }

bool MemoryFileSystem::createDirectory(const std::string& path) {
    std::string dir = trimmed(path);
    if (dir.empty() || fileExists(dir)) return false;
    dirs_.insert(dir);
    return true;
}

bool MemoryFileSystem::renameFile(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    if (it == files_.end() || directoryExists(to)) return false;
    // The bytes are taken out before erase ends the iterator's life, and stored after it, so
    // renaming a file to its own name keeps the content. An existing target file is replaced.
    std::vector<uint8_t> data = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(data);
    return true;
}

}  // namespace engine
