// The intro against the recording Java doubles, on the generated pack: the
// cover and movie chosen by window and language, what the movie player is
// asked, the cover with the title and the music once the movie ends or
// fails, the patch wait, the host's permission reply, the store that starts
// statistics, the back key in each phase and what leaving clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ColoringApp.h"
#include "DataManager.h"
#include "Intro.h"
#include "LocalUtil.h"
#include "MainMenu.h"
#include "UserDataManager.h"
#include "bridge/HostClientProxy.h"
#include "bridge/MoviePlayerProxy.h"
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

constexpr char kMovieClass[] = "org/coloringapp/host/appkit/MoviePlayerProxy";
constexpr char kHostClass[] = "org/coloringapp/host/appkit/HostClientProxy";

Calls callsOf(const std::string& prefix) {
    Calls out;
    for (const std::string& c : hosttest::recordedCalls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Where the menu is drawn, a small phone keeps the software renderer quick.
constexpr float kMenuWidth = 540, kMenuHeight = 960;

const char kCheck[] = "HostClientProxy.onMessageFromClient(check_permission, )";

class IntroHost : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CONTENT_PACK("res-low/intro/cover/en/cover_iphone.png");
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
        char pattern[] = "/tmp/coloring-introhost-XXXXXX";
        folder = ::mkdtemp(pattern);
        LocalUtil::shareInstance()->resetForTesting();
        restart(1080, 1920);
        MainMenu::resetForTesting();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        intro = nullptr;
        engine::Director::resetForTesting();
        testsupport::AppEnvironment::stop();
        app.reset();
        LocalUtil::shareInstance()->resetForTesting();
        UserDataManager::g_strSpecificLanguageCode.clear();
        DataManager::shareInstance()->clearDatas();
    }

    // A fresh start at this window size (the director, the sounds, the recorder).
    void restart(float width, float height) {
        intro = nullptr;
        app.reset();  // a new process: the patch not yet complete
        app = std::make_unique<ColoringApp>();
        audio = testsupport::AppEnvironment{{testsupport::contentPack()}, folder + "/", folder + "/", width, height}
                    .start();
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({{"res-low", 0.5f}});
        UserDataManager::it()->setCurrentLanguageCode("en");
        hosttest::resetRecorder();
    }
    // Creates the intro and runs it as the first scene; its enter steps run
    // in the first frame.
    Intro* start(const std::string& language = "en") {
        UserDataManager::it()->setCurrentLanguageCode(language);
        intro = Intro::create();
        if (!intro) return nullptr;
        engine::Director::getInstance()->runWithScene(intro.get());
        fingers.frames(1);
        return intro.get();
    }
    void movieEnds(const char* how = "nativeNotifyOnMoviePlayerComplete") {
        hosttest::callStatic(kMovieClass, how, "()V");
    }
    void patchCompletes() { hosttest::callStatic("org/coloringapp/host/QxGamePatcher", "onPatchComplete", "()V"); }
    void reply(const char* key, const char* value) {
        JNIEnv* env = hosttest::vmEnv();
        jstring k = env->NewStringUTF(key);
        jstring v = env->NewStringUTF(value);
        hosttest::callStatic(kHostClass, "nativeSendMessageToClient", "(Ljava/lang/String;Ljava/lang/String;)V", k, v);
        env->DeleteLocalRef(k);
        env->DeleteLocalRef(v);
    }
    // From the movie's end to the permission check, the patch done at once.
    void toPermissionCheck() {
        movieEnds();
        patchCompletes();
        fingers.frames(130);
        ASSERT_EQ(callsOf(kCheck).size(), 1u);
    }
    // The main menu once a cross-fade has ended, else null.
    MainMenu* menuShown() {
        fingers.frames(30);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<MainMenu*>(running->getChildByTag(MainMenu::kLayerTag)) : nullptr;
    }
    int played(const std::string& sound) {
        const Calls calls = audio->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind("play ", 0) == 0 && c.find("/sound/" + sound + ".mp3") != std::string::npos;
        }));
    }

    std::string folder;
    std::unique_ptr<ColoringApp> app;
    engine::RecordingAudioBackend* audio = nullptr;
    engine::RefPtr<Intro> intro;
    testsupport::TouchDriver fingers;
};

