// Writes that never leave a half-written file behind: the data goes to a
// temporary file in the target's directory, is flushed to disk and then
// renamed over the target. Safe to call from worker threads.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// False (logged with tag "AtomicFile") when any step fails; the old file is
// then untouched and the temporary file removed.
bool writeFileAtomically(const std::string& path, const void* data, size_t len);
bool writeFileAtomically(const std::string& path, const std::string& text);

// A file name (no directory) of the temporaries these writes make: the
// target's name, ".tmp-" and six letters or digits. A process killed between
// writing and renaming leaves one behind.
bool isAtomicTemporaryName(const std::string& name);

}  // namespace engine
