// Every native method of every bridge against the recording doubles: the
// Java method it reaches with its arguments, the result it hands back, and
// what it yields when the host lacks the method or the class, when the
// method throws, when the thread is new to the VM and when there is no VM.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CameraProxy.h"
#include "bridge/HostClientProxy.h"
#include "bridge/MoviePlayerProxy.h"
#include "bridge/QxGameAppLaunch.h"
#include "bridge/QxGameLocalPush.h"
#include "bridge/QxGameMsgBox.h"
#include "bridge/QxGamePatcher.h"
#include "bridge/QxGameProperty.h"
#include "bridge/QxGamePush.h"
#include "bridge/QxGameUtils.h"
#include "bridge/QxGameWebLog.h"
#include "bridge/ShareHelper.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaVMHolder.h"
#include "support/JvmFixture.h"

namespace {

using hosttest::recordedCalls;

// These overloads turn a bridge's result into text, so one string field can hold the expectation
// for any result type. Without its own overload a bool would be promoted to int and print as 1
// instead of true. A const char* would also land here, because pointer to bool is a standard
// conversion and beats the one to std::string, so text results have to arrive as std::string.
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int i) { return std::to_string(i); }
std::string text(double d) {
    char buf[40];
    // Seventeen significant digits tell any two doubles apart. Values exact in binary stay short,
    // as 2.25 or 1700000000.5 do, but 0.1 would print as 0.10000000000000001, so the answers in
    // the table are best kept to exact fractions.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}
std::string text(const std::string& s) { return s; }

// One native method: the double's "Class.method", the answer it is given
// (empty for methods without result), the call, what the double records,
// the result expected, and the neutral result of a failed call.
struct OutgoingCase {
    // Split at the first dot by classOf and methodOf, and also the key under which the double is
    // given its answer or told to fail.
    std::string javaMethod;
    // The double takes its answer as text whatever the Java return type is; when this is empty,
    // the tests set no answer.
    std::string answer;
    // Runs several times over the test program, against working, missing and throwing hosts, so it
    // must not depend on having been called before.
    std::function<std::string()> call;
    // Also labels the case in failure output, which tells apart the rows that share one
    // javaMethod, such as the two for setBadgeCnt.
    std::string recorded;
    std::string result;
    // Not the same for each type or bridge: getInt of QxGameProperty gives -1, while the int
    // getters of QxGameUtils give 0.
    std::string neutral;
};

// Wraps a call that has a result. The callable is copied into the closure, so it stays usable
// after the expression that built the row has ended.
template <class F>
std::function<std::string()> returning(F f) {
    return [f] { return text(f()); };
}
// Wraps a call without a result. It yields empty text, which equals both the result and the
// neutral value of such a row, so these rows are really decided by the recorded call, the log and
// the exception check.
template <class F>
std::function<std::string()> nothing(F f) {
    return [f] {
        f();
        return std::string();
    };
}

// Each field has a different value, so the recorded arguments reveal which fields a bridge passes
// on and in what order. A new field should get a value of its own as well, or a mix-up could go
// unnoticed.
QxGameAppLaunch::AppLaunchInfo launchInfo() {
    QxGameAppLaunch::AppLaunchInfo info;
    info.market = "googlemarket";
    info.packageName = "com.example.paint";
    info.urlScheme = "paint://open";
    info.appId = "com.example.app";
    info.extra1 = "e1";
    info.extra2 = "e2";
    return info;
}

const std::vector<OutgoingCase>& cases() {
    // Built on the first call and kept for the rest of the program, so the tests share one table
    // and must not rely on changing it.
    static const std::vector<OutgoingCase> all = [] {
        // The row lambdas capture these pointers by value. The locals end with the builder, but
        // the instances they point to are used for as long as the table is.
        QxGamePatcher* patcher = QxGamePatcher::sharedInstance();
        QxGameProperty* property = QxGameProperty::sharedInstance();
        QxGameUtils* utils = QxGameUtils::sharedInstance();
        QxGameLocalPush* localPush = QxGameLocalPush::sharedInstance();
        QxGamePush* push = QxGamePush::sharedInstance();
        QxGameAppLaunch* launch = QxGameAppLaunch::sharedInstance();
        ShareHelper* share = ShareHelper::sharedInstance();
        CameraProxy* camera = CameraProxy::sharedInstance();
        MoviePlayerProxy* movie = MoviePlayerProxy::sharedInstance();
        HostClientProxy* hostClient = HostClientProxy::sharedInstance();
        // Each row gives the fields in the order of OutgoingCase. The getInt row reads: the double
        // answers "7", the call must record getInt(review_counter, 0) and return 7, and on failure
        // it must return -1.
        return std::vector<OutgoingCase>{
            {"QxGamePatcher.initPatcher", "", nothing([=] { patcher->initPatcher("cms-7", "market-2"); }),
             "QxGamePatcher.initPatcher(cms-7, market-2)", "", ""},
            {"QxGamePatcher.getListConfig", "{\"config\":[]}", returning([=] { return patcher->getListConfig(); }),
             "QxGamePatcher.getListConfig()", "{\"config\":[]}", ""},
            {"QxGamePatcher.getPatchFilePath", "/patch/a.png",
             returning([=] { return patcher->getPatchFilePath("http://cdn/a.png"); }),
             "QxGamePatcher.getPatchFilePath(http://cdn/a.png)", "/patch/a.png", ""},
            {"QxGamePatcher.showEvents", "", nothing([=] { patcher->showEvents(); }), "QxGamePatcher.showEvents()", "",
             ""},
            {"QxGamePatcher.isPatchFileExist", "true", returning([=] { return patcher->isPatchFileExist("u"); }),
             "QxGamePatcher.isPatchFileExist(u)", "true", "false"},
            {"QxGamePatcher.getTextDataFromUrl", "body", returning([=] { return patcher->getTextDataFromUrl("u"); }),
             "QxGamePatcher.getTextDataFromUrl(u)", "body", ""},
            {"QxGamePatcher.calcMD5", "d41d8", returning([=] { return patcher->calcMD5("/f"); }),
             "QxGamePatcher.calcMD5(/f)", "d41d8", ""},
            {"QxGamePatcher.setStartWithoutVersionInfo", "",
             nothing([=] { patcher->setStartWithoutVersionInfo(true); }),
             "QxGamePatcher.setStartWithoutVersionInfo(true)", "", ""},

            {"QxGameProperty.setBool", "", nothing([=] { property->setBool("reviewed", true); }),
             "QxGameProperty.setBool(reviewed, true)", "", ""},
            {"QxGameProperty.setString", "", nothing([=] { property->setString("selectedlocale", "ko"); }),
             "QxGameProperty.setString(selectedlocale, ko)", "", ""},
            {"QxGameProperty.setInt", "", nothing([=] { property->setInt("review_counter", 3); }),
             "QxGameProperty.setInt(review_counter, 3)", "", ""},
            {"QxGameProperty.setDouble", "", nothing([=] { property->setDouble("ratio", 2.5); }),
             "QxGameProperty.setDouble(ratio, 2.5)", "", ""},
            {"QxGameProperty.getBool", "true", returning([=] { return property->getBool("reviewed", false); }),
             "QxGameProperty.getBool(reviewed, false)", "true", "false"},
            {"QxGameProperty.getString", "ko", returning([=] { return property->getString("selectedlocale", "en"); }),
             "QxGameProperty.getString(selectedlocale, en)", "ko", ""},
            // A failed read gives -1, not the caller's default 0.
            {"QxGameProperty.getInt", "7", returning([=] { return property->getInt("review_counter", 0); }),
             "QxGameProperty.getInt(review_counter, 0)", "7", "-1"},
            {"QxGameProperty.getDouble", "2.25", returning([=] { return property->getDouble("ratio", 1.5); }),
             "QxGameProperty.getDouble(ratio, 1.5)", "2.25", "-1"},

            {"QxGameUtils.timeFrom1970", "1700000000.5", returning([=] { return utils->timeFrom1970(); }),
             "QxGameUtils.timeFrom1970()", "1700000000.5", "0"},
            {"QxGameUtils.getAppVersion", "1.4.2", returning([=] { return utils->getAppVersion(); }),
             "QxGameUtils.getAppVersion()", "1.4.2", ""},
            {"QxGameUtils.getLocalTimeWithDelta", "20260101000100",
             returning([=] { return utils->getLocalTimeWithDelta(60); }), "QxGameUtils.getLocalTimeWithDelta(60)",
             "20260101000100", ""},
            {"QxGameUtils.getTimeWithDelta", "20260101000030",
             returning([=] { return utils->getTimeWithDelta("20260101000000", 30); }),
             "QxGameUtils.getTimeWithDelta(20260101000000, 30)", "20260101000030", ""},
            {"QxGameUtils.getElapsedTimeInSec", "42",
             returning([=] { return utils->getElapsedTimeInSec("20260101000000", "20260101000042"); }),
             "QxGameUtils.getElapsedTimeInSec(20260101000000, 20260101000042)", "42", "0"},
            {"QxGameUtils.convertTimeFrom1970Time", "19700101000000",
             returning([=] { return utils->convertTimeFrom1970Time(0.5); }),
             "QxGameUtils.convertTimeFrom1970Time(0.5)", "19700101000000", ""},
            {"QxGameUtils.getTimeZoneOffsetInSec", "3600", returning([=] { return utils->getTimeZoneOffsetInSec(); }),
             "QxGameUtils.getTimeZoneOffsetInSec()", "3600", "0"},
            {"QxGameUtils.getNetworkState", "2", returning([=] { return utils->getNetworkState(); }),
             "QxGameUtils.getNetworkState()", "2", "0"},
            {"QxGameUtils.terminateApp", "", nothing([=] { utils->terminateApp(); }), "QxGameUtils.terminateApp()",
             "", ""},
            {"QxGameUtils.sendCSEmail", "true",
             returning([=] { return utils->sendCSEmail("help@example.org", "subject", "body", true); }),
             "QxGameUtils.sendCSEmail(help@example.org, subject, body, true)", "true", "false"},
            {"QxGameUtils.getDevice", "desktop", returning([=] { return utils->getDevice(); }),
             "QxGameUtils.getDevice()", "desktop", ""},
            {"QxGameUtils.getOSVersion", "17", returning([=] { return utils->getOSVersion(); }),
             "QxGameUtils.getOSVersion()", "17", ""},
            {"QxGameUtils.getUniqueDeviceId", "id-1", returning([=] { return utils->getUniqueDeviceId(); }),
             "QxGameUtils.getUniqueDeviceId()", "id-1", ""},
            {"QxGameUtils.getCountryCode", "KR", returning([=] { return utils->getCountryCode(); }),
             "QxGameUtils.getCountryCode()", "KR", ""},
            {"QxGameUtils.openWebPage", "", nothing([=] { utils->openWebPage("https://example.org"); }),
             "QxGameUtils.openWebPage(https://example.org)", "", ""},
            {"QxGameUtils.getIsTVMode", "true", returning([=] { return utils->getIsTVMode(); }),
             "QxGameUtils.getIsTVMode()", "true", "false"},

            // The three further texts stay on the native side.
            {"QxGameLocalPush.addLocalPush", "", nothing([=] {
                 QxGameLocalPushItem item;
                 item.identifier = "daily";
                 item.fireTime = "20260101120000";
                 item.message = "Come and paint";
                 item.number = 5;
                 // Filled in so that a bridge passing one of these on would lengthen the recorded
                 // argument list and fail the row.
                 item.extra1 = "x1";
                 item.extra2 = "x2";
                 item.extra3 = "x3";
                 item.lastText = "last";
                 localPush->addLocalPush(item);
             }),
             "QxGameLocalPush.addLocalPush(daily, 20260101120000, Come and paint, 5, last)", "", ""},
            {"QxGameLocalPush.removeLocalPush", "", nothing([=] { localPush->removeLocalPush("daily"); }),
             "QxGameLocalPush.removeLocalPush(daily)", "", ""},
            {"QxGameLocalPush.removeAllLocalPushes", "", nothing([=] { localPush->removeAllLocalPushes(); }),
             "QxGameLocalPush.removeAllLocalPushes()", "", ""},

            {"QxGamePush.setBadgeCnt", "", nothing([=] { push->setBadgeNumber(4); }), "QxGamePush.setBadgeCnt(4)",
             "", ""},
            {"QxGamePush.setBadgeCnt", "", nothing([=] { push->clearBadgeNumber(); }), "QxGamePush.setBadgeCnt(0)",
             "", ""},
            {"QxGamePush.registerPush", "", nothing([=] { push->registerService(); }), "QxGamePush.registerPush()",
             "", ""},
            {"QxGamePush.unregisterPush", "", nothing([=] { push->unregisterService(); }),
             "QxGamePush.unregisterPush()", "", ""},

            {"QxGameWebLog.addLogArgs", "", nothing([] { QxGWLAddLogArgs("color", "red"); }),
             "QxGameWebLog.addLogArgs(color, red)", "", ""},
            {"QxGameWebLog.sendLog", "", nothing([] { QxGWLSendLog("e"); }), "QxGameWebLog.sendLog(e)", "", ""},

            {"QxGameMsgBox.reset", "", nothing([] { QxGMBReset(); }), "QxGameMsgBox.reset()", "", ""},
            {"QxGameMsgBox.addBtn", "", nothing([] { QxGMBAddBtn("OK"); }), "QxGameMsgBox.addBtn(OK)", "", ""},
            {"QxGameMsgBox.showMsgBox", "", nothing([] { QxGMBShowMsgBox("Title", "Text", 3, 4357); }),
             "QxGameMsgBox.showMsgBox(Title, Text, 3, 4357)", "", ""},
            {"QxGameMsgBox.showMsgInputBox", "", nothing([] { QxGMBShowMsgInputBox("Title", "Text", 4, 2); }),
             "QxGameMsgBox.showMsgInputBox(Title, Text, 4, 2)", "", ""},

            {"QxGameAppLaunch.isInstalled", "true", returning([=] {
                 // The struct is built anew inside the call, so nothing a bridge does to it can
                 // carry over to the next run of the row.
                 auto info = launchInfo();
                 return launch->isInstalled(info);
             }),
             "QxGameAppLaunch.isInstalled(com.example.paint, paint://open)", "true", "false"},
            {"QxGameAppLaunch.runApp", "true", returning([=] {
                 auto info = launchInfo();
                 return launch->runApp(info);
             }),
             "QxGameAppLaunch.runApp(com.example.paint, paint://open)", "true", "false"},
            {"QxGameAppLaunch.installApp", "true", returning([=] {
                 // Unlike its neighbours, this call passes on the market, the app id and the two
                 // extras, and neither the package name nor the URL scheme.
                 auto info = launchInfo();
                 return launch->installApp(info);
             }),
             "QxGameAppLaunch.installApp(googlemarket, com.example.app, e1, e2)", "true", "false"},
            {"QxGameAppLaunch.getProperPkgName", "com.example.paint.full", returning([=] {
                 auto info = launchInfo();
                 return launch->getProperPkgName(info);
             }),
             "QxGameAppLaunch.getProperPkgName(com.example.paint, paint://open)", "com.example.paint.full", ""},

            {"ShareHelper.checkShareTarget", "true", returning([=] { return share->checkShareTarget(2); }),
             "ShareHelper.checkShareTarget(2)", "true", "false"},
            {"ShareHelper.shareImage", "", nothing([=] { share->shareImage(1, "/data/pic.png", "Look!", nullptr); }),
             "ShareHelper.shareImage(1, /data/pic.png, Look!)", "", ""},

            {"CameraProxy.initCamera", "", nothing([=] { camera->initCamera({1.5f, 2.0f, 300.0f, 400.25f, true}); }),
             "CameraProxy.initCamera(1.5, 2.0, 300.0, 400.25, true)", "", ""},
            {"CameraProxy.startCamera", "", nothing([=] { camera->startCamera(); }), "CameraProxy.startCamera()", "",
             ""},
            {"CameraProxy.endCamera", "", nothing([=] { camera->endCamera(); }), "CameraProxy.endCamera()", "", ""},
            {"CameraProxy.switchFace", "", nothing([=] { camera->switchFace(); }), "CameraProxy.switchFace()", "",
             ""},
            {"CameraProxy.capture", "", nothing([=] { camera->capture("shot"); }), "CameraProxy.capture(shot)", "",
             ""},
            {"CameraProxy.capture", "", nothing([=] { camera->capture(nullptr); }), "CameraProxy.capture()", "", ""},
            {"CameraProxy.registerToPhotoAlbum", "",
             nothing([=] { camera->registerToPhotoAlbum("/data/pic.png", "Tintwick"); }),
             "CameraProxy.registerToPhotoAlbum(/data/pic.png, Tintwick)", "", ""},

            {"MoviePlayerProxy.startMoviePlayer", "", nothing([=] { movie->startMoviePlayer(); }),
             "MoviePlayerProxy.startMoviePlayer()", "", ""},
            {"MoviePlayerProxy.endMoviePlayer", "", nothing([=] { movie->endMoviePlayer(); }),
             "MoviePlayerProxy.endMoviePlayer()", "", ""},
            {"MoviePlayerProxy.loadMovie", "", nothing([=] { movie->loadMovie("movie/intro.mp4"); }),
             "MoviePlayerProxy.loadMovie(movie/intro.mp4)", "", ""},
            {"MoviePlayerProxy.loadMovieNPK", "", nothing([=] { movie->loadMovieNPK("a.npk", "intro", "key"); }),
             "MoviePlayerProxy.loadMovieNPK(a.npk, intro, key)", "", ""},
            {"MoviePlayerProxy.play", "", nothing([=] { movie->play(); }), "MoviePlayerProxy.play()", "", ""},
            {"MoviePlayerProxy.pause", "", nothing([=] { movie->pause(); }), "MoviePlayerProxy.pause()", "", ""},
            {"MoviePlayerProxy.seek", "", nothing([=] { movie->seek(1200); }), "MoviePlayerProxy.seek(1200)", "",
             ""},
            {"MoviePlayerProxy.setViewMode", "", nothing([=] { movie->setViewMode(2); }),
             "MoviePlayerProxy.setViewMode(2)", "", ""},

            {"HostClientProxy.onMessageFromClient", "", nothing([=] { hostClient->sendMessageToHost("toast", "Hi"); }),
             "HostClientProxy.onMessageFromClient(toast, Hi)", "", ""},
        };
    }();
    return all;
}

// Classes that live in the appkit subpackage. A bridge added there must be listed here too,
// otherwise classPathOf builds the wrong path and the missing class test looks for a log line that
// does not come.
const std::set<std::string> kAppkitClasses = {"ShareHelper", "CameraProxy", "MoviePlayerProxy", "HostClientProxy"};

// The simple class name, which is also the tag a bridge logs with.
std::string classOf(const OutgoingCase& c) { return c.javaMethod.substr(0, c.javaMethod.find('.')); }
std::string methodOf(const OutgoingCase& c) { return c.javaMethod.substr(c.javaMethod.find('.') + 1); }
// Builds the slash-separated form JNI uses to find classes: "ShareHelper.shareImage" gives
// org/coloringapp/host/appkit/ShareHelper, and "QxGamePush.registerPush" gives
// org/coloringapp/host/QxGamePush.
std::string classPathOf(const OutgoingCase& c) {
    std::string cls = classOf(c);
    return std::string("org/coloringapp/host/") + (kAppkitClasses.count(cls) ? "appkit/" : "") + cls;
}

// Tag and message must both match in full and on the same line; other lines in the capture are
// ignored.
bool logged(const engine::CaptureLogSink& sink, const std::string& tag, const std::string& message) {
    for (const engine::LogLine& line : sink.lines()) {
        if (line.tag == tag && line.message == message) return true;
    }
    return false;
}

class OutgoingCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        hosttest::vmEnv();
        // Calls recorded by an earlier test would otherwise show up in the checks that expect an
        // empty or exact list.
        hosttest::resetRecorder();
    }

    // Runs every case as the double answers it.
    void expectEveryCaseWorks() {
        for (const OutgoingCase& c : cases()) {
            SCOPED_TRACE(c.recorded);
            // Clearing per case leaves just this case's call in the list. Without it the second
            // row would already find two entries.
            hosttest::resetRecorder();
            if (!c.answer.empty()) hosttest::answer(c.javaMethod, c.answer);
            EXPECT_EQ(c.call(), c.result);
            // Comparing with a list of one element also catches a bridge that reaches Java twice
            // or calls a second method on the way.
            EXPECT_EQ(recordedCalls(), std::vector<std::string>{c.recorded});
        }
    }
};