// The cover by width / height among the four designs (landscape always the
// tablet's), the movie by long side over short side (exactly 16:9 the 9:16
// one, 2:1 the 9:19 one), the language folders with case ignored and the
// "en" cover where a language has none.
TEST_F(IntroHost, TheCoverAndTheMovieFollowTheWindowAndTheLanguage) {
    const struct {
        float width, height;
        const char* language;
        const char* cover;
        const char* movie;
    } cases[] = {
        {1080, 1920, "en", "intro/cover/en/cover_iphone5.png", "intro/intro_9_16.mp4"},
        {640, 960, "en", "intro/cover/en/cover_iphone.png", "intro/intro_9_16.mp4"},
        {1080, 2160, "ko", "intro/cover/ko/cover_iphone5.png", "intro/ko/intro_9_19.mp4"},
        {1536, 2048, "fr", "intro/cover/en/cover_ipad.png", "intro/intro_9_16.mp4"},
        {1920, 1080, "KO", "intro/cover/ko/cover_ipad.png", "intro/ko/intro_9_16.mp4"},
        {2000, 1000, "Zh", "intro/cover/en/cover_ipad.png", "intro/zh/intro_9_19.mp4"},
        {768, 1024, "ja", "intro/cover/en/cover_ipad.png", "intro/ja/intro_9_16.mp4"},
        // Either side of 1.7787777: the threshold, not 16:9 itself.
        {1000, 1778, "en", "intro/cover/en/cover_iphone5.png", "intro/intro_9_16.mp4"},
        {1000, 1779, "de", "intro/cover/en/cover_iphone5.png", "intro/intro_9_19.mp4"},
        // Just above 640 x 960's aspect and just below the tablet's.
        {700, 1000, "en", "intro/cover/en/cover_iphone.png", "intro/intro_9_16.mp4"},
        {720, 1000, "en", "intro/cover/en/cover_ipad.png", "intro/intro_9_16.mp4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)) + " " + c.language);
        restart(c.width, c.height);
        Intro* scene = start(c.language);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getCoverPath(), c.cover);
        EXPECT_EQ(scene->getMoviePath(), c.movie);
        // Whether or not the pack has the movie, the player is given its
        // path from the "intro" folder on.
        EXPECT_EQ(callsOf("MoviePlayerProxy.loadMovie"), Calls{std::string("MoviePlayerProxy.loadMovie(") + c.movie + ")"});
    }
}

TEST_F(IntroHost, ThePlayerIsGivenThePathFromTheMoviesOwnIntroFolder) {
    const struct {
        const char* full;
        const char* movie;
        const char* given;
    } cases[] = {
        {"assets/intro/ko/intro_9_16.mp4", "intro/ko/intro_9_16.mp4", "intro/ko/intro_9_16.mp4"},
        // A pack somewhere under a folder called "intro": not cut there.
        {"/work/intro/pack/intro/intro_9_19.mp4", "intro/intro_9_19.mp4", "intro/intro_9_19.mp4"},
        {"/home/introvert/pack/res-low/intro/ja/intro_9_16.mp4", "intro/ja/intro_9_16.mp4", "intro/ja/intro_9_16.mp4"},
        {"", "intro/intro_9_16.mp4", "intro/intro_9_16.mp4"},
    };
    for (const auto& c : cases) EXPECT_EQ(Intro::playerPathFor(c.full, c.movie), c.given) << c.full;
}

