// The pack's colour files (a page's palette, the particle colours, a photo
// frame's window), as a damaged pack may hold them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PageFiles.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::vector<uint8_t> bytes(data, data + size);
    PageFiles::parseColorFile(bytes, true);
    PageFiles::parseColorFile(bytes, false);
    return 0;
}
