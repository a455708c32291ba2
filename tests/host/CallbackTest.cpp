// The host's callbacks, made by calling the doubles' native methods through
// the VM, so each reaches the library by its JNI name and signature: with a
// handler registered it gets the arguments; without one it is dropped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/CameraProxy.h"
#include "bridge/HostClientProxy.h"
#include "bridge/JniString.h"
#include "bridge/MoviePlayerProxy.h"
#include "bridge/QxGameMsgBox.h"
#include "bridge/QxGamePatcher.h"
#include "bridge/QxGameWebLog.h"
#include "bridge/ShareHelper.h"
#include "support/JvmFixture.h"
#include "support/RecordingHandler.h"

namespace {

using hosttest::callStatic;
using hosttest::RecordingHandler;

// Both prefixes end in a slash, so a class name can be appended directly to give the
// slash-separated name JNI uses.
const std::string kApp = "org/coloringapp/host/";
const std::string kAppkit = "org/coloringapp/host/appkit/";

// Registers `handler` (null clears) with the bridge a callback belongs to.
using Attach = std::function<void(RecordingHandler*)>;

// The handler is an argument of shareImage here, so attaching or clearing it makes a share call as
// well, with 0 and empty texts as fillers.
const Attach kShare = [](RecordingHandler* h) { ShareHelper::sharedInstance()->shareImage(0, "", "", h); };
const Attach kCamera = [](RecordingHandler* h) { CameraProxy::sharedInstance()->setHandler(h); };
const Attach kMovie = [](RecordingHandler* h) { MoviePlayerProxy::sharedInstance()->setHandler(h); };
const Attach kPatcher = [](RecordingHandler* h) { QxGamePatcher::sharedInstance()->setHandlerImpl(h); };
// This proxy holds several handlers and has no single slot to overwrite. The static remembers the
// one added last through this function, so that a null or a new handler first takes the old one
// out. Handlers that a test adds to the proxy directly are unknown here, and the test must remove
// them itself.
const Attach kHostClient = [](RecordingHandler* h) {
    static RecordingHandler* registered = nullptr;
    if (registered) HostClientProxy::sharedInstance()->removeHandler(registered);
    registered = h;
    if (h) HostClientProxy::sharedInstance()->addHandler(h);
};

// One row of the callback table: `attach` picks the bridge, `fire` calls the native method as the
// host would, and `delivered` is the exact text the RecordingHandler must have noted, method name
// and arguments included.
struct CallbackCase {
    Attach attach;
    std::function<void()> fire;
    std::string delivered;
};

// Makes a new Java string at each call. The table calls it inside the `fire` lambdas, so the
// strings come into being when the callback is fired and not when the table is built.
jstring jtext(const char* s) { return bridge::newJavaString(hosttest::vmEnv(), s); }

// Shared by the delivery test and the dropping test, so a callback added here is covered by both.
// The arguments after each signature must match it in number, order and type. Most rows pass their
// values through unchanged; the download status is computed on the way: 1 of 4 arrives as 25.
std::vector<CallbackCase> callbackCases() {
    return {
        {kShare, [] { callStatic(kAppkit + "ShareHelper", "nativeOnShareImageResult", "(I)V", 3); },
         "onShareImageResult(3)"},
        {kCamera, [] { callStatic(kAppkit + "CameraProxy", "nativeNotifyOnCameraProxyState", "(I)V", 6); },
         "onCameraProxyState(6)"},
        {kCamera,
         [] {
             // The accented letter in the path shows that text outside ASCII survives the way
             // through Java and back.
             callStatic(kAppkit + "CameraProxy", "nativeNotifyOnCameraProxyCaptureComplete",
                        "(Ljava/lang/String;ZLjava/lang/String;)V", jtext("front"), JNI_TRUE,
                        jtext("/data/foto-é.png"));
         },
         "onCameraProxyCaptureComplete(front, true, /data/foto-é.png)"},
        {kCamera,
         [] {
             callStatic(kAppkit + "CameraProxy", "nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete",
                        "(Ljava/lang/String;I)V", jtext("/album/pic.png"), 1);
         },
         "onCameraProxyRegisterPhotoAlbumComplete(/album/pic.png, 1)"},
        {kMovie,
         [] { callStatic(kAppkit + "MoviePlayerProxy", "nativeNotifyOnPrepareComplete", "(ZII)V", JNI_TRUE, 640, 360); },
         "onMoviePlayerPrepared(true, 640, 360)"},
        {kMovie,
         [] { callStatic(kAppkit + "MoviePlayerProxy", "nativeNotifyOnPlayingInfo", "(ZII)V", JNI_FALSE, 10, 20); },
         "onMoviePlayerPlayingInfo(false, 10, 20)"},
        {kMovie, [] { callStatic(kAppkit + "MoviePlayerProxy", "nativeNotifyOnMoviePlayerComplete", "()V"); },
         "onMoviePlayerComplete()"},
        {kMovie, [] { callStatic(kAppkit + "MoviePlayerProxy", "nativeNotifyOnMoviePlayerError", "()V"); },
         "onMoviePlayerError()"},
        {kHostClient,
         [] {
             callStatic(kAppkit + "HostClientProxy", "nativeSendMessageToClient",
                        "(Ljava/lang/String;Ljava/lang/String;)V", jtext("check_permission"), jtext("SUCCESS_ALL"));
         },
         "onHostClientProxy_OnMessageFromHost(check_permission, SUCCESS_ALL)"},
        {kPatcher, [] { callStatic(kApp + "QxGamePatcher", "onEventPopupClosed", "(Z)V", JNI_TRUE); },
         "onQxPatcherEventPopupClosed(true)"},
        {kPatcher, [] { callStatic(kApp + "QxGamePatcher", "onPatchComplete", "()V"); }, "onQxPatcherPatchComplete()"},
        {kPatcher, [] { callStatic(kApp + "QxGamePatcher", "onNotiDownloadStatus", "(II)V", 1, 4); },
         "onQxPatcherDownloadStatus(25)"},
        {kPatcher, [] { callStatic(kApp + "QxGamePatcher", "onFirstTimeAppInstall", "()V"); },
         "onQxPatcherFirstTimeAppInstall()"},
    };
}

class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        hosttest::vmEnv();
        hosttest::resetRecorder();
    }
    void TearDown() override {
        // The bridges are shared by all tests while the handlers are locals of one test, so each
        // bridge is cleared here lest a later callback reach a destroyed handler. Clearing again
        // what a test has already cleared is expected.
        for (const Attach& attach : {kShare, kCamera, kMovie, kPatcher, kHostClient}) attach(nullptr);
    }
};