TEST_F(OutgoingCallTest, EveryNativeMethodCallsItsJavaMethodWithItsArgumentsAndReturnsTheAnswer) {
    expectEveryCaseWorks();
}

// Runs every case against `classes`: each yields its neutral value, logs
// `line(case)` with its bridge's tag and leaves no exception pending.
void expectEveryCaseFails(hosttest::HostClasses classes, std::string (*line)(const OutgoingCase&)) {
    // The case runs inside runAgainst, so the bridges look up their classes and methods in the
    // reduced host. `line` is a plain function pointer, so the lambdas passed for it must not
    // capture anything.
    hosttest::runAgainst(classes, [line] {
        for (const OutgoingCase& c : cases()) {
            SCOPED_TRACE(c.recorded);
            // A new capture for each case, because many rows expect the same text: all rows of one
            // class share the missing class line. With one capture around the loop, the first of
            // them would satisfy the rest, and a bridge that logs a failed lookup only once would
            // pass.
            engine::ScopedLogCapture log;
            EXPECT_EQ(c.call(), c.neutral);
            EXPECT_TRUE(logged(log.sink(), classOf(c), line(c)));
            // A failed class or method lookup in JNI raises a Java exception. Left pending, it
            // would make most later JNI calls on this thread illegal, so the bridge has to clear
            // it.
            EXPECT_FALSE(hosttest::vmEnv()->ExceptionCheck());
        }
    });
    // Holds for the whole table, since nothing resets the recorder inside the loop. This helper
    // therefore has to run before expectEveryCaseWorks, which leaves its last call recorded.
    EXPECT_TRUE(recordedCalls().empty());
}

