// Temporary file + fsync + rename, so readers see the old or the new file.
#include "engine/platform/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Replaces a file's contents in one step by preparing a uniquely named neighbour first. Both the
// text and the raw-data forms end in the same write path, where the first failing step decides the
// logged error. The naming constants are shared with isAtomicTemporaryName(), so changing them
// changes which leftovers are recognised.
const char* kTag = "AtomicFile";
constexpr const char kTempMark[] = ".tmp-";
constexpr size_t kTempLetters = 6;  // mkstemp's XXXXXX

// write() may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// where it stopped.
bool writeAll(int fd, const void* data, size_t len) {
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        ssize_t n = ::write(fd, p, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t len) {
    if (path.empty() || path.back() == '/' || (len > 0 && !data)) {
        logDebug(kTag, "bad arguments for '%s'", path.c_str());
        return false;
    }
    // Kept beside the target because rename() cannot cross file systems.
    std::string pattern = path + kTempMark + std::string(kTempLetters, 'X');
    std::vector<char> tmpName(pattern.begin(), pattern.end());
    tmpName.push_back('\0');
    int fd = ::mkstemp(tmpName.data());
    if (fd < 0) {
        logDebug(kTag, "cannot create temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data, len) && ::fsync(fd) == 0;
    // Saved now, as fchmod() and close() may overwrite errno.
    int err = errno;
    // mkstemp makes the file 0600; saved pictures and settings are ordinary files.
    (void)::fchmod(fd, 0644);
    // close() can report a late write error, but an earlier failure keeps its own code.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmpName.data(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        logDebug(kTag, "cannot write %s: %s", path.c_str(), std::strerror(err));
        ::unlink(tmpName.data());
    }
    return ok;
}

bool isAtomicTemporaryName(const std::string& name) {
    const size_t mark = sizeof(kTempMark) - 1;
    // At least one character must precede the mark. "a.tmp-Ab12Cd" has 12 characters, so the mark
    // is expected at 12 - 6 - 5 = 1.
    if (name.size() <= mark + kTempLetters) return false;
    const size_t at = name.size() - kTempLetters - mark;
    if (name.compare(at, mark, kTempMark) != 0) return false;
    for (size_t i = name.size() - kTempLetters; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    return writeFileAtomically(path, text.data(), text.size());
}

}  // namespace engine