// The movie after the enter steps, in view mode 2; its end (or an error)
// ends the player and shows the cover filling the window with the title
// and the music, and starts the patch.
TEST_F(IntroHost, TheMovieEndsOrFailsIntoTheCoverWithTitleMusicAndPatch) {
    for (const char* how : {"nativeNotifyOnMoviePlayerComplete", "nativeNotifyOnMoviePlayerError"}) {
        SCOPED_TRACE(how);
        restart(1080, 1920);
        Intro* scene = start();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(callsOf("MoviePlayerProxy."),
                  (Calls{"MoviePlayerProxy.setViewMode(2)", "MoviePlayerProxy.startMoviePlayer()",
                         "MoviePlayerProxy.loadMovie(intro/intro_9_16.mp4)", "MoviePlayerProxy.play()"}));
        EXPECT_EQ(MoviePlayerProxy::sharedInstance()->handler(), scene);
        EXPECT_TRUE(scene->isMovieShowing());
        EXPECT_EQ(scene->getCover(), nullptr);
        EXPECT_EQ(played("title_tintwick"), 0);
        EXPECT_TRUE(callsOf("QxGamePatcher.initPatcher").empty());

        hosttest::resetRecorder();
        movieEnds(how);
        EXPECT_FALSE(scene->isMovieShowing());
        EXPECT_EQ(callsOf("MoviePlayerProxy."), Calls{"MoviePlayerProxy.endMoviePlayer()"});
        EXPECT_EQ(MoviePlayerProxy::sharedInstance()->handler(), nullptr);
        engine::Node* cover = scene->getCover();
        ASSERT_NE(cover, nullptr);
        EXPECT_FLOAT_EQ(cover->getContentSize().width * cover->getScaleX(), 1080);
        EXPECT_FLOAT_EQ(cover->getContentSize().height * cover->getScaleY(), 1920);
        EXPECT_EQ(cover->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(played("title_tintwick"), 1);
        EXPECT_NEAR(audio->effectsVolume(), 0.56f, 1e-6);
        const Calls sounds = audio->calls();
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& c) {
            return c.rfind("play music ", 0) == 0 && c.find("/sound/bgm1.mp3 loop") != std::string::npos;
        }));
        EXPECT_EQ(callsOf("QxGamePatcher.initPatcher").size(), 1u);
        EXPECT_EQ(QxGamePatcher::sharedInstance()->handler(), app.get());
    }
}

// The spoken title compares the language exactly: capitals get the
// English title.
TEST_F(IntroHost, TheTitleIsSpokenByTheExactLanguageCode) {
    const struct {
        const char* language;
        const char* title;  // empty: none
    } cases[] = {{"en", "title_tintwick"}, {"fr", "title_tintwick"}, {"ko", "title_tintwick_kr"},
                 {"KO", "title_tintwick"}, {"ja", ""},               {"zh", ""},
                 {"ru", ""},               {"de", ""},               {"De", "title_tintwick"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        restart(1080, 1920);
        ASSERT_NE(start(c.language), nullptr);
        movieEnds();
        const int english = played("title_tintwick"), korean = played("title_tintwick_kr");
        EXPECT_EQ(english, std::string(c.title) == "title_tintwick" ? 1 : 0);
        EXPECT_EQ(korean, std::string(c.title) == "title_tintwick_kr" ? 1 : 0);
    }
}

// The check waits 2 s on the cover, then every 0.5 s until the patch is
// complete: a patch done at 2.1 s is seen at the 2.5 s check, not sooner.
TEST_F(IntroHost, ThePermissionCheckWaitsForThePatch) {
    const struct {
        int completeAfterFrames;  // from the cover's start
        int silentUntilFrame;     // no check up to here
        int sentByFrame;
    } cases[] = {{0, 114, 124}, {126, 144, 153}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completeAfterFrames);
        restart(1080, 1920);
        ASSERT_NE(start(), nullptr);
        movieEnds();
        fingers.frames(c.completeAfterFrames);
        EXPECT_TRUE(callsOf(kCheck).empty());
        patchCompletes();
        EXPECT_TRUE(app->isPatchComplete());
        fingers.frames(c.silentUntilFrame - c.completeAfterFrames);
        EXPECT_TRUE(callsOf(kCheck).empty());
        fingers.frames(c.sentByFrame - c.silentUntilFrame);
        EXPECT_EQ(callsOf(kCheck).size(), 1u);
        fingers.frames(60);
        EXPECT_EQ(callsOf(kCheck).size(), 1u) << "asked once";
    }
}

