// HostClientProxy: the calls to the Java class, the message callback and
// the permission back end with its answer callback.
#include "bridge/HostClientProxy.h"

#include "bridge/BridgeClass.h"
#include "engine/platform/PermissionService.h"

BRIDGE_CLASS(HostClientProxy, bridge::kAppkitPackage)

namespace {

class HostPermissionBackend : public engine::PermissionBackend {
public:
    void requestPermission(int id, const engine::PermissionRequest& r) override {
        const bool asked = bridge::callStatic(
            javaClass(), "requestPermission", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", false,
            id, r.kind, r.permission, r.title, r.message);
        // Nothing may count as granted that no host granted.
        if (!asked) engine::PermissionService::getInstance()->answer(id, false, false);
    }
};

}  // namespace

engine::PermissionBackend* HostClientProxy::permissionBackend() {
    static HostPermissionBackend backend;
    return &backend;
}

void HostClientProxy::sendMessageToHost(const char* key, const char* value) {
    bridge::callStaticVoid(javaClass(), "onMessageFromClient", "(Ljava/lang/String;Ljava/lang/String;)V", key,
                           value);
}

// GL thread. A handler that leaves the set while the message goes round
// (its scene left the stage) is not called after it left.
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(HostClientProxy, nativeSendMessageToClient)(JNIEnv* env, jclass,
                                                                                            jstring key,
                                                                                            jstring value) {
    HostClientProxy* proxy = HostClientProxy::sharedInstance();
    if (proxy->handlers().empty()) return;
    bridge::CallbackText keyText(env, key);
    bridge::CallbackText valueText(env, value);
    const std::set<HostClientProxyHandler*> snapshot = proxy->handlers();
    for (HostClientProxyHandler* handler : snapshot) {
        if (!proxy->handlers().count(handler)) continue;
        handler->onHostClientProxy_OnMessageFromHost(keyText.c_str(), valueText.c_str());
    }
}

// GL thread (any thread would do: the answer waits for the next frame).
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(HostClientProxy, nativeOnRequestPermissionResult)(
    JNIEnv*, jclass, jint id, jboolean granted, jboolean permanently) {
    engine::PermissionService::getInstance()->answer(id, granted != JNI_FALSE, permanently != JNI_FALSE);
}
