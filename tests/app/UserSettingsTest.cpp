// User settings and locale, language versions of asset paths, and the
// host's environment on the application object.
#include <gtest/gtest.h>

#include "ColoringApp.h"
#include "DataManager.h"
#include "LocalUtil.h"
#include "MultiLangUtil.h"
#include "UserDataManager.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "unit/TempDir.h"

namespace {

using engine::testing::TempDir;

// Gives each test its own folder for both assets and saved settings. The objects under test are
// singletons, so they are reset before and after; otherwise a language, market id or flag would
// carry over from one test to the next.
class UserSettings : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        engine::UserDefault::resetForTesting(dir.path());
        UserDataManager::it()->resetForTesting();
        LocalUtil::shareInstance()->resetForTesting();
    }
    void TearDown() override {
        // Undoes the locales a test has put in place, so later tests see the machine's own again.
        engine::DeviceLocale::useSystem();
        UserDataManager::it()->resetForTesting();
        LocalUtil::shareInstance()->resetForTesting();
        engine::UserDefault::resetForTesting("");
        engine::FileUtils::getInstance()->reset();
    }
    TempDir dir;
};

TEST_F(UserSettings, DeviceLocaleBecomesTheLanguage) {
    struct Case { std::vector<std::string> locales; const char* device; };
    // Only the first locale counts: zh-TW followed by ko-KR gives en, not ko. Chinese is accepted
    // as zh-HK but not as zh-TW. Unsupported languages, an empty list and a locale with no
    // language part all end at en.
    const Case cases[] = {
        {{"zh-TW", "ko-KR"}, "en"}, {{"zh-HK"}, "zh"}, {{"sv-SE"}, "en"}, {{"ko-KR", "en-US"}, "ko"},
        {{"pt-BR"}, "pt"}, {{"zh-TW-x"}, "en"}, {{"ja"}, "ja"}, {{}, "en"}, {{"-KR"}, "en"}, {{"fil-PH"}, "en"},
    };
    for (const Case& c : cases) {
        engine::DeviceLocale::setPreferredLocales(c.locales);
        UserDataManager* user = UserDataManager::it();
        EXPECT_EQ(user->getDeviceLocale(), c.device) << (c.locales.empty() ? "none" : c.locales[0]);
        user->setCurrentLanguageCode(user->getDeviceLocale());
        EXPECT_EQ(user->getCurrentLanguageCode(), c.device);
    }
}

TEST_F(UserSettings, UnsetLanguageFallsBackToHostLanguage) {
    struct Case { const char* locale; const char* cms; const char* code; };
    // With no language chosen, the market id matters as well as the locale: ko-KR gives ko under
    // x_google but en under cn_baidu. This is a narrower rule than getDeviceLocale(), which turns
    // pt-BR into pt, while pt-PT ends at en here.
    const Case cases[] = {
        {"ko-KR", "x_google", "ko"}, {"hu-HU", "x_google", "en"}, {"pt-PT", "", "en"}, {"ar-EG", "", "en"},
        {"fr-FR", "", "fr"}, {"zh-CN", "cn_xiaomi", "zh"}, {"ko-KR", "cn_baidu", "en"}, {"xx-YY", "", "en"},
    };
    for (const Case& c : cases) {
        // Starts each row without the market id of the row before.
        LocalUtil::shareInstance()->resetForTesting();
        LocalUtil::shareInstance()->setAppCMSId(c.cms);
        engine::DeviceLocale::setPreferredLocales({c.locale});
        EXPECT_EQ(UserDataManager::it()->getCurrentLanguageCode(), c.code) << c.locale << " " << c.cms;
    }
    // Once chosen, the code is kept as it is.
    UserDataManager::it()->setCurrentLanguageCode("pt");
    EXPECT_EQ(UserDataManager::it()->getCurrentLanguageCode(), "pt");
}

TEST_F(UserSettings, AttentionFlagsGoOnceFromFalseToTrue) {
    UserDataManager* user = UserDataManager::it();
    EXPECT_FALSE(user->isOpenShareAnimationInfo());
    EXPECT_FALSE(user->isOpenCameraAnimationInfo());
    user->setOpenShareAnimationInfo();
    user->setOpenCameraAnimationInfo();
    engine::UserDefault::resetForTesting(dir.path());  // read back from the file
    EXPECT_TRUE(user->isOpenShareAnimationInfo());
    EXPECT_TRUE(user->isOpenCameraAnimationInfo());
}

