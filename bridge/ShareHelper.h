// Hands a finished picture to a social network through the host. Targets:
// 0 "fb", 1 "tw", 2 "ig", 3 "ks", 4 "gp", 5 "sw".
#pragma once

#include <string>

class ShareHelperHandler {
public:
    virtual ~ShareHelperHandler() = default;
    virtual void onShareImageResult(int result) = 0;
};

class ShareHelper {
public:
    static ShareHelper* sharedInstance();
    virtual ~ShareHelper() = default;

    // Keeps `handler` for the result (it stays set afterwards), then asks
    // the host to share.
    virtual void shareImage(int target, std::string imagePath, std::string message, ShareHelperHandler* handler);
    // True when the target's app can receive a share.
    virtual bool checkShareTarget(int target);

    ShareHelperHandler* handler() const { return handler_; }
    // A handler that goes away: a result that comes later reaches nobody.
    void clearHandler(ShareHelperHandler* handler) {
        if (handler_ == handler) handler_ = nullptr;
    }

private:
    ShareHelper() = default;
    ShareHelperHandler* handler_ = nullptr;
};
