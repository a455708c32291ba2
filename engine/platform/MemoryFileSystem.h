// In-memory back end of the file-system seam, for tests that need files
// without a disk, or a file system that fails on demand. Folders exist
// implicitly above every file and explicitly when created.
#pragma once

#include <map>
#include <set>

#include "engine/platform/FileSystemBackend.h"

namespace engine {

class MemoryFileSystem : public FileSystemBackend {
public:
    void addFile(const std::string& path, const std::string& content);
    // Every read fails from now on (a damaged medium, a missing asset pack).
    void setFailReads(bool fail) { failReads_ = fail; }

    bool fileExists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    bool readFile(const std::string& path, std::vector<uint8_t>& out) override;
    bool listDirectory(const std::string& path, std::vector<std::string>& out) override;
    bool removeFile(const std::string& path) override;
    bool createDirectory(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;

private:
    static std::string trimmed(const std::string& path);
    std::map<std::string, std::vector<uint8_t>> files_;
    std::set<std::string> dirs_;
    bool failReads_ = false;
};

}  // namespace engine