TEST_F(OutgoingCallTest, AMethodTheHostClassLacksLogsItsNameAndYieldsTheNeutralValueThenTheNextCallWorks) {
    // The name expected is the Java one, so setBadgeNumber has to report setBadgeCnt.
    expectEveryCaseFails(hosttest::HostClasses::WithoutMethods,
                         [](const OutgoingCase& c) { return "Failed to find static method id of " + methodOf(c); });
    // With the full classes back, the same calls must succeed, which a bridge that remembers a
    // failed lookup would not manage.
    expectEveryCaseWorks();
}

TEST_F(OutgoingCallTest, AMissingHostClassLogsItsPathAndYieldsTheNeutralValue) {
    // Here the class lookup fails first, so the log names the class path and the method plays no
    // part.
    expectEveryCaseFails(hosttest::HostClasses::None,
                         [](const OutgoingCase& c) { return "Failed to find class of " + classPathOf(c); });
    // Shows that a class once missing is looked up again when the host has it.
    expectEveryCaseWorks();
}

// Differs from the two tests above in that the lookups succeed and Java is really entered: the
// call is recorded, and the failure comes from the method itself.
TEST_F(OutgoingCallTest, AThrowingHostMethodYieldsTheNeutralValueAndLeavesNoExceptionPending) {
    for (const OutgoingCase& c : cases()) {
        SCOPED_TRACE(c.recorded);
        hosttest::resetRecorder();
        // The answer is set although the method will throw, so a neutral result shows that the
        // exception won over the value.
        if (!c.answer.empty()) hosttest::answer(c.javaMethod, c.answer);
        hosttest::failOn(c.javaMethod);
        engine::ScopedLogCapture log;
        EXPECT_EQ(c.call(), c.neutral);
        EXPECT_FALSE(hosttest::vmEnv()->ExceptionCheck());
        // The part after the prefix is the exception as Java's toString gives it: the class name,
        // a colon and the message the double puts together from the method's name.
        EXPECT_TRUE(logged(log.sink(), classOf(c),
                           "Java exception: java.lang.IllegalStateException: " + c.javaMethod +
                               " fails as the test asked"));
        // The double records the call before it throws, so the arguments can be checked for a
        // failing call too.
        EXPECT_EQ(recordedCalls(), std::vector<std::string>{c.recorded});
    }
}