TEST_F(CallbackTest, EachCallbackReachesTheRegisteredHandlerWithItsArguments) {
    for (const CallbackCase& c : callbackCases()) {
        SCOPED_TRACE(c.delivered);
        // A fresh handler for each row, so the comparison below also fails when a callback is
        // delivered twice or sets off a second one.
        RecordingHandler handler;
        c.attach(&handler);
        c.fire();
        // Must come before the end of the loop body, where `handler` is destroyed.
        c.attach(nullptr);
        EXPECT_EQ(handler.calls, std::vector<std::string>{c.delivered});
    }
}

TEST_F(CallbackTest, ACallbackWithoutHandlerIsDropped) {
    RecordingHandler handler;
    for (const CallbackCase& c : callbackCases()) {
        SCOPED_TRACE(c.delivered);
        // Attached and cleared again before firing, so the row tests that clearing takes effect,
        // and not merely that a bridge starts without a handler. A bridge that kept the old
        // pointer would add to `handler.calls`.
        c.attach(&handler);
        c.attach(nullptr);
        c.fire();
    }
    EXPECT_TRUE(handler.calls.empty());
}

// A total of 0 must count as complete, 100 percent, whatever was done, and must not divide by
// zero. The other rows are done / total * 100 in float.
TEST_F(CallbackTest, DownloadProgressIsComputedInFloatAndAFullReportWithoutTotal) {
    struct Case {
        int done, total;
        float percent;
    };
    // The first value fixes the order of the arithmetic: 1/3 rounded to float and then multiplied
    // by 100 gives 33.333336, while 100/3 in float gives 33.333332. Integer arithmetic would give
    // 33.
    for (const Case& c : {Case{1, 3, 33.333336f}, Case{0, 0, 100.0f}, Case{7, 0, 100.0f}, Case{3, 3, 100.0f},
                          Case{0, 5, 0.0f}}) {
        SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.total));
        RecordingHandler handler;
        kPatcher(&handler);
        callStatic(kApp + "QxGamePatcher", "onNotiDownloadStatus", "(II)V", c.done, c.total);
        // Exact comparison on purpose; a tolerance would hide a change in the order of the
        // operations.
        EXPECT_EQ(handler.lastPercent, c.percent);
    }
}

