// The key-value store's file, as a hand edit or a broken disk may leave it:
// whatever reads must write back and read again as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/platform/UserDefault.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    std::map<std::string, std::string> values;
    if (!engine::UserDefault::parse(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    std::map<std::string, std::string> again;
    if (!engine::UserDefault::parse(engine::UserDefault::serialize(values), again) || again != values) std::abort();
    return 0;
}
