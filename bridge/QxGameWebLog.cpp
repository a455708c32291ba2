// QxGameWebLog: the pairs first, then the event.
#include "bridge/QxGameWebLog.h"

#include "bridge/BridgeClass.h"

BRIDGE_CLASS(QxGameWebLog, bridge::kJavaPackage)

void QxGameWebLog::log(const char* event, ...) {
    va_list pairs;
    va_start(pairs, event);
    // logV reads from the list, which leaves its position unusable here; after this only va_end
    // may follow.
    logV(event, pairs);
    va_end(pairs);
}

void QxGameWebLog::logV(const char* event, va_list pairs) {
    for (;;) {
        const char* key = va_arg(pairs, const char*);
        // The key is tested before its value is read, so the closing null is the last argument
        // touched. ("k", "v", nullptr) adds one pair.
        if (!key) break;
        const char* value = va_arg(pairs, const char*);
        if (!value) break;
        QxGWLAddLogArgs(key, value);
    }
    // Runs after the pairs because it carries only the event name, and it runs even when there
    // were none.
    QxGWLSendLog(event);
}

void QxGWLAddLogArgs(const char* key, const char* value) {
    bridge::callStaticVoid(javaClass(), "addLogArgs", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}
void QxGWLSendLog(const char* event) {
    bridge::callStaticVoid(javaClass(), "sendLog", "(Ljava/lang/String;)V", event);
}