// Asks three times: with a handler that has an answer, with one whose answer is empty, and with
// none. The last two look the same to Java, so only the number of recorded calls tells them apart.
TEST_F(CallbackTest, TheUpdateQuestionIsAnsweredByTheHandlerOrWithEmptyText) {
    RecordingHandler handler;
    handler.updateAnswer = "[\"images/ü.png\"]";
    const char* signature = "(Ljava/lang/String;)Ljava/lang/String;";
    const std::string patcher = kApp + "QxGamePatcher";
    kPatcher(&handler);
    EXPECT_EQ(hosttest::callStaticString(patcher, "onCheckToBeUpdatedFile", signature, jtext("{\"k\":\"ß\"}")),
              "[\"images/ü.png\"]");
    EXPECT_EQ(handler.calls, std::vector<std::string>{"onQxPatcherCheckToBeUpdatedFile({\"k\":\"ß\"})"});
    // From here on the handler is still registered but answers with empty text.
    handler.updateAnswerPointer = "";
    handler.updateAnswer.clear();
    EXPECT_EQ(hosttest::callStaticString(patcher, "onCheckToBeUpdatedFile", signature, jtext("{}")), "");
    kPatcher(nullptr);
    EXPECT_EQ(hosttest::callStaticString(patcher, "onCheckToBeUpdatedFile", signature, jtext("{}")), "");
    // Two calls for three questions: the one asked after clearing did not reach the handler.
    EXPECT_EQ(handler.calls.size(), 2u);
}

// Checks both directions of the byte array: the handler sees the five bytes as Java sent them, and
// what is changed in the buffer during the callback is copied back into the Java array.
TEST_F(CallbackTest, AScreenShotArrivesAsItsBytesAndChangesGoBackToJava) {
    JNIEnv* env = hosttest::vmEnv();
    const jbyte bytes[] = {1, 2, 3, 4, 5};
    jbyteArray array = env->NewByteArray(5);
    env->SetByteArrayRegion(array, 0, 5, bytes);
    RecordingHandler handler;
    kMovie(&handler);
    callStatic(kAppkit + "MoviePlayerProxy", "nativeNotifyOnScreenShotReceived", "([B)V", array);
    EXPECT_EQ(handler.calls, std::vector<std::string>{"onScreenShotReceived(5)"});
    EXPECT_EQ(handler.screenshot, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    jbyte first = 0;
    env->GetByteArrayRegion(array, 0, 1, &first);
    // The array was filled with 1 to 5 and this test never writes 0x7F, so the value can only come
    // from the callback.
    EXPECT_EQ(first, 0x7F);
    env->DeleteLocalRef(array);
}

TEST_F(CallbackTest, EveryHostMessageHandlerReceivesEveryMessage) {
    RecordingHandler handlers[2];
    HostClientProxy* proxy = HostClientProxy::sharedInstance();
    proxy->addHandler(&handlers[0]);
    proxy->addHandler(&handlers[1]);
    for (const char* value : {"SUCCESS_ALL", "DENIED"}) {
        callStatic(kAppkit + "HostClientProxy", "nativeSendMessageToClient", "(Ljava/lang/String;Ljava/lang/String;)V",
                   jtext("check_permission"), jtext(value));
    }
    // Added to the proxy directly and not through kHostClient, so TearDown would leave these
    // pointers behind.
    proxy->removeHandler(&handlers[0]);
    proxy->removeHandler(&handlers[1]);
    const std::vector<std::string> both = {"onHostClientProxy_OnMessageFromHost(check_permission, SUCCESS_ALL)",
                                           "onHostClientProxy_OnMessageFromHost(check_permission, DENIED)"};
    EXPECT_EQ(handlers[0].calls, both);
    EXPECT_EQ(handlers[1].calls, both);
}

// Removes another handler from the set while a message goes round, as a
// scene that leaves the stage in response would.
class RemovingHandler : public HostClientProxyHandler {
public:
    HostClientProxyHandler* other = nullptr;
    int received = 0;
    void onHostClientProxy_OnMessageFromHost(const char*, const char*) override {
        ++received;
        // Changes the proxy's set in the middle of its own delivery, so the loop that hands out
        // the message has to cope with entries vanishing under it.
        HostClientProxy::sharedInstance()->removeHandler(other);
    }
};

TEST_F(CallbackTest, AHandlerRemovedDuringADeliveryIsNotCalledAfterwards) {
    // Members lie at ascending addresses, so `first` comes first in the set.
    struct {
        RemovingHandler first;
        RecordingHandler second;
    } handlers;
    handlers.first.other = &handlers.second;
    HostClientProxy* proxy = HostClientProxy::sharedInstance();
    // Added in the reverse of the delivery order, which goes by address. Were `second` served
    // first, it would get the message before its removal and the check on its calls would fail.
    proxy->addHandler(&handlers.second);
    proxy->addHandler(&handlers.first);
    callStatic(kAppkit + "HostClientProxy", "nativeSendMessageToClient", "(Ljava/lang/String;Ljava/lang/String;)V",
               jtext("toast"), jtext("x"));
    proxy->removeHandler(&handlers.first);
    EXPECT_EQ(handlers.first.received, 1);
    EXPECT_TRUE(handlers.second.calls.empty());
    // Proves that the removal made during the delivery lasted: this test itself only takes out
    // `first`.
    EXPECT_TRUE(proxy->handlers().empty());
}

// Both boxes use the caller's id 7, so the id cannot tell them apart. Each show takes the next
// sequence number, Java returns that number with the result, and the bridge turns it back into the
// handler and its own id.
TEST_F(CallbackTest, TwoMessageBoxesWithTheSameIdReachTheirOwnHandlerOnceEach) {
    RecordingHandler a, b;
    QxGameMsgBox* box = QxGameMsgBox::sharedInstance();
    box->show(&a, 7, "Title", "Question?", "Yes", "No", nullptr);
    // Read straight after show, since the next box overwrites it.
    int firstSeq = QxGameMsgBox::g_iCurrentSeqId;
    box->show(&b, 7, "Title", "Again?", "OK", nullptr);
    int secondSeq = QxGameMsgBox::g_iCurrentSeqId;
    EXPECT_EQ(secondSeq, firstSeq + 1);
    EXPECT_EQ(hosttest::recordedCalls(),
              (std::vector<std::string>{"QxGameMsgBox.reset()", "QxGameMsgBox.addBtn(Yes)", "QxGameMsgBox.addBtn(No)",
                                        "QxGameMsgBox.showMsgBox(Title, Question?, " + std::to_string(firstSeq) + ", 7)",
                                        "QxGameMsgBox.reset()", "QxGameMsgBox.addBtn(OK)",
                                        "QxGameMsgBox.showMsgBox(Title, Again?, " + std::to_string(secondSeq) + ", 7)"}));
    const std::string cls = kApp + "QxGameMsgBox";
    // Answered in the opposite order of showing, so a bridge that merely remembered the latest
    // handler would fail.
    callStatic(cls, "onQxGameMsgBoxResult", "(II)V", secondSeq, 0);
    callStatic(cls, "onQxGameMsgBoxResult", "(II)V", firstSeq, 1);
    callStatic(cls, "onQxGameMsgBoxResult", "(II)V", firstSeq, 0);    // already answered
    callStatic(cls, "onQxGameMsgBoxResult", "(II)V", secondSeq + 5, 0);  // never shown
    // The handler receives its own id 7 and the button index, not the sequence number.
    EXPECT_EQ(a.calls, std::vector<std::string>{"onQxGameMsgBoxResult(7, 1)"});
    EXPECT_EQ(b.calls, std::vector<std::string>{"onQxGameMsgBoxResult(7, 0)"});
}

TEST_F(CallbackTest, AnInputBoxReturnsItsTextToTheHandler) {
    RecordingHandler handler;
    QxGameMsgBox::sharedInstance()->showInputBox(&handler, 9, "Name", "Your name?", "OK", "Cancel", nullptr);
    int seq = QxGameMsgBox::g_iCurrentSeqId;
    // Only the last recorded call is compared; it carries the sequence number first and the
    // caller's id second, as for a message box.
    EXPECT_EQ(hosttest::recordedCalls().back(),
              "QxGameMsgBox.showMsgInputBox(Name, Your name?, " + std::to_string(seq) + ", 9)");
    callStatic(kApp + "QxGameMsgBox", "onQxGameMsgInputBoxResult", "(IILjava/lang/String;)V", seq, 0,
               jtext("名前 ✏️"));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"onQxGameMsgInputBoxResult(9, 0, 名前 ✏️)"});
}

