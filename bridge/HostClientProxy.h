// Short keyed messages between the app and the host ("toast",
// "check_permission", "initstats", "about_parent", "hidead"). Every
// registered handler receives every message from the host.
#pragma once

#include <set>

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

private:
    HostClientProxy() = default;
    std::set<HostClientProxyHandler*> handlers_;
};
