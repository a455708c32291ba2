// QxGamePush: forwarding methods and the calls to the Java class.
#include "bridge/QxGamePush.h"

#include "bridge/JavaPackage.h"
#include "bridge/JniCall.h"

namespace {
const bridge::JavaClass& javaClass() {
    static const bridge::JavaClass cls{"QxGamePush", bridge::appClassPath("QxGamePush")};
    return cls;
}
}  // namespace

QxGamePush* QxGamePush::sharedInstance() {
    static QxGamePush* instance = new QxGamePush();
    return instance;
}

void QxGamePush::setBadgeNumber(int number) { QxGPushSetBadgeCnt(number); }
void QxGamePush::clearBadgeNumber() { QxGPushSetBadgeCnt(0); }
void QxGamePush::registerService() { QxGPushRegisterPush(); }
void QxGamePush::unregisterService() { QxGPushUnregisterPush(); }

void QxGPushSetBadgeCnt(int number) { bridge::callStaticVoid(javaClass(), "setBadgeCnt", "(I)V", number); }
void QxGPushRegisterPush() { bridge::callStaticVoid(javaClass(), "registerPush", "()V"); }
void QxGPushUnregisterPush() { bridge::callStaticVoid(javaClass(), "unregisterPush", "()V"); }
