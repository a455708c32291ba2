// A fresh directory under /tmp for one test, removed with its contents.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::testing {

// Creates a uniquely named directory on construction and deletes the whole tree on destruction, so
// copying is disabled to keep one owner per directory.
class TempDir {
public:
    TempDir() {
        // mkdtemp() fills in the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/coloring-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        // FTW_DEPTH visits contents before their directory, which must be empty to be removed;
        // FTW_PHYS keeps the walk from following symbolic links out of the tree.
        if (!path_.empty()) ::nftw(path_.c_str(), &removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + rel; }

    // Writes a file below the directory, creating its folders.
    std::string write(const std::string& rel, const std::string& content) const {
        std::string full = path_ + rel;
        for (size_t i = path_.size(); i < full.size(); ++i) {
            if (full[i] == '/') ::mkdir(full.substr(0, i).c_str(), 0755);
        }
        // The temporary stream closes at the end of this statement, so the content can be read
        // once write() returns.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

    static std::string read(const std::string& full) {
        std::ifstream in(full, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    static int removeEntry(const char* p, const struct stat*, int, struct FTW*) {
        return std::remove(p);
    }
    std::string path_;
};

}  // namespace engine::testing