TEST_F(CallbackTest, WebLogSendsItsPairsUpToTheFirstNullThenTheEvent) {
    struct Case {
        std::function<void()> log;
        std::vector<std::string> calls;
    };
    QxGameWebLog* web = QxGameWebLog::sharedInstance();
    // The arguments after the event are read as key and value in turns until a null. In the first
    // case the null stands where the value of "size" belongs, so that key is dropped and the pair
    // before it is still sent.
    const std::vector<Case> cases = {
        {[=] { web->log("e", "color", "red", "size", nullptr); },
         {"QxGameWebLog.addLogArgs(color, red)", "QxGameWebLog.sendLog(e)"}},
        {[=] { web->log("review_go", nullptr); }, {"QxGameWebLog.sendLog(review_go)"}},
        {[=] { web->log("shareTryCount", "ShareType", "fb", nullptr); },
         {"QxGameWebLog.addLogArgs(ShareType, fb)", "QxGameWebLog.sendLog(shareTryCount)"}},
        {[=] { web->log("two", "a", "1", "b", "2", nullptr); },
         {"QxGameWebLog.addLogArgs(a, 1)", "QxGameWebLog.addLogArgs(b, 2)", "QxGameWebLog.sendLog(two)"}},
    };
    for (const Case& c : cases) {
        // Each case compares the whole record, so calls left from the one before would break it.
        hosttest::resetRecorder();
        c.log();
        EXPECT_EQ(hosttest::recordedCalls(), c.calls);
    }
}

}  // namespace
