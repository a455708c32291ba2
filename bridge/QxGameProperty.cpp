// QxGameProperty: forwarding methods and the calls to the Java class.
#include "bridge/QxGameProperty.h"

#include "bridge/BridgeClass.h"

BRIDGE_CLASS(QxGameProperty, bridge::kJavaPackage)

void QxGameProperty::setBool(const char* key, bool value) { QxGPSetBool(key, value); }
// Only a pointer is passed on, without a length, so a value with a NUL inside is cut there.
void QxGameProperty::setString(const char* key, const std::string& value) { QxGPSetString(key, value.c_str()); }
void QxGameProperty::setInt(const char* key, int value) { QxGPSetInt(key, value); }
void QxGameProperty::setDouble(const char* key, double value) { QxGPSetDouble(key, value); }
bool QxGameProperty::getBool(const char* key, bool defaultValue) { return QxGPGetBool(key, defaultValue); }
std::string QxGameProperty::getString(const char* key, const std::string& defaultValue) {
    return QxGPGetString(key, defaultValue.c_str());
}
int QxGameProperty::getInt(const char* key, int defaultValue) { return QxGPGetInt(key, defaultValue); }
double QxGameProperty::getDouble(const char* key, double defaultValue) { return QxGPGetDouble(key, defaultValue); }

void QxGPSetBool(const char* key, bool value) {
    bridge::callStaticVoid(javaClass(), "setBool", "(Ljava/lang/String;Z)V", key, value);
}
void QxGPSetString(const char* key, const char* value) {
    bridge::callStaticVoid(javaClass(), "setString", "(Ljava/lang/String;Ljava/lang/String;)V", key, value);
}
void QxGPSetInt(const char* key, int value) {
    bridge::callStaticVoid(javaClass(), "setInt", "(Ljava/lang/String;I)V", key, value);
}
void QxGPSetDouble(const char* key, double value) {
    bridge::callStaticVoid(javaClass(), "setDouble", "(Ljava/lang/String;D)V", key, value);
}
bool QxGPGetBool(const char* key, bool defaultValue) {
    // The two values have different jobs: defaultValue travels to Java, while false is used here
    // if the call fails. So getBool(key, true) still returns false after a failed call.
    return bridge::callStatic(javaClass(), "getBool", "(Ljava/lang/String;Z)Z", false, key, defaultValue);
}
std::string QxGPGetString(const char* key, const char* defaultValue) {
    return bridge::callStatic(javaClass(), "getString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                              std::string(), key, defaultValue);
}
int QxGPGetInt(const char* key, int defaultValue) {
    // A counter read with a default of 0 can still come back as -1, so callers should test for it
    // before adding to the result.
    return bridge::callStatic(javaClass(), "getInt", "(Ljava/lang/String;I)I", -1, key, defaultValue);
}
double QxGPGetDouble(const char* key, double defaultValue) {
    return bridge::callStatic(javaClass(), "getDouble", "(Ljava/lang/String;D)D", -1.0, key, defaultValue);
}
