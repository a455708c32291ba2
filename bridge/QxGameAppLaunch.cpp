// QxGameAppLaunch: forwarding methods and the calls to the Java class.
#include "bridge/QxGameAppLaunch.h"

#include "bridge/BridgeClass.h"

// Asks the host about other apps in two layers: the methods pick the fields a question needs from
// AppLaunchInfo, and the free functions make the Java call. A failed call gives false or an empty
// text, which the caller cannot tell from a real answer of that kind.
BRIDGE_CLASS(QxGameAppLaunch, bridge::kJavaPackage)

namespace {
// Shared by isInstalled and runApp; both must keep two String parameters and a boolean result on
// the Java side.
constexpr char kTwoTextsToBool[] = "(Ljava/lang/String;Ljava/lang/String;)Z";
}  // namespace

bool QxGameAppLaunch::isInstalled(AppLaunchInfo& info) {
    return QxGALIsInstalled(info.packageName.c_str(), info.urlScheme.c_str());
}
bool QxGameAppLaunch::runApp(AppLaunchInfo& info) {
    return QxGALRunApp(info.packageName.c_str(), info.urlScheme.c_str());
}
bool QxGameAppLaunch::installApp(AppLaunchInfo& info) {
    // The store name and id choose the app here; packageName and urlScheme are not sent.
    return QxGALInstallApp(info.market.c_str(), info.appId.c_str(), info.extra1.c_str(), info.extra2.c_str());
}
std::string QxGameAppLaunch::getProperPkgName(AppLaunchInfo& info) {
    return QxGALGetProperPkgName(info.packageName.c_str(), info.urlScheme.c_str());
}

bool QxGALIsInstalled(const char* packageName, const char* urlScheme) {
    return bridge::callStatic(javaClass(), "isInstalled", kTwoTextsToBool, false, packageName, urlScheme);
}
bool QxGALRunApp(const char* packageName, const char* urlScheme) {
    return bridge::callStatic(javaClass(), "runApp", kTwoTextsToBool, false, packageName, urlScheme);
}
bool QxGALInstallApp(const char* market, const char* appId, const char* extra1, const char* extra2) {
    return bridge::callStatic(javaClass(), "installApp",
                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z", false,
                              market, appId, extra1, extra2);
}
std::string QxGALGetProperPkgName(const char* packageName, const char* urlScheme) {
    // The neutral value also picks the call form: std::string selects the object call, while a
    // bare literal would deduce const char*, which has no StaticCall form.
    return bridge::callStatic(javaClass(), "getProperPkgName",
                              "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", std::string(),
                              packageName, urlScheme);
}
