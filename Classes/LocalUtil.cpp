#include "LocalUtil.h"

namespace {

struct Store {
    int type;
    const char* name;  // searched in the id, case-sensitive
};

// Tried in this order: an id naming two stores gets the earlier one.
const Store kStores[] = {
    {1, "appstore"}, {2, "google"}, {3, "amazon"}, {4, "xiaomi"}, {5, "baidu"}, {6, "qihoo360"},
};

}  // namespace

LocalUtil* LocalUtil::shareInstance() {
    // Never destroyed: scenes may ask during static destruction at exit.
    static LocalUtil* instance = new LocalUtil();
    return instance;
}

void LocalUtil::setAppCMSId(const std::string& id) { cmsId_ = id; }

int LocalUtil::getStoreType() {
    if (storeType_ > 0) return storeType_;
    for (const Store& store : kStores) {
        if (cmsId_.find(store.name) != std::string::npos) {
            storeType_ = store.type;
            return storeType_;
        }
    }
    // Nothing stored, so a query before the id arrives does not stick.
    return 0;
}

bool LocalUtil::isChinaVersion() {
    int type = getStoreType();
    return type == 4 || type == 5 || type == 6;
}

std::string LocalUtil::getStoreName() {
    for (const Store& store : kStores) {
        if (cmsId_.find(store.name) != std::string::npos) {
            storeName_ = store.name;
            break;
        }
    }
    return storeName_;
}

void LocalUtil::resetForTesting() {
    storeType_ = 0;
    storeName_.clear();
    cmsId_.clear();
}
