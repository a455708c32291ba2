// QxGamePatcher: forwarding methods, the calls to the Java class and its
// callbacks.
#include "bridge/QxGamePatcher.h"

#include "bridge/BridgeClass.h"

// Each member function hands its arguments unchanged to a free QxGPT function, which names a
// static Java method together with its JNI signature. The names and signatures are plain text that
// the compiler cannot check against the Java class, so a change on either side has to be made on
// both. The callbacks at the end run the other way, from Java to the handler held by
// sharedInstance().
BRIDGE_CLASS(QxGamePatcher, bridge::kJavaPackage)

namespace {
// Shared by the three calls that take one string and return one: getPatchFilePath,
// getTextDataFromUrl and calcMD5.
constexpr char kTextToText[] = "(Ljava/lang/String;)Ljava/lang/String;";
}  // namespace

void QxGamePatcher::initPatcher(const char* cmsId, const char* marketId) { QxGPTInitPatcher(cmsId, marketId); }
std::string QxGamePatcher::getListConfig() { return QxGPTGetListConfig(); }
std::string QxGamePatcher::getPatchFilePath(const char* url) { return QxGPTGetPatchFilePath(url); }
void QxGamePatcher::showEvents() { QxGPTShowEvents(); }
bool QxGamePatcher::isPatchFileExist(const char* url) { return QxGPTIsPatchFileExist(url); }
std::string QxGamePatcher::getTextDataFromUrl(const char* url) { return QxGPTGetTextDataFromUrl(url); }
std::string QxGamePatcher::calcMD5(const char* path) { return QxGPTCalcMD5(path); }
void QxGamePatcher::setStartWithoutVersionInfo(bool value) { QxGPTSetStartWithoutVersionInfo(value); }

float QxGamePatcher::downloadPercent(int done, int total) {
    // Without this test a float division by zero would hand the handler NaN for 0 / 0, or infinity
    // for 5 / 0.
    if (total == 0) return 100.0f;
    // Rounded to float before the multiplication, as the host's SDK does.
    float quotient = static_cast<float>(done) / static_cast<float>(total);
    // 1 of 4 gives 0.25 and then 25. The result is not held to 0..100: 3 of 2 gives 150, and 50
    // with a total of -1 gives -5000.
    return quotient * 100.0f;
}

void QxGPTInitPatcher(const char* cmsId, const char* marketId) {
    bridge::callStaticVoid(javaClass(), "initPatcher", "(Ljava/lang/String;Ljava/lang/String;)V", cmsId, marketId);
}
std::string QxGPTGetListConfig() {
    // The last argument is the value returned when the call itself fails, and its type matches the
    // return type in the signature. An empty text can therefore mean a failed call as well as an
    // empty answer.
    return bridge::callStatic(javaClass(), "getListConfig", "()Ljava/lang/String;", std::string());
}
std::string QxGPTGetPatchFilePath(const char* url) {
    return bridge::callStatic(javaClass(), "getPatchFilePath", kTextToText, std::string(), url);
}
void QxGPTShowEvents() { bridge::callStaticVoid(javaClass(), "showEvents", "()V"); }
bool QxGPTIsPatchFileExist(const char* url) {
    // False stands both for a missing file and for a failed call; the caller cannot tell them
    // apart.
    return bridge::callStatic(javaClass(), "isPatchFileExist", "(Ljava/lang/String;)Z", false, url);
}
std::string QxGPTGetTextDataFromUrl(const char* url) {
    return bridge::callStatic(javaClass(), "getTextDataFromUrl", kTextToText, std::string(), url);
}
std::string QxGPTCalcMD5(const char* path) {
    return bridge::callStatic(javaClass(), "calcMD5", kTextToText, std::string(), path);
}
void QxGPTSetStartWithoutVersionInfo(bool value) {
    bridge::callStaticVoid(javaClass(), "setStartWithoutVersionInfo", "(Z)V", value);
}

// Callbacks of the Java class, on the GL thread. Without a handler each
// does nothing and reads no argument.
BRIDGE_JNI_EXPORT jstring JNICALL BRIDGE_JNI_APP(QxGamePatcher, onCheckToBeUpdatedFile)(JNIEnv* env, jclass,
                                                                                        jstring configJson) {
    // The handler is looked up again for each callback, so a change made with setHandlerImpl
    // counts from the next one. The pointer is not owned: whoever destroys the handler must first
    // set another or null.
    QxGamePatcherHandler* handler = QxGamePatcher::sharedInstance()->handler();
    if (!handler) return bridge::newJavaString(env, "");
    // This local lives until the function has returned, so a handler may answer with a pointer
    // into the text it was given.
    bridge::CallbackText text(env, configJson);
    const char* answer = handler->onQxPatcherCheckToBeUpdatedFile(text.c_str());
    // A null answer is turned into the same empty string that Java gets when there is no handler.
    return bridge::newJavaString(env, answer ? answer : "");
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(QxGamePatcher, onEventPopupClosed)(JNIEnv*, jclass, jboolean closed) {
    if (QxGamePatcherHandler* handler = QxGamePatcher::sharedInstance()->handler()) {
        // jboolean is an 8-bit number; the comparison makes a proper bool of it, with nonzero
        // values as true.
        handler->onQxPatcherEventPopupClosed(closed != JNI_FALSE);
    }
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(QxGamePatcher, onPatchComplete)(JNIEnv*, jclass) {
    if (QxGamePatcherHandler* handler = QxGamePatcher::sharedInstance()->handler()) {
        handler->onQxPatcherPatchComplete();
    }
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(QxGamePatcher, onNotiDownloadStatus)(JNIEnv*, jclass, jint done,
                                                                                   jint total) {
    if (QxGamePatcherHandler* handler = QxGamePatcher::sharedInstance()->handler()) {
        handler->onQxPatcherDownloadStatus(QxGamePatcher::downloadPercent(done, total));
    }
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(QxGamePatcher, onFirstTimeAppInstall)(JNIEnv*, jclass) {
    if (QxGamePatcherHandler* handler = QxGamePatcher::sharedInstance()->handler()) {
        handler->onQxPatcherFirstTimeAppInstall();
    }
}
