// What a popup's owner answers: the settings and loading popups ask to be
// closed, the kids lock reports its outcome, and the settings popup asks the
// owner to open a kids lock over it. The popup never removes itself; the
// owner does, here.
#pragma once

#include <string>

class PopupsDelegate {
public:
    virtual ~PopupsDelegate() = default;
    virtual void closePopup(int kind) = 0;
    virtual void closeKidsLock() = 0;
    // success and cancelled are never both true; purpose is what the owner
    // set on the lock, handed back so the owner knows what to let through.
    virtual void kidsLockResult(bool success, bool cancelled, std::string purpose) = 0;
    virtual void showKidsLock(std::string purpose) = 0;
    virtual bool isKidsLockOpen() = 0;
};
