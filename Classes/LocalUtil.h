// Which app store this build was installed from, derived from the content-
// management id the host passes at launch. A few behaviours differ by store
// (the China edition speaks Chinese or English only and hides some sharing).
#pragma once

#include <string>

class LocalUtil {
public:
    static LocalUtil* shareInstance();

    void setAppCMSId(const std::string& id);
    // 0 until a known store name occurs in the id; then fixed for the run.
    int getStoreType();
    bool isChinaVersion();
    std::string getStoreName();

    // For tests: forget what was determined, as a fresh process would.
    void resetForTesting();

private:
    LocalUtil() = default;

    int storeType_ = 0;
    std::string storeName_;
    std::string cmsId_;
};
