// ShareHelper: the calls to the Java class and its result callback.
#include "bridge/ShareHelper.h"

#include "bridge/BridgeClass.h"

BRIDGE_CLASS(ShareHelper, bridge::kAppkitPackage)

void ShareHelper::shareImage(int target, std::string imagePath, std::string message, ShareHelperHandler* handler) {
    // Stored before the Java call so that an early result already finds it. A second share
    // replaces the first one's handler, and a null handler means the result is dropped.
    handler_ = handler;
    bridge::callStaticVoid(javaClass(), "shareImage", "(ILjava/lang/String;Ljava/lang/String;)V", target, imagePath,
                           message);
}

bool ShareHelper::checkShareTarget(int target) {
    // False also when the call fails, so an unreachable target and a failed check look alike.
    return bridge::callStatic(javaClass(), "checkShareTarget", "(I)Z", false, target);
}

// GL thread.
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(ShareHelper, nativeOnShareImageResult)(JNIEnv*, jclass,
                                                                                       jint result) {
    // The result code is passed on as Java sent it, with no check of its value.
    if (ShareHelperHandler* handler = ShareHelper::sharedInstance()->handler()) handler->onShareImageResult(result);
}
