// HostClientProxy: the call to the Java class and the message callback.
#include "bridge/HostClientProxy.h"

#include "bridge/BridgeClass.h"

BRIDGE_CLASS(HostClientProxy, bridge::kAppkitPackage)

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
