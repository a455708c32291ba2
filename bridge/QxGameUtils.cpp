// QxGameUtils: forwarding methods and the calls to the Java class.
#include "bridge/QxGameUtils.h"

#include "bridge/BridgeClass.h"

// The methods keep no state: each passes its arguments to the QxGU function of the same name,
// converting std::string to a C string on the way. Each call that returns something also carries a
// fallback for a failed call: an empty string, 0 or false.
BRIDGE_CLASS(QxGameUtils, bridge::kJavaPackage)

namespace {
// The signature shared by the five getters that take nothing and return text: app version, device,
// OS version, device id and country code.
constexpr char kNoArgString[] = "()Ljava/lang/String;";
}  // namespace

double QxGameUtils::timeFrom1970() { return QxGUTimeFrom1970(); }
std::string QxGameUtils::getAppVersion() { return QxGUGetAppVersion(); }
std::string QxGameUtils::getLocalTimeWithDelta(int seconds) { return QxGUGetLocalTimeWithDelta(seconds); }
std::string QxGameUtils::getTimeWithDelta(const std::string& time, int seconds) {
    // The pointer from c_str() belongs to the caller's string and is used only during this call.
    return QxGUGetTimeWithDelta(time.c_str(), seconds);
}
int QxGameUtils::getElapsedTimeInSec(const std::string& from, const std::string& to) {
    return QxGUGetElapsedTimeInSec(from.c_str(), to.c_str());
}
std::string QxGameUtils::convertTimeFrom1970Time(double seconds) { return QxGUConvertTimeFrom1970Time(seconds); }
int QxGameUtils::getTimeZoneOffsetInSec() { return QxGUGetTimeZoneOffsetInSec(); }
int QxGameUtils::getNetworkState() { return QxGUGetNetworkState(); }
void QxGameUtils::terminateApp() { QxGUTerminateApp(); }
bool QxGameUtils::sendCSEmail(const char* to, const char* subject, const char* body, bool attachLog) {
    return QxGUSendCSEmail(to, subject, body, attachLog);
}
std::string QxGameUtils::getDevice() { return QxGUGetDevice(); }
std::string QxGameUtils::getOSVersion() { return QxGUGetOSVersion(); }
std::string QxGameUtils::getUniqueDeviceId() { return QxGUGetUniqueDeviceId(); }
std::string QxGameUtils::getCountryCode() { return QxGUGetCountryCode(); }
void QxGameUtils::openWebPage(const char* url) { QxGUOpenWebPage(url); }
bool QxGameUtils::getIsTVMode() { return QxGUGetIsTVMode(); }

// A failed call reads as the very start of 1970. Subtracting an earlier saved time from that gives
// a large negative number, so callers that measure intervals should check for 0.
double QxGUTimeFrom1970() { return bridge::callStatic(javaClass(), "timeFrom1970", "()D", 0.0); }
std::string QxGUGetAppVersion() {
    return bridge::callStatic(javaClass(), "getAppVersion", kNoArgString, std::string());
}
std::string QxGUGetLocalTimeWithDelta(int seconds) {
    return bridge::callStatic(javaClass(), "getLocalTimeWithDelta", "(I)Ljava/lang/String;", std::string(),
                              seconds);
}
std::string QxGUGetTimeWithDelta(const char* time, int seconds) {
    return bridge::callStatic(javaClass(), "getTimeWithDelta", "(Ljava/lang/String;I)Ljava/lang/String;",
                              std::string(), time, seconds);
}
int QxGUGetElapsedTimeInSec(const char* from, const char* to) {
    // 0 is also the answer for two equal times, so it does not prove that the texts could be
    // compared.
    return bridge::callStatic(javaClass(), "getElapsedTimeInSec", "(Ljava/lang/String;Ljava/lang/String;)I", 0,
                              from, to);
}
std::string QxGUConvertTimeFrom1970Time(double seconds) {
    // The seconds go over as a double, so a value from QxGUTimeFrom1970 can be passed straight in
    // without losing its fraction.
    return bridge::callStatic(javaClass(), "convertTimeFrom1970Time", "(D)Ljava/lang/String;", std::string(),
                              seconds);
}
// A failed call looks the same as a zone with no offset from UTC.
int QxGUGetTimeZoneOffsetInSec() { return bridge::callStatic(javaClass(), "getTimeZoneOffsetInSec", "()I", 0); }
// A failed call reads as state 0, the same as a 0 reported by Java.
int QxGUGetNetworkState() { return bridge::callStatic(javaClass(), "getNetworkState", "()I", 0); }
void QxGUTerminateApp() { bridge::callStaticVoid(javaClass(), "terminateApp", "()V"); }
bool QxGUSendCSEmail(const char* to, const char* subject, const char* body, bool attachLog) {
    // Three of the four parameters are strings, so a swapped order would still compile and still
    // match the signature. Keep them as recipient, subject, body.
    return bridge::callStatic(javaClass(), "sendCSEmail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)Z",
                              false, to, subject, body, attachLog);
}
std::string QxGUGetDevice() { return bridge::callStatic(javaClass(), "getDevice", kNoArgString, std::string()); }
std::string QxGUGetOSVersion() {
    return bridge::callStatic(javaClass(), "getOSVersion", kNoArgString, std::string());
}
std::string QxGUGetUniqueDeviceId() {
    // May be empty after a failed call, so code that uses it as a key has to check first.
    return bridge::callStatic(javaClass(), "getUniqueDeviceId", kNoArgString, std::string());
}
std::string QxGUGetCountryCode() {
    return bridge::callStatic(javaClass(), "getCountryCode", kNoArgString, std::string());
}
void QxGUOpenWebPage(const char* url) {
    bridge::callStaticVoid(javaClass(), "openWebPage", "(Ljava/lang/String;)V", url);
}
// After a failed call the device counts as not being in TV mode.
bool QxGUGetIsTVMode() { return bridge::callStatic(javaClass(), "getIsTVMode", "()Z", false); }
