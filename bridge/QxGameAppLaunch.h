// Finding, starting and installing other apps through the host.
#pragma once

#include <string>

class QxGameAppLaunch {
public:
    struct AppLaunchInfo {
        std::string market;  // store name such as "googlemarket"
        std::string packageName;
        std::string urlScheme;
        std::string appId;  // the app's id in the store
        std::string extra1;
        std::string extra2;
    };

    static QxGameAppLaunch* sharedInstance();
    virtual ~QxGameAppLaunch() = default;

    // True when an installed app answers the URL scheme or has the package.
    bool isInstalled(AppLaunchInfo& info);
    bool runApp(AppLaunchInfo& info);
    // Opens the app's page in the named store.
    bool installApp(AppLaunchInfo& info);
    std::string getProperPkgName(AppLaunchInfo& info);

private:
    QxGameAppLaunch() = default;
};

bool QxGALIsInstalled(const char* packageName, const char* urlScheme);
bool QxGALRunApp(const char* packageName, const char* urlScheme);
bool QxGALInstallApp(const char* market, const char* appId, const char* extra1, const char* extra2);
std::string QxGALGetProperPkgName(const char* packageName, const char* urlScheme);
