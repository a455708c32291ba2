// Remote push registration and the badge number of the host.
#pragma once

class QxGamePush {
public:
    static QxGamePush* sharedInstance();
    virtual ~QxGamePush() = default;

    void setBadgeNumber(int number);
    void clearBadgeNumber();
    // Nothing to do on this platform; the main menu still calls it.
    void registerServiceAtFirstTime() {}
    void registerService();
    void unregisterService();

private:
    QxGamePush() = default;
};

void QxGPushSetBadgeCnt(int number);
void QxGPushRegisterPush();
void QxGPushUnregisterPush();
