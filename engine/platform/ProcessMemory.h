// The process's resident memory, for the logs of long runs.
#pragma once

#include <cstddef>

namespace engine {

// Resident set size in kilobytes; 0 where the system does not tell.
size_t residentKilobytes();

}  // namespace engine
