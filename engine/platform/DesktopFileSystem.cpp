// POSIX implementation of the file-system seam used by the desktop host and
// the tests.
#include "engine/platform/DesktopFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Carries out file operations directly through POSIX calls and reports failure as false, without
// logging. The existence checks use stat(), which follows symbolic links, so a link counts as what
// it points to. Reading files and creating directories build on those checks.
std::unique_ptr<FileSystemBackend> createPlatformFileSystem() {
    return std::make_unique<DesktopFileSystem>();
}

bool DesktopFileSystem::fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DesktopFileSystem::directoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DesktopFileSystem::readFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    // Refuses directories, which fopen() can open for reading on some systems.
    if (!fileExists(path)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[64 * 1024];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread() returns 0 both at the end and on an error; after an error the partial data is
    // dropped.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool DesktopFileSystem::listDirectory(const std::string& path, std::vector<std::string>& out) {
    out.clear();
    DIR* d = ::opendir(path.c_str());
    if (!d) return false;
    while (struct dirent* e = ::readdir(d)) {
        // Copied, since the next readdir() may overwrite the entry.
        std::string name = e->d_name;
        if (name != "." && name != "..") out.push_back(name);
    }
    ::closedir(d);
    return true;
}

bool DesktopFileSystem::removeFile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool DesktopFileSystem::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (directoryExists(path)) return true;
    // Parents first, so "a/b/c" works on a fresh data directory.
    std::string::size_type slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    // The search starts before a trailing slash: "a/b/" yields the parent "a". A slash at position
    // 0 is the root, which ends the recursion.
    if (slash != std::string::npos && slash > 0) {
        if (!createDirectory(path.substr(0, slash))) return false;
    }
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    // Something else may have created it since the check above; EEXIST also covers a plain file,
    // which still fails.
    return errno == EEXIST && directoryExists(path);
}

bool DesktopFileSystem::renameFile(const std::string& from, const std::string& to) {
    // An existing file at the new path is replaced.
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace engine