TEST_F(UserSettings, NoCameraMeansNoCameraAnimation) {
    struct Case { const char* env; bool expected; };
    // No flag is stored in this test, so a true result comes from the environment alone. The texts
    // "false" and "0" make the animation count as already opened; other values, or no entry, leave
    // the stored flag in charge.
    const Case cases[] = {
        {R"({"camera_enable":"false"})", true}, {R"({"camera_enable":"0"})", true},
        {R"({"camera_enable":"TRUE"})", false}, {R"({"camera_enable":true})", false}, {"{}", false},
    };
    for (const Case& c : cases) {
        // A newly built application becomes the current instance, which is how the environment of
        // each row reaches UserDataManager.
        ColoringApp app;
        app.setEnvJson(c.env);
        EXPECT_EQ(UserDataManager::it()->isOpenCameraAnimationInfo(), c.expected) << c.env;
    }
}

TEST_F(UserSettings, LanguageVersionOfAssetPaths) {
    // Holds both markers in one name: only the last "_en." is replaced, so the "a_en." in front
    // must survive.
    dir.write("a_en.b_ko.png", "x");
    dir.write("images/title_ko.png", "x");
    dir.write("_ko.", "x");
    UserDataManager::it()->setCurrentLanguageCode("ko");
    struct Case { const char* path; const char* result; };
    // A path changes only if it contains "_en." with its dot and the Korean file exists; otherwise
    // it comes back untouched. The bare "_en." shows that neither a stem nor an extension is
    // needed.
    const Case cases[] = {
        {"a_en.b_en.png", "a_en.b_ko.png"},
        {"images/title_en.png", "images/title_ko.png"},
        {"images/menu_en.png", "images/menu_en.png"},  // no Korean file
        {"menu_EN.png", "menu_EN.png"},
        {"_en.", "_ko."},
        {"_en", "_en"},
        {"plain.png", "plain.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(MultiLangUtil::getMultiLanguageFilePath(c.path), c.result) << c.path;
}

TEST(ColoringAppEnvironment, MembersAsTextAndDefaults) {
    ColoringApp app;
    EXPECT_EQ(ColoringApp::getInstance(), &app);
    // Values are kept as text just as written, so 1.50 does not become 1.5. When a key is repeated
    // the last value wins, even if it is an array that cannot be given as text.
    app.setEnvJson(R"({ "cmsid": "x_googlemarket", // comments are allowed
                       "camera_enable": true, "n": 12, "r": 1.50, "nul": null,
                       "arr": [1], "obj": {"a": 1}, "cmsid": "second", "twice": "1", "twice": [2] })");
    EXPECT_STREQ(app.getKey2Str("cmsid", nullptr), "second");
    EXPECT_STREQ(app.getKey2Str("camera_enable", nullptr), "true");
    EXPECT_STREQ(app.getKey2Str("n", nullptr), "12");
    EXPECT_STREQ(app.getKey2Str("r", nullptr), "1.50");
    // A null member is present and reads as empty text, so the default "d" is not used; arrays and
    // objects do fall back to the default.
    EXPECT_STREQ(app.getKey2Str("nul", "d"), "");
    EXPECT_EQ(app.getKey2Str("arr", nullptr), nullptr);
    EXPECT_EQ(app.getKey2Str("obj", nullptr), nullptr);
    EXPECT_EQ(app.getKey2Str("twice", nullptr), nullptr);  // the last value counts
    EXPECT_EQ(app.getKey2Str("missing", nullptr), nullptr);
    EXPECT_STREQ(app.getKey2Str("marketid", ""), "");

    ColoringApp broken;
    // Text that is not JSON, and JSON whose top level is not an object, both leave the application
    // without members rather than failing.
    broken.setEnvJson("{not json");
    broken.setEnvJson("[1, 2]");
    EXPECT_EQ(broken.getKey2Str("cmsid", nullptr), nullptr);
}

TEST(ColoringAppEnvironment, PartnerEditionIsExact) {
    struct Case { const char* env; bool ondrik; };
    // The comparison is exact: another letter case or a trailing blank makes it a different store.
    const Case cases[] = {{R"({"publishstore":"ondrik"})", true}, {R"({"publishstore":"Ondrik"})", false},
                          {R"({"publishstore":"ondrik "})", false}, {"{}", false}};
    for (const Case& c : cases) {
        ColoringApp app;
        app.setEnvJson(c.env);
        EXPECT_EQ(app.isForOndrik(), c.ondrik) << c.env;
    }
}

TEST(ColoringAppEnvironment, PatcherQuestionsWithoutText) {
    ColoringApp app;
    // A null pointer and an empty text get the same answer, an empty JSON array, so the caller
    // always has a list to parse.
    EXPECT_STREQ(app.onQxPatcherCheckToBeUpdatedFile(nullptr), "[]");
    EXPECT_STREQ(app.onQxPatcherCheckToBeUpdatedFile(""), "[]");
    EXPECT_FALSE(app.isPatchComplete());
}

}  // namespace
