// The file-system calls that differ between platforms (on a phone the content
// pack lives in the package's assets, not in a folder). FileUtils does all
// path logic itself and asks a back end only these questions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileSystemBackend {
public:
    virtual ~FileSystemBackend() = default;

    // A regular file (or asset) exists at this full path.
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool directoryExists(const std::string& path) = 0;
    // Whole-file read; false (and `out` empty) when it cannot be read.
    virtual bool readFile(const std::string& path, std::vector<uint8_t>& out) = 0;
    // Entry names of a directory, unsorted, without "." and "..".
    virtual bool listDirectory(const std::string& path, std::vector<std::string>& out) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    // Creates the directory and any missing parents; true if it exists after.
    virtual bool createDirectory(const std::string& path) = 0;
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
};

// The back end of this build's platform (plain POSIX files on the desktop).
std::unique_ptr<FileSystemBackend> createPlatformFileSystem();

}  // namespace engine
