// The main menu against the recording Java doubles, on the generated pack:
// the web-log event of a category, the back key's exit toast and double
// press on the host clock, the review prompt over launches (the host's
// property store answers the stored counter) and the store page it opens
// from the running app's environment, and the social link with and
// without the kids lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ColoringApp.h"
#include "DataManager.h"
#include "LumoUtil.h"
#include "MainMenu.h"
#include "UserDataManager.h"
#include "bridge/QxGameMsgBox.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/HeadlessGL.h"
#include "support/JvmFixture.h"
#include "support/TouchDriver.h"

namespace {

using Calls = std::vector<std::string>;

#ifdef COLORING_CONTENT_PACK
const char* const kPack = COLORING_CONTENT_PACK;
#else
const char* const kPack = "";
#endif

// Matches only at position 0, so a prefix found later in a call, inside an argument say, does not
// count. The order of recording is kept, which lets a test compare a whole sequence.
Calls callsOf(const std::string& prefix) {
    Calls out;
    for (const std::string& c : hosttest::recordedCalls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Compares the whole recorded text, arguments and closing bracket included, unlike the prefix
// match of callsOf.
bool has(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Wraps ready-made JSON objects in the form parseData is given here. Several entries must already
// be separated by commas, since nothing is escaped or joined.
std::string config(const std::string& entries) { return "{\"config\": [" + entries + "]}"; }

// Each test gets its own writable folder, a 540 x 960 window and an emptied recorder. The menu,
// data manager, caches and director are process-wide, so whatever a test changes in them has to be
// put back in SetUp or TearDown.
class MainMenuHost : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st {};
        // The tests skip rather than fail when no pack is configured or its menu pictures folder
        // cannot be found.
        if (kPack[0] == '\0' || ::stat((std::string(kPack) + "/res-low/images/mainmenu").c_str(), &st) != 0)
            GTEST_SKIP() << "no content pack with menu pictures at '" << kPack << "'";
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/coloring-menuhost-XXXXXX";
        folder = ::mkdtemp(pattern);
        testsupport::AppEnvironment{{kPack}, folder + "/", folder + "/", 540, 960}.start();
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({{"res-low", 0.5f}});
        UserDataManager::it()->setCurrentLanguageCode("en");
        UserDataManager::it()->setOpenCameraAnimationInfo();
        MainMenu::resetForTesting();
        // A fixed seed makes the random draws the same on every run.
        LumoUtil::seedRandom(9);
        // Comes last, so that host calls made while setting up are not counted by a test.
        hosttest::resetRecorder();
    }
    void TearDown() override {
        // TearDown runs even after a skip in SetUp, when there is nothing set up to undo.
        if (IsSkipped()) return;
        scene = nullptr;
        engine::Director::resetForTesting();
        // Loads still under way are finished and their completions handled before the textures are
        // removed, so that none arrives in a cache already emptied.
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::TextureCache::getInstance()->processAsyncCompletions();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::destroyInstance();
        engine::UserDefault::resetForTesting("");
        engine::FileUtils::getInstance()->reset();
        DataManager::shareInstance()->clearDatas();
        UserDataManager::g_strSpecificLanguageCode.clear();
    }
    // Runs a menu as the running scene and returns its layer, or null if the scene could not be
    // made. The layer belongs to the scene, so the pointer must not be used after the next open()
    // has replaced it.
    MainMenu* open(int section = 0, bool fresh = true) {
        scene = MainMenu::scene(section, fresh);
        if (!scene) return nullptr;
        engine::Director::getInstance()->runWithScene(scene.get());
        fingers.frames(1);
        return static_cast<MainMenu*>(scene->getChildByTag(MainMenu::kLayerTag));
    }
    void back(double hostTime) {
        // The clock's answer has to be in place before the key, because the press is judged by the
        // time the host gives then. The time goes over as text, 1002.5 as "1002.500000".
        hosttest::answer("QxGameUtils.timeFrom1970", std::to_string(hostTime));
        engine::hostBackKey();
        fingers.frames(1);
    }
    // Counts since the last recorder reset. The prefix stops before the message, so a toast counts
    // whatever its wording.
    int toasts() const {
        Calls c = callsOf("HostClientProxy.onMessageFromClient(toast");
        return static_cast<int>(c.size());
    }

    std::string folder;
    engine::RefPtr<engine::Scene> scene;
    testsupport::TouchDriver fingers{960};
};

TEST_F(MainMenuHost, ATouchOnCategoryThreeSendsSelectPackageWithItsNumber) {
    MainMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    engine::Sprite* picture = menu->getCategoryPicture(3);
    // The picture's position is in its parent's coordinates, so the parent does the conversion to
    // the world point that is tapped.
    fingers.tap(picture->getParent()->convertToWorldSpace(picture->getPosition()));
    const Calls log = callsOf("QxGameWebLog.");
    const Calls want = {"QxGameWebLog.addLogArgs(packageId, 3)", "QxGameWebLog.sendLog(selectPackage)"};
    // Comparing the whole list also fixes the order: the argument is added before the event is
    // sent.
    EXPECT_EQ(log, want);
    EXPECT_EQ(menu->getList()->getSectionIndex(), 3);
}

TEST_F(MainMenuHost, BackShowsTheExitToastAndASecondPressWithinTwoSecondsEndsTheApp) {
    ASSERT_NE(open(), nullptr);
    back(1000.0);
    EXPECT_EQ(toasts(), 1);
    back(1002.5);  // too late: the toast again
    EXPECT_EQ(toasts(), 2);
    EXPECT_FALSE(engine::hostAppEnded());
    // This is 1.5 s after the toast at 1002.5 but 4.0 s after the first one, so it shows that the
    // late press started a new two seconds.
    back(1004.0);  // within 2.0 s of the last toast
    EXPECT_EQ(toasts(), 2);
    EXPECT_TRUE(engine::hostAppEnded());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

// A host whose clock fails answers 0 every time: the first press still only
// shows the toast.
TEST_F(MainMenuHost, ABrokenHostClockStillNeedsTwoPresses) {
    ASSERT_NE(open(), nullptr);
    back(0.0);
    EXPECT_EQ(toasts(), 1);
    EXPECT_FALSE(engine::hostAppEnded());
    // The second answer is 0 again, a difference of 0 s, which is within the limit and ends the
    // app.
    back(0.0);
    EXPECT_TRUE(engine::hostAppEnded());
}

// The prompt is considered on the second return to a category in a
// process; the stored counter then counts launches that got that far.
TEST_F(MainMenuHost, TheReviewPromptOpensOnTheLaunchesThePeriodPicks) {
    // With nothing configured, stored counts 0, 4 and 8 prompt while 1 and 3 do not, which fits a
    // period of 4. A configured 2 prompts at 2 but not 3, and 6 at 6 but not 4. A configured 1
    // does not mean every launch: it prompts at 0 and not at 1.
    struct Case {
        const char* configured;  // "review_counter" in the configuration, "" for none
        int stored;              // the counter stored before this launch
        bool reviewed;
        bool prompt;
    } cases[] = {
        {"", 0, false, true},   {"", 1, false, false}, {"", 3, false, false}, {"", 4, false, true},
        {"", 8, false, true},   {"1", 0, false, true}, {"1", 1, false, false}, {"2", 2, false, true},
        {"2", 3, false, false}, {"", 0, true, false},  {"6", 6, false, true},  {"6", 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configured) + " stored " + std::to_string(c.stored));
        // Makes each case a new process for the menu, so the first open() below is again its first
        // return.
        MainMenu::resetForTesting();
        DataManager::shareInstance()->clearDatas();
        if (*c.configured)
            DataManager::shareInstance()->parseData(config(std::string(R"({"k":"review_counter","v":")") + c.configured + "\"}"));
        hosttest::resetRecorder();
        hosttest::answer("QxGameProperty.getInt", std::to_string(c.stored));
        hosttest::answer("QxGameProperty.getBool", c.reviewed ? "true" : "false");
        ASSERT_NE(open(7, false), nullptr);
        EXPECT_TRUE(callsOf("QxGameMsgBox.showMsgBox").empty());  // the first return of the process
        ASSERT_NE(open(7, false), nullptr);
        const bool shown = !callsOf("QxGameMsgBox.showMsgBox").empty();
        EXPECT_EQ(shown, c.prompt);
        // The counter goes up whether or not the prompt shows: stored 3 writes 4 silently, and the
        // launch that finds 4 prompts. The write is not checked for a user who has already
        // reviewed.
        if (!c.reviewed) {
            EXPECT_TRUE(has(hosttest::recordedCalls(),
                            "QxGameProperty.setInt(review_counter, " + std::to_string(c.stored + 1) + ")"));
        }
        ASSERT_NE(open(7, false), nullptr);  // a third return asks nothing more
        EXPECT_EQ(callsOf("QxGameMsgBox.showMsgBox").size(), shown ? 1u : 0u);
    }
}

TEST_F(MainMenuHost, RatingFromThePromptOpensTheStorePageOfTheRunningApp) {
    ColoringApp app;
    app.setEnvJson(
        R"({"cmsid":"coloring_google","publishstore":"amazon","marketid":"org.coloring.kids","start_page":"menu"})");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    fingers.frames(1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The app has opened this menu itself, so it is taken from the director and not through
    // open(). The cast gives null if the tag is absent or belongs to another type.
    auto* menu = dynamic_cast<MainMenu*>(running->getChildByTag(MainMenu::kLayerTag));
    ASSERT_NE(menu, nullptr) << "the menu's deep link opens it first";
    hosttest::resetRecorder();
    menu->onQxGameMsgBoxResult(MainMenu::kReviewBoxId, 0);  // later
    EXPECT_TRUE(callsOf("QxGameAppLaunch.").empty());
    menu->onQxGameMsgBoxResult(MainMenu::kReviewBoxId, 1);  // rate
    EXPECT_TRUE(has(hosttest::recordedCalls(), "QxGameProperty.setBool(reviewed, true)"));
    const Calls launch = callsOf("QxGameAppLaunch.installApp");
    ASSERT_EQ(launch.size(), 1u);
    // The store comes from "publishstore" and the page from "marketid"; the "cmsid", which names
    // another store, does not decide it.
    EXPECT_NE(launch[0].find("amazon, org.coloring.kids"), std::string::npos) << launch[0];
    // Drops the running menu while app still exists; app is a local and is destroyed before
    // TearDown runs.
    engine::Director::resetForTesting();
}

TEST_F(MainMenuHost, TheSocialLinkOpensWithoutTheLockWhenTheConfigurationSaysSo) {
    ColoringApp app;
    app.setEnvJson(R"({"cmsid":"coloring_google","start_page":"2:0"})");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    DataManager::shareInstance()->parseData(
        config(R"({"k":"lock_facebook","v":"false"},{"k":"facebook_link_url_2","v":"https://social.example/tintwick"})"));
    MainMenu* menu = open();
    ASSERT_NE(menu, nullptr);
    hosttest::resetRecorder();
    // With "lock_facebook" set to false the link runs within this call: no lock is created and no
    // frame has to pass.
    menu->showKidsLock("link_facebook");
    EXPECT_EQ(menu->getKidsLock(), nullptr);
    const Calls run = callsOf("QxGameAppLaunch.runApp");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_NE(run[0].find("https://social.example/tintwick"), std::string::npos) << run[0];

    // Locked (the default): the lock opens and the link waits for it.
    DataManager::shareInstance()->clearDatas();
    // Forgets the launch from the unlocked half, which would otherwise spoil the empty checks
    // below.
    hosttest::resetRecorder();
    menu->showKidsLock("link_facebook");
    ASSERT_NE(menu->getKidsLock(), nullptr);
    EXPECT_TRUE(callsOf("QxGameAppLaunch.runApp").empty());
    // These flags report a cancel: the lock goes away and the cancel event is logged. The recorder
    // has not been reset since the lock opened, so the last check covers the whole time it was up.
    menu->kidsLockResult(false, true, "link_facebook");
    EXPECT_EQ(menu->getKidsLock(), nullptr);
    EXPECT_TRUE(has(hosttest::recordedCalls(), "QxGameWebLog.sendLog(setting_facebook_kidslock_cancel)"));
    EXPECT_TRUE(callsOf("QxGameAppLaunch.runApp").empty());
    engine::Director::resetForTesting();
}

}  // namespace
