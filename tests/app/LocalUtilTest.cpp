// Store identity from the content-management id.
#include <gtest/gtest.h>

#include "LocalUtil.h"

namespace {

class LocalUtilTest : public testing::Test {
protected:
    void SetUp() override { LocalUtil::shareInstance()->resetForTesting(); }
    void TearDown() override { LocalUtil::shareInstance()->resetForTesting(); }
    LocalUtil* util = LocalUtil::shareInstance();
};

TEST_F(LocalUtilTest, StoreFromId) {
    struct Case { const char* id; int type; const char* name; bool china; };
    const Case cases[] = {
        {"x_googlemarket", 2, "google", false},
        {"kids_appstore_ios", 1, "appstore", false},
        {"amazon", 3, "amazon", false},
        {"cn_xiaomi", 4, "xiaomi", true},
        {"baidu_cn", 5, "baidu", true},
        {"qihoo360", 6, "qihoo360", true},
        {"google_xiaomi", 2, "google", false},
        {"xiaomi_google", 2, "google", false},
        {"XIAOMI", 0, "", false},
        {"", 0, "", false},
        {"qihoo36", 0, "", false},
    };
    for (const Case& c : cases) {
        util->resetForTesting();
        util->setAppCMSId(c.id);
        EXPECT_EQ(util->getStoreType(), c.type) << c.id;
        EXPECT_EQ(util->getStoreName(), c.name) << c.id;
        EXPECT_EQ(util->isChinaVersion(), c.china) << c.id;
    }
}

TEST_F(LocalUtilTest, QueryBeforeIdStoresNothingAndTypeThenStays) {
    EXPECT_EQ(util->getStoreType(), 0);
    EXPECT_EQ(util->getStoreName(), "");
    util->setAppCMSId("market_baidu");
    EXPECT_EQ(util->getStoreType(), 5);
    // Once found, the type is kept for the run even if the id changes.
    util->setAppCMSId("x_google");
    EXPECT_EQ(util->getStoreType(), 5);
    // The name is searched again on every call, and kept when nothing matches.
    EXPECT_EQ(util->getStoreName(), "google");
    util->setAppCMSId("unknown");
    EXPECT_EQ(util->getStoreName(), "google");
}

}  // namespace
