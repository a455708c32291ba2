// The patcher's question which remote files to download.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DataManager.h"
#include "UserDataManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    UserDataManager::it()->setCurrentLanguageCode("ko");
    const char* answer =
        DataManager::shareInstance()->parseDataToBeUpdatedFile(std::string(reinterpret_cast<const char*>(data), size));
    // The answer is always a JSON array text.
    if (!answer || answer[0] != '[') __builtin_trap();
    return 0;
}
