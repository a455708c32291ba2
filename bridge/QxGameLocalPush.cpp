// QxGameLocalPush: forwarding methods and the calls to the Java class.
#include "bridge/QxGameLocalPush.h"

#include "bridge/BridgeClass.h"

// Passes requests to add or remove local notifications on to the host's Java class, the item being
// unpacked into plain arguments on the way. Nothing is remembered here and no result comes back,
// so a failed request is only logged.
BRIDGE_CLASS(QxGameLocalPush, bridge::kJavaPackage)

void QxGameLocalPush::addLocalPush(QxGameLocalPushItem& item) {
    QxGLPAddLocalPush(item.identifier.c_str(), item.fireTime.c_str(), item.message.c_str(), item.number,
                      item.lastText.c_str());
}
void QxGameLocalPush::removeLocalPush(const char* identifier) { QxGLPRemoveLocalPush(identifier); }
void QxGameLocalPush::removeAllLocalPushes() { QxGLPRemoveAllLocalPushes(); }

void QxGLPAddLocalPush(const char* identifier, const char* fireTime, const char* message, int number,
                       const char* lastText) {
    bridge::callStaticVoid(javaClass(), "addLocalPush",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;)V",
                           identifier, fireTime, message, number, lastText);
}
void QxGLPRemoveLocalPush(const char* identifier) {
    bridge::callStaticVoid(javaClass(), "removeLocalPush", "(Ljava/lang/String;)V", identifier);
}
void QxGLPRemoveAllLocalPushes() { bridge::callStaticVoid(javaClass(), "removeAllLocalPushes", "()V"); }
