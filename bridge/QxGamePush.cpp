// QxGamePush: forwarding methods and the calls to the Java class.
#include "bridge/QxGamePush.h"

#include "bridge/BridgeClass.h"

BRIDGE_CLASS(QxGamePush, bridge::kJavaPackage)

void QxGamePush::setBadgeNumber(int number) { QxGPushSetBadgeCnt(number); }
// Clearing has no Java method of its own; it is a badge count of 0 sent through the same call.
void QxGamePush::clearBadgeNumber() { QxGPushSetBadgeCnt(0); }
void QxGamePush::registerService() { QxGPushRegisterPush(); }
void QxGamePush::unregisterService() { QxGPushUnregisterPush(); }

// The number is passed on as it is, with no range check, so negative counts reach Java too.
void QxGPushSetBadgeCnt(int number) { bridge::callStaticVoid(javaClass(), "setBadgeCnt", "(I)V", number); }
void QxGPushRegisterPush() { bridge::callStaticVoid(javaClass(), "registerPush", "()V"); }
void QxGPushUnregisterPush() { bridge::callStaticVoid(javaClass(), "unregisterPush", "()V"); }
