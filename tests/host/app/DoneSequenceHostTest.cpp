// Finishing and sharing against the recording Java doubles, on the generated
// pack and driven by fingers: the web-log events of the done button and of
// leaving with and without a share, a share target behind the kids lock
// (nothing reaches ShareHelper before the lock is passed; three wrong
// answers are logged as a failure), the share itself with its message, a
// target that is not installed, and the message box when storage is
// refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DoneSequence.h"
#include "DrawScene.h"
#include "FileUtil.h"
#include "LumoLocalizedString.h"
#include "LumoUtil.h"
#include "Popups.h"
#include "UserDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/HeadlessGL.h"
#include "support/JvmFixture.h"
#include "support/TouchDriver.h"

namespace {

using Calls = std::vector<std::string>;
using engine::Vec2;

#ifdef COLORING_CONTENT_PACK
const char* const kPack = COLORING_CONTENT_PACK;
#else
const char* const kPack = "";
#endif

// A prefix that ends after the class name, such as "ShareHelper.", collects the calls of every
// method of that class.
Calls callsOf(const std::string& prefix) {
    Calls out;
    for (const std::string& c : hosttest::recordedCalls())
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Counts exact matches, so both a missing call and a doubled one are noticed. The list is held in
// a local so that both iterators belong to the same container.
int count(const std::string& call) {
    const Calls calls = hosttest::recordedCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Grants storage unless told to refuse it; answers at once (heard in the
// next frame). The engine's test back end is not in the app's library.
class StoragePermissions : public engine::PermissionBackend {
public:
    // Read at each request, so a test may set it at any time before the storage is asked for.
    bool refused = false;
    void requestPermission(int id, const engine::PermissionRequest&) override {
        // The answer is given inside the request itself, so no test has to play the host here; a
        // refusal is passed on as (id, false, true).
        engine::PermissionService::getInstance()->answer(id, !refused, refused);
    }
};

// The tests go the whole way by touch: open a page, draw a stroke, press done, wait for the
// celebration and pick a share target. The host's side is read from the recorder, and the fixture
// only supplies its answers.
class DoneSequenceHost : public ::testing::Test {
protected:
    void SetUp() override {
        struct stat st {};
        if (kPack[0] == '\0' || ::stat((std::string(kPack) + "/res-low/images/done").c_str(), &st) != 0)
            GTEST_SKIP() << "no content pack with celebration pictures at '" << kPack << "'";
        ASSERT_NE(hosttest::vmEnv(), nullptr);
        ASSERT_TRUE(testsupport::HeadlessGL::ensure()) << testsupport::HeadlessGL::error();
        char pattern[] = "/tmp/coloring-donehost-XXXXXX";
        folder = ::mkdtemp(pattern);
        testsupport::AppEnvironment{{kPack}, folder + "/", folder + "/", 1080, 1920}.start();
        engine::FileUtils::getInstance()->setSearchResolutionsOrder({{"res-low", 0.5f}});
        // The service lives longer than the fixture, while the replacement back end is one of its
        // members. The former one is remembered here and put back in TearDown, so the service is
        // not left with a pointer to a destroyed object.
        previousBackend = engine::PermissionService::getInstance()->backend();
        engine::PermissionService::getInstance()->resetForTesting();
        engine::PermissionService::getInstance()->setBackend(&permissions);
        UserDataManager::it()->setCurrentLanguageCode("en");
        // Called before any celebration is built, as are the English strings that the expected
        // messages are compared with.
        UserDataManager::it()->setOpenShareAnimationInfo();
        LumoLocalizedString::sharedInstance()->loadXml("string/strings.xml", "en");
        // A fixed seed makes the random choices the same in each run.
        LumoUtil::seedRandom(3);
        // Comes last, so that calls made while the app starts do not enter the counts.
        hosttest::resetRecorder();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        // The reference is released before the director is reset; layer points into this scene and
        // is invalid from here on.
        scene = nullptr;
        engine::Director::resetForTesting();
        // Background loads are finished and delivered before the textures are removed, so none can
        // arrive afterwards.
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        engine::TextureCache::getInstance()->processAsyncCompletions();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::PermissionService::getInstance()->resetForTesting();
        engine::PermissionService::getInstance()->setBackend(previousBackend);
        engine::AudioEngine::destroyInstance();
        engine::FileUtils::getInstance()->reset();
        std::system(("rm -rf " + folder).c_str());
    }

    // Turns seconds into frames at 60 a second: 3.8 s are 228 frames. Adding a half rounds to the
    // nearest frame, since a float product may fall just short of the whole number.
    void seconds(float s) const { fingers.frames(static_cast<int>(s * 60.f + 0.5f)); }
    void settle() const {
        // A finished load can start further work in the next frame, so waiting once is not enough:
        // each round empties both queues and then runs a frame to deliver the results.
        for (int i = 0; i < 3; ++i) {
            engine::TextureCache::getInstance()->waitForAsyncIdle();
            engine::WorkQueue::waitAllIdle(std::chrono::seconds(10));
            fingers.frames(1);
        }
    }
    void open() {
        scene = DrawScene::scene(2, 0, "");
        // Ends only open() when it fails; the test itself would go on with the layer pointer it
        // had before.
        ASSERT_NE(scene, nullptr);
        // The scene owns the layer. The pointer is renewed with each open() and is valid only as
        // long as that scene lives.
        layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
        engine::Director::getInstance()->runWithScene(scene.get());
        settle();
    }
    DoneSequence& done() const { return layer->doneSequence(); }
    void tap(engine::Node* node) const {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        fingers.tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    engine::Node* topButton(int tag) const {
        return layer->getUILayer()->getChildByTag(DrawScene::kTopMenuTag)->getChildByTag(tag);
    }
    // Draws one line across the middle, from 20 to 80 percent of the page's width. The points are
    // converted through the canvas, so the page's place and scale on screen do not matter.
    void stroke() const {
        const engine::Size page = layer->getPageSize();
        const Vec2 a = layer->getCanvas()->convertToWorldSpace(Vec2(page.width * 0.2f, page.height * 0.5f));
        const Vec2 b = layer->getCanvas()->convertToWorldSpace(Vec2(page.width * 0.8f, page.height * 0.5f));
        fingers.drag(a.x, a.y, b.x, b.y, 10);
        settle();
    }
    // Done pressed; the celebration plays until the share panel is open.
    void finish() const {
        tap(topButton(DrawScene::kDoneButtonTag));
        // The panel opens by itself at the end of the celebration. Where storage is refused it
        // stays closed after the same wait.
        seconds(3.8f);
    }
    // The share target's button touched: the kids lock comes up over it.
    Popups* touchTarget(int target) const {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // with EXPECT and a null returned, which the tests check for.
        EXPECT_NE(done().getShareButtons(), nullptr);
        if (!done().getShareButtons()) return nullptr;
        // The buttons carry the target's number as their tag.
        tap(done().getShareButtons()->getChildByTag(target));
        settle();
        return done().getKidsLock();
    }
    void type(Popups* lock, const std::vector<int>& digits) const {
        // Each digit is touched on the key whose tag equals it. The search stops at the first
        // match, so a list of keys that the touch may have changed is not walked any further.
        for (int d : digits) {
            for (const auto& key : lock->getMenu()->getChildren()) {
                if (key->getTag() == d) {
                    tap(key.get());
                    break;
                }
            }
        }
    }

    std::string folder;
    StoragePermissions permissions;
    engine::PermissionBackend* previousBackend = nullptr;
    testsupport::TouchDriver fingers{1920};
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = nullptr;
};

TEST_F(DoneSequenceHost, LeavingLogsWhetherTheFinishedPictureWasShared) {
    // Without a share: the done button, then leaving from the celebration.
    open();
    stroke();
    finish();
    EXPECT_EQ(count("QxGameWebLog.sendLog(touchDoneButton)"), 1);
    tap(done().getDoneButton(DoneSequence::kHomeButton));
    // Leaving logs one of the two events, and the zero below shows that the other one is not sent
    // as well.
    seconds(0.1f);
    EXPECT_EQ(count("QxGameWebLog.sendLog(exitWithNoShare)"), 1);
    EXPECT_EQ(count("QxGameWebLog.sendLog(exitWithShare)"), 0);

    // With one: the same, after a share through the lock.
    scene = nullptr;
    // The second half needs a new director with its size set again, because the first one has
    // already left the page.
    engine::Director::resetForTesting();
    engine::Director::getInstance()->setFrameSize(1080, 1920);
    // Sets the counts back to zero; the first half has already logged exitWithNoShare, which must
    // not appear at the end.
    hosttest::resetRecorder();
    hosttest::answer("ShareHelper.checkShareTarget", "true");
    open();
    stroke();
    finish();
    Popups* lock = touchTarget(0);
    ASSERT_NE(lock, nullptr);
    // The lock is asked for its own answer, so the test does not depend on which question came up.
    type(lock, lock->getExpectedDigits());
    seconds(0.7f);
    ASSERT_EQ(callsOf("ShareHelper.shareImage(").size(), 1u);
    // The share's popup holds the screen until the host reports a result, so the back key can be
    // used only after this.
    hosttest::callStatic("org/coloringapp/host/appkit/ShareHelper", "nativeOnShareImageResult", "(I)V", 1);
    fingers.frames(1);
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    // The key undoes one layer at a time: the share panel, then the celebration, then the page.
    // The frames between let each step end before the next press.
    engine::hostBackKey();  // the share panel closes
    seconds(0.5f);
    engine::hostBackKey();  // back to colouring
    fingers.frames(1);
    engine::hostBackKey();  // leaving
    seconds(0.1f);
    // The share is remembered although the user went back to colouring before leaving.
    EXPECT_EQ(count("QxGameWebLog.sendLog(exitWithShare)"), 1);
    EXPECT_EQ(count("QxGameWebLog.sendLog(exitWithNoShare)"), 0);
}

TEST_F(DoneSequenceHost, AShareGoesOutOnlyThroughThePassedKidsLockWithItsMessage) {
    hosttest::answer("ShareHelper.checkShareTarget", "true");
    open();
    stroke();
    finish();
    ASSERT_NE(done().getShareButtons(), nullptr);

    // Cancelled, then failed three times: nothing is shared.
    Popups* lock = touchTarget(2);
    ASSERT_NE(lock, nullptr);
    // The same word begins the names of the lock's logged events below.
    EXPECT_EQ(lock->getPurpose(), "share");
    tap(lock->getCloseButton());
    settle();
    EXPECT_EQ(done().getKidsLock(), nullptr);
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    EXPECT_EQ(count("QxGameWebLog.sendLog(share_kidslock_cancel)"), 1);

    lock = touchTarget(2);
    ASSERT_NE(lock, nullptr);
    std::vector<int> wrong = lock->getExpectedDigits();
    // Changing one digit is enough for a wrong answer, and the remainder keeps it on the keypad: 9
    // becomes 0.
    wrong[0] = (wrong[0] + 1) % 10;
    for (int attempt = 0; attempt < 3; ++attempt) {
        type(lock, wrong);
        seconds(0.8f);  // the shake, and the next attempt or the verdict
    }
    EXPECT_EQ(done().getKidsLock(), nullptr);
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    EXPECT_EQ(count("QxGameWebLog.sendLog(share_kidslock_fail)"), 1);
    // The prefix covers the whole class, so this also shows that checkShareTarget is not asked
    // before the lock is passed.
    EXPECT_TRUE(callsOf("ShareHelper.").empty());
    EXPECT_TRUE(callsOf("QxGameWebLog.addLogArgs(ShareType").empty());

    // Passed: Instagram gets the album copy and the message with our tags.
    lock = touchTarget(2);
    // A new lock is fetched for each attempt; the pointer to one that was closed must not be used
    // again.
    ASSERT_NE(lock, nullptr);
    type(lock, lock->getExpectedDigits());
    seconds(0.7f);
    EXPECT_EQ(count("QxGameWebLog.sendLog(share_kidslock_succ)"), 1);
    EXPECT_EQ(count("QxGameWebLog.addLogArgs(ShareType, ig)"), 1);
    const Calls shares = callsOf("ShareHelper.shareImage(");
    // One share in total, although the target was touched three times.
    ASSERT_EQ(shares.size(), 1u);
    // The whole call is compared: the target's number, the path of the album copy and the message
    // for that target and language.
    EXPECT_EQ(shares[0], "ShareHelper.shareImage(2, " + layer->undoStore().albumFilePath() + ", " +
                             DoneSequence::shareMessage(2, "en") + ")");
    // The expected text above comes from shareMessage too, so a message without the tags would
    // pass there; they are checked literally here.
    EXPECT_NE(shares[0].find("#coloringapp #tintwick"), std::string::npos);
    EXPECT_TRUE(done().isShared());
    // Under way: the share's own dimmer holds the screen until the answer.
    auto* popup = dynamic_cast<Popups*>(layer->getModalPopup());
    ASSERT_NE(popup, nullptr);
    // The tag tells the share's own popup from the kids lock, which is a Popups as well.
    EXPECT_EQ(popup->getTag(), DoneSequence::kSharePopupTag);
    hosttest::callStatic("org/coloringapp/host/appkit/ShareHelper", "nativeOnShareImageResult", "(I)V", 1);
    // No frame runs between the callback and this check: the popup is gone as soon as the host's
    // answer has been handled.
    EXPECT_EQ(layer->getModalPopup(), nullptr);
}

TEST_F(DoneSequenceHost, ATargetThatIsNotInstalledShowsItsToastAndClosesAtOnce) {
    // The host is asked about the target only once the lock is passed, so the lock still comes up
    // for an app that is not installed.
    hosttest::answer("ShareHelper.checkShareTarget", "false");
    open();
    stroke();
    finish();
    Popups* lock = touchTarget(0);
    ASSERT_NE(lock, nullptr);
    type(lock, lock->getExpectedDigits());
    seconds(0.7f);
    // Taken from the same string table as the app's text, so the test does not fix the wording.
    const std::string toast = LumoLocalizedString::sharedInstance()->getString("fb_notinstalled_for_aos");
    EXPECT_EQ(count("HostClientProxy.onMessageFromClient(toast, " + toast + ")"), 1);
    EXPECT_TRUE(callsOf("ShareHelper.shareImage").empty());
    // No result callback is played here: without a share under way, nothing may keep holding the
    // screen.
    EXPECT_EQ(layer->getModalPopup(), nullptr);
    EXPECT_EQ(done().getKidsLock(), nullptr);
}

TEST_F(DoneSequenceHost, RefusedStorageEndsTheCelebrationWithTheMessageBoxAndNoShareButton) {
    // Set before the page is opened, so whichever step first asks for storage is refused.
    permissions.refused = true;
    open();
    stroke();
    finish();
    // The button exists but is hidden; the panel, by contrast, is not created at all.
    EXPECT_FALSE(done().getDoneButton(DoneSequence::kShareButton)->isVisible());
    EXPECT_EQ(done().getSharePanel(), nullptr);
    const auto* strings = LumoLocalizedString::sharedInstance();
    const Calls boxes = callsOf("QxGameMsgBox.showMsgBox(");
    ASSERT_EQ(boxes.size(), 1u);
    // Only the beginning is compared, the title and the message, each followed by its comma; the
    // arguments after them are left open.
    EXPECT_EQ(boxes[0].rfind(std::string("QxGameMsgBox.showMsgBox(") + strings->getString("alert_title_info") + ", " +
                                 strings->getString("photo_access_denied_msg") + ", ",
                             0),
              0u)
        << boxes[0];
    // The box offers a single way out, the OK button with its localized label.
    EXPECT_EQ(count(std::string("QxGameMsgBox.addBtn(") + strings->getString("btn_ok") + ")"), 1);
}

}  // namespace