TEST_F(OutgoingCallTest, TextKeepsEveryCharacterBothWays) {
    // The characters take one to four bytes in UTF-8. The palette is the demanding one: four bytes
    // there, a surrogate pair in UTF-16 and six bytes in the modified UTF-8 of JNI's own string
    // functions, so passing the raw bytes to those would garble it.
    const std::string key = "Grüße, 色, 🎨";
    const std::string value = "ありがとう 🖍️ ñ";
    hosttest::answer("QxGameProperty.getString", value);
    // One call covers both directions: the returned value shows the way from Java, the recorded
    // key and default the way to it.
    EXPECT_EQ(QxGameProperty::sharedInstance()->getString(key.c_str(), "€"), value);
    EXPECT_EQ(recordedCalls(), std::vector<std::string>{"QxGameProperty.getString(" + key + ", €)"});
}

TEST_F(OutgoingCallTest, AThreadUnknownToTheVmIsAttachedAndItsCallsSucceed) {
    hosttest::answer("QxGameUtils.getAppVersion", "2.0");
    JavaVM* vm = hosttest::vm();
    std::string version;
    bool attachedAfterwards = false;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // Confirms that the thread starts out detached; otherwise the calls below would say
        // nothing about attaching. A failed assertion leaves only this lambda, and the checks
        // after the join then fail on the values still at their defaults.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4), JNI_EDETACHED);
        version = QxGameUtils::sharedInstance()->getAppVersion();
        // A second call on the same thread, to another bridge, has to work now that the first has
        // attached it.
        QxGameProperty::sharedInstance()->setInt("review_counter", 9);
        // GetEnv answers for the thread that calls it, so this must be asked inside the worker and
        // before it ends. The thread is expected to stay attached between calls.
        attachedAfterwards = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK;
    });
    // The join must come before the shared locals are read: it ends the worker's writes to them
    // and makes them visible here.
    worker.join();
    EXPECT_EQ(version, "2.0");
    EXPECT_TRUE(attachedAfterwards);
    EXPECT_EQ(recordedCalls(),
              (std::vector<std::string>{"QxGameUtils.getAppVersion()", "QxGameProperty.setInt(review_counter, 9)"}));
}

TEST_F(OutgoingCallTest, WithoutAVmEveryCallLogsAndYieldsItsNeutralValue) {
    // Kept so the holder can be restored; the tests share one process and the later ones need the
    // VM.
    JavaVM* vm = engine::JavaVMHolder::getJavaVM();
    // This thread is already attached, so a bridge that kept an environment from an earlier call
    // would still reach Java. The neutral results below require it to ask the holder again.
    engine::JavaVMHolder::setJavaVM(nullptr);
    engine::ScopedLogCapture log;
    // The caller's default is 0, so -1 shows that the failure value is returned and not the
    // default.
    EXPECT_EQ(QxGameProperty::sharedInstance()->getInt("review_counter", 0), -1);
    EXPECT_EQ(QxGameUtils::sharedInstance()->getAppVersion(), "");
    // Only non-fatal checks stand between clearing and restoring, so a failing one cannot leave
    // the test early with the holder still empty.
    engine::JavaVMHolder::setJavaVM(vm);
    EXPECT_TRUE(logged(log.sink(), "QxGameProperty", "Failed to get JNIEnv. The Java VM holder has no VM."));
    EXPECT_TRUE(recordedCalls().empty());
}

}  // namespace