// Only "check_permission" with "SUCCESS_ALL", in any case, opens the menu;
// every other reply keeps the cover.
TEST_F(IntroHost, OnlyTheSuccessReplyOpensTheMainMenu) {
    const struct {
        const char* key;
        const char* value;
        bool opens;
    } cases[] = {{"check_permission", "SUCCESS_ALL", true}, {"CHECK_Permission", "success_all", true},
                 {"check_permission", "DENIED:camera", false}, {"check_permission", "", false},
                 {"toast", "SUCCESS_ALL", false},               {"check_permission", "SUCCESS_ALL ", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        restart(kMenuWidth, kMenuHeight);
        Intro* scene = start();
        ASSERT_NE(scene, nullptr);
        toPermissionCheck();
        reply(c.key, c.value);
        MainMenu* menu = menuShown();
        EXPECT_EQ(menu != nullptr, c.opens);
        if (!c.opens) {
            EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
            EXPECT_NE(scene->getCover(), nullptr);
        }
    }
}

// The store that starts the host's statistics (type 4) is told so before
// the menu opens; others are not. A second reply opens no second menu.
TEST_F(IntroHost, TheStatisticsStoreSendsInitstatsOnce) {
    for (const char* cmsid : {"coloring_xiaomi", "coloring_google"}) {
        SCOPED_TRACE(cmsid);
        restart(kMenuWidth, kMenuHeight);
        LocalUtil::shareInstance()->resetForTesting();
        LocalUtil::shareInstance()->setAppCMSId(cmsid);
        ASSERT_NE(start(), nullptr);
        toPermissionCheck();
        reply("check_permission", "SUCCESS_ALL");
        fingers.frames(1);
        engine::Scene* fade = engine::Director::getInstance()->getRunningScene();
        reply("check_permission", "SUCCESS_ALL");
        fingers.frames(1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), fade) << "a second menu came";
        const bool xiaomi = std::string(cmsid) == "coloring_xiaomi";
        EXPECT_EQ(callsOf("HostClientProxy.onMessageFromClient(initstats, )").size(), xiaomi ? 1u : 0u);
        EXPECT_NE(menuShown(), nullptr);
    }
}

// While the movie shows the back key leaves the app; on the cover it does nothing.
TEST_F(IntroHost, TheBackKeyLeavesOnlyWhileTheMovieShows) {
    Intro* scene = start();
    ASSERT_NE(scene, nullptr);
    movieEnds();
    engine::hostBackKey();
    fingers.frames(2);
    EXPECT_FALSE(engine::hostAppEnded());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);

    restart(1080, 1920);
    ASSERT_NE(start(), nullptr);
    hosttest::resetRecorder();
    engine::hostBackKey();
    fingers.frames(2);
    EXPECT_TRUE(engine::hostAppEnded());
    // Leaving ends the player and lets go of both bridges.
    EXPECT_EQ(callsOf("MoviePlayerProxy."), Calls{"MoviePlayerProxy.endMoviePlayer()"});
    EXPECT_EQ(MoviePlayerProxy::sharedInstance()->handler(), nullptr);
    EXPECT_TRUE(HostClientProxy::sharedInstance()->handlers().empty());
}

// On the way to the menu the intro ends the player, leaves both bridges and,
// once gone, its cover's texture.
TEST_F(IntroHost, LeavingForTheMenuClearsTheBridgesAndTheCover) {
    restart(kMenuWidth, kMenuHeight);
    Intro* scene = start();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(HostClientProxy::sharedInstance()->handlers().count(scene), 1u);
    toPermissionCheck();
    const std::string coverFile = engine::FileUtils::getInstance()->fullPathForFilename(scene->getCoverPath());
    ASSERT_NE(engine::TextureCache::getInstance()->textureForKey(coverFile), nullptr);
    hosttest::resetRecorder();
    reply("check_permission", "SUCCESS_ALL");
    ASSERT_NE(menuShown(), nullptr);
    EXPECT_EQ(callsOf("MoviePlayerProxy."), Calls{"MoviePlayerProxy.endMoviePlayer()"});
    EXPECT_EQ(HostClientProxy::sharedInstance()->handlers().count(scene), 0u);
    intro = nullptr;  // the last holder
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(coverFile), nullptr);
}

// The launch starts with the intro; the "menu" deep link opens the menu
// without it, and what is neither a page nor "menu" starts as usual.
TEST_F(IntroHost, TheLaunchStartsWithTheIntroUnlessTheMenuIsAskedFor) {
    const struct {
        const char* env;
        bool intro;
    } cases[] = {{R"({"cmsid":"coloring_google"})", true},
                 {R"({"cmsid":"coloring_google","start_page":"menu"})", false},
                 {R"({"cmsid":"coloring_google","start_page":"MENU"})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        restart(kMenuWidth, kMenuHeight);
        app->setEnvJson(c.env);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        fingers.frames(1);
        engine::Scene* first = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(dynamic_cast<Intro*>(first) != nullptr, c.intro);
        EXPECT_EQ(first->getChildByTag(MainMenu::kLayerTag) != nullptr, !c.intro);
        EXPECT_EQ(callsOf("MoviePlayerProxy.play").size(), c.intro ? 1u : 0u);
    }
}

}  // namespace
