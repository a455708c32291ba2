// External: review and social-network links through the SDK bridges.
#include "bridge/External.h"

#include "bridge/QxGameAppLaunch.h"
#include "bridge/QxGameProperty.h"
#include "bridge/QxGameWebLog.h"

// Builds the outward links from a value source, or from built-in defaults when none is set, and
// hands them to the launch bridge. The review path also stores a flag and logs an event, while the
// page link first tests whether its app is installed.
External* External::it() {
    static External* instance = new External();
    return instance;
}

std::string External::environment(const char* key, const char* defaultValue) {
    // The default may not be null, since both branches make a std::string from it.
    return source_ ? source_->environmentValue(key, defaultValue) : std::string(defaultValue);
}

std::string External::config(const char* key, const char* defaultValue) {
    return source_ ? source_->configValue(key, defaultValue) : std::string(defaultValue);
}

void External::jumpToReview() {
    // First, so the review prompt stops even when the store cannot open.
    QxGameProperty::sharedInstance()->setBool("reviewed", true);
    // Without a value source the market is kDefaultStore and the app id is empty.
    QxGameAppLaunch::AppLaunchInfo info;
    info.market = environment("publishstore", kDefaultStore);
    info.appId = environment("marketid", "");
    QxGameAppLaunch::sharedInstance()->installApp(info);
    QxGameWebLog::sharedInstance()->log("review_go", nullptr);
}

void External::jumpToFacebook() {
    QxGameAppLaunch* launch = QxGameAppLaunch::sharedInstance();
    QxGameAppLaunch::AppLaunchInfo info;
    info.urlScheme = config("facebook_link_url_1", kDefaultFacebookAppLink);
    // The app link is what gets tested, so info must hold it before this call. If nothing is
    // installed for it, the web link replaces it and runApp opens that instead.
    if (!launch->isInstalled(info)) info.urlScheme = config("facebook_link_url_2", kDefaultFacebookWebLink);
    launch->runApp(info);
}
