// Short keyed messages between the app and the host ("toast",
// "check_permission", "initstats", "about_parent", "hidead"). Every
// registered handler receives every message from the host. The same host
// class answers the engine's permission requests.
#pragma once

#include <set>

namespace engine {
class PermissionBackend;
}

class HostClientProxyHandler {
public:
    virtual ~HostClientProxyHandler() = default;
    virtual void onHostClientProxy_OnMessageFromHost(const char* key, const char* value) = 0;
};

class HostClientProxy {
public:
    static HostClientProxy* sharedInstance();
    virtual ~HostClientProxy() = default;

    void sendMessageToHost(const char* key, const char* value);

    void addHandler(HostClientProxyHandler* handler) { handlers_.insert(handler); }
    void removeHandler(HostClientProxyHandler* handler) { handlers_.erase(handler); }
    // In ascending address order.
    const std::set<HostClientProxyHandler*>& handlers() const { return handlers_; }

    // The engine's permission back end that asks the Java host
    // ("requestPermission"); the host answers through
    // "nativeOnRequestPermissionResult". A host that cannot be asked (no
    // such class or method, or it throws) counts as a refusal.
    static engine::PermissionBackend* permissionBackend();

private:
    HostClientProxy() = default;
    std::set<HostClientProxyHandler*> handlers_;
};
