#include "engine/platform/ProcessMemory.h"

#include <unistd.h>

#include <cstdio>

namespace engine {

size_t residentKilobytes() {
    // Linux: the second field of statm is the resident size in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long total = 0, resident = 0;
    const bool ok = std::fscanf(f, "%lu %lu", &total, &resident) == 2;
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    return ok && page > 0 ? resident * static_cast<size_t>(page) / 1024 : 0;
}

}  // namespace engine
