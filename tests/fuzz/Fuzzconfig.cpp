// The remote configuration document, as the patcher hands it over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DataManager.h"
#include "UserDataManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    UserDataManager::it()->setCurrentLanguageCode("ko");
    DataManager* store = DataManager::shareInstance();
    store->parseData(std::string(reinterpret_cast<const char*>(data), size));
    // Reads of whatever came in, the typed ones included.
    for (const char* key : {"review_counter", "lock_facebook", "shareurl", "x", ""}) {
        store->getConfigDataAsString(key, "d");
        store->getConfigDataAsInt(key, 4);
        store->getConfigDataAsFloat(key, 1.f);
        store->getConfigDataAsIntArray(key);
    }
    return 0;
}
