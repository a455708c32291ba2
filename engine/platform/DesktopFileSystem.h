// Desktop back end of the file-system seam: plain POSIX files and folders.
#pragma once

#include "engine/platform/FileSystemBackend.h"

namespace engine {

class DesktopFileSystem : public FileSystemBackend {
public:
    bool fileExists(const std::string& path) override;
    bool directoryExists(const std::string& path) override;
    bool readFile(const std::string& path, std::vector<uint8_t>& out) override;
    bool listDirectory(const std::string& path, std::vector<std::string>& out) override;
    bool removeFile(const std::string& path) override;
    bool createDirectory(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
};

}  // namespace engine
