// The app's managers and lifecycle against the recording Java doubles in a
// real VM: what they ask of the host, in order, with which arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ColoringApp.h"
#include "DataManager.h"
#include "UserDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/DeviceLocale.h"
#include "support/JvmFixture.h"

namespace {

using Calls = std::vector<std::string>;

// Compares the whole recorded text, arguments included, so a call made with one different argument
// counts as absent.
bool has(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Asking rfind for position 0 matches only at the start of the text, so a method's calls are found
// whatever their arguments; the recorded order is kept.
Calls startingWith(const Calls& calls, const std::string& prefix) {
    Calls out;
    for (const std::string& c : calls) {
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
}

class AppHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        hosttest::resetRecorder();
        engine::AudioEngine::resetWithBackend(std::make_unique<engine::RecordingAudioBackend>());
    }
    // These singletons outlive the fixture object, so the language, locale, audio back end and
    // configuration set by one test are undone before the next begins.
    void TearDown() override {
        engine::AudioEngine::destroyInstance();
        engine::DeviceLocale::useSystem();
        UserDataManager::it()->setCurrentLanguageCode("");
        DataManager::shareInstance()->clearDatas();
    }
};

TEST_F(AppHost, TheDeviceLanguageIsRecordedOnlyTheFirstTime) {
    engine::DeviceLocale::setPreferredLocales({"ko-KR", "en-US"});
    // The saved value is read back as empty, which stands for a first start. Of the list, the
    // first entry counts, and just its language part: "ko-KR" is stored as "ko".
    hosttest::answer("QxGameProperty.getString", "");
    UserDataManager::it()->checkSavedLocale();
    EXPECT_TRUE(has(hosttest::recordedCalls(), "QxGameProperty.setString(selectedlocale, ko)"));

    // Without this reset the setString recorded above would still be in the list, and the
    // emptiness check below would fail.
    hosttest::resetRecorder();
    hosttest::answer("QxGameProperty.getString", "en");
    UserDataManager::it()->checkSavedLocale();
    EXPECT_TRUE(startingWith(hosttest::recordedCalls(), "QxGameProperty.setString").empty());
}

TEST_F(AppHost, ABackgroundLongerThanAMinuteFetchesNewContent) {
    ColoringApp app;
    app.setEnvJson(R"({"cmsid":"x_google","marketid":"m-9"})");
    // The arguments come from the environment JSON, cmsid first and marketid second.
    const std::string patch = "QxGamePatcher.initPatcher(x_google, m-9)";
    struct Step { const char* background; const char* foreground; bool patches; };
    const Step steps[] = {
        {"1000.0", "1060.0", false},  // exactly 60 s: no
        {"2000.0", "2061.0", true},   // 61 s: yes
        {"3000.0", "3000.5", false},
    };
    for (const Step& s : steps) {
        hosttest::resetRecorder();
        // The clock is the host's: the first answer dates the background and the second the
        // foreground, and their difference decides. The comparison is strict, so a difference of
        // 60 gives no patch and 61 does.
        hosttest::answer("QxGameUtils.timeFrom1970", s.background);
        app.applicationDidEnterBackground();
        hosttest::answer("QxGameUtils.timeFrom1970", s.foreground);
        app.applicationWillEnterForeground();
        EXPECT_EQ(has(hosttest::recordedCalls(), patch), s.patches) << s.background << " -> " << s.foreground;
    }
}

TEST_F(AppHost, AForegroundBeforeAnyBackgroundStartsThePatch) {
    ColoringApp app;
    app.setEnvJson(R"({"cmsid":"x_google"})");
    hosttest::answer("QxGameUtils.timeFrom1970", "1700000000.0");
    app.applicationWillEnterForeground();
    // No "marketid": an empty one; no "cmsid" would be empty too, never null.
    EXPECT_TRUE(has(hosttest::recordedCalls(), "QxGamePatcher.initPatcher(x_google, )"));

    // Here no environment JSON was set at all, so both arguments are recorded as empty text.
    ColoringApp bare;
    hosttest::resetRecorder();
    bare.startPatch();
    EXPECT_TRUE(has(hosttest::recordedCalls(), "QxGamePatcher.initPatcher(, )"));
}

TEST_F(AppHost, EveryPatchCompletionReplacesTheConfiguration) {
    ColoringApp app;
    hosttest::answer("QxGamePatcher.getListConfig", R"({"config":[{"k":"a","v":"1"},{"k":"b","v":"2"}]})");
    app.onQxPatcherPatchComplete();
    EXPECT_TRUE(app.isPatchComplete());
    EXPECT_EQ(DataManager::shareInstance()->getConfigDataAsString("b", "d"), "2");
    EXPECT_TRUE(has(hosttest::recordedCalls(), "HostClientProxy.onMessageFromClient(hidead, )"));

    // This list lacks "b". Asking for it afterwards gives the default "d", which shows that the
    // old entries are dropped and not merged with the new ones.
    hosttest::answer("QxGamePatcher.getListConfig", R"({"config":[{"k":"a","v":"3"}]})");
    app.onQxPatcherPatchComplete();
    EXPECT_EQ(DataManager::shareInstance()->getConfigDataAsString("a", "d"), "3");
    EXPECT_EQ(DataManager::shareInstance()->getConfigDataAsString("b", "d"), "d");
    EXPECT_STREQ(app.onQxPatcherCheckToBeUpdatedFile(nullptr), "[]");
}

TEST_F(AppHost, AFileEntryResolvesThroughThePatcher) {
    DataManager* data = DataManager::shareInstance();
    // The value of a "file" entry is itself JSON inside a string; its url is taken out before the
    // patcher is asked for the local path.
    data->parseData(R"({"config":[{"k":"bgm","vt":"file","v":"{\"url\":\"http://x/u1.mp3\"}"}]})");
    hosttest::answer("QxGamePatcher.getPatchFilePath", "/patch/u1.mp3");
    // The key was stored as "bgm"; the lookup ignores case and the trailing blank.
    EXPECT_EQ(data->getConfigDataAsFilePath("BGM "), "/patch/u1.mp3");
    EXPECT_TRUE(has(hosttest::recordedCalls(), "QxGamePatcher.getPatchFilePath(http://x/u1.mp3)"));
}

}  // namespace
