// CameraProxy: the calls to the Java class and its callbacks.
#include "bridge/CameraProxy.h"

#include "bridge/BridgeClass.h"

// Forwards camera and photo album requests to static methods of the Java class, and passes that
// class's callbacks to the one handler registered on the shared instance. Requests return nothing
// to the caller; results come back later through the exported native functions. Each of these
// looks the handler up when it is called, and without one the callback is dropped.
BRIDGE_CLASS(CameraProxy, bridge::kAppkitPackage)

void CameraProxy::initCamera(CameraProxyInitParam p) {
    // The signature must match the arguments in number, order and type: four floats, then a
    // boolean.
    bridge::callStaticVoid(javaClass(), "initCamera", "(FFFFZ)V", p.x, p.y, p.width, p.height, p.flag);
}
void CameraProxy::startCamera() { bridge::callStaticVoid(javaClass(), "startCamera", "()V"); }
void CameraProxy::endCamera() { bridge::callStaticVoid(javaClass(), "endCamera", "()V"); }
void CameraProxy::switchFace() { bridge::callStaticVoid(javaClass(), "switchFace", "()V"); }
void CameraProxy::capture(const char* name) {
    bridge::callStaticVoid(javaClass(), "capture", "(Ljava/lang/String;)V", name ? name : "");
}
void CameraProxy::registerToPhotoAlbum(const char* path, const char* album) {
    bridge::callStaticVoid(javaClass(), "registerToPhotoAlbum", "(Ljava/lang/String;Ljava/lang/String;)V", path,
                           album);
}

// Callbacks of the Java class, on the GL thread.
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(CameraProxy, nativeNotifyOnCameraProxyState)(JNIEnv*, jclass,
                                                                                             jint state) {
    // The state number is handed on as it came; its meaning is left to the handler.
    if (CameraProxyHandler* handler = CameraProxy::sharedInstance()->handler()) handler->onCameraProxyState(state);
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(CameraProxy, nativeNotifyOnCameraProxyCaptureComplete)(
    JNIEnv* env, jclass, jstring first, jboolean success, jstring imagePath) {
    CameraProxyHandler* handler = CameraProxy::sharedInstance()->handler();
    if (!handler) return;
    // Both texts are locals, so the pointers given to the handler hold only during the call, and a
    // handler that needs them later must copy them.
    bridge::CallbackText firstText(env, first);
    bridge::CallbackText pathText(env, imagePath);
    // Comparing with JNI_FALSE turns any non-zero jboolean into true.
    handler->onCameraProxyCaptureComplete(firstText.c_str(), success != JNI_FALSE, pathText.c_str());
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(CameraProxy, nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete)(
    JNIEnv* env, jclass, jstring path, jint result) {
    CameraProxyHandler* handler = CameraProxy::sharedInstance()->handler();
    if (!handler) return;
    bridge::CallbackText pathText(env, path);
    handler->onCameraProxyRegisterPhotoAlbumComplete(pathText.c_str(), result);
}
