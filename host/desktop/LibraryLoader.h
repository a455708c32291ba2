// Loads libcoloring.so with dlopen and resolves its exports into a
// LibraryEntries table. The one place that knows how the library is loaded:
// a loader that starts a Java VM and lets Java load the library takes its
// place by filling the same table.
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
    const LibraryEntries& entries() const { return entries_; }

private:
    void* handle_ = nullptr;
    LibraryEntries entries_;
};

}  // namespace host
