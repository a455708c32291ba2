// Resolves libcoloring.so's exports into a LibraryEntries table: after
// loading it with dlopen, or (the desktop runner) after the Java VM loaded
// it with System.load.
#pragma once

#include <string>

#include "host/desktop/LibraryEntries.h"

namespace host {

class LibraryLoader {
public:
    LibraryLoader() = default;
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;
    // The library stays loaded until the process ends: its static objects
    // may still hold GL names at exit, and unloading it buys nothing.
    ~LibraryLoader() = default;

    // False with a message naming the path or the missing export.
    bool load(const std::string& path, std::string& error);
    // The same for a library something else (Java) has loaded already.
    bool attach(const std::string& path, std::string& error);
    const LibraryEntries& entries() const { return entries_; }

private:
    bool resolveAll(std::string& error);
    void* handle_ = nullptr;
    LibraryEntries entries_;
};

}  // namespace host
