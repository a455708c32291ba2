/*
 * Picks the language code the app runs in and keeps a few per-user flags. A code set explicitly is
 * held in a static and wins; otherwise the platform's language number is looked up in a table, and
 * some results are replaced by "en". The locale saved through QxGameProperty is a separate record
 * which that lookup does not read. The animation flags go to UserDefault, while the list offset
 * stays in memory.
 */
#include "UserDataManager.h"

#include "LocalUtil.h"
#include "LumoUtil.h"
#include "bridge/QxGameProperty.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/UserDefault.h"
#include "common/strutil.h"

namespace {

const char kShareAnimationKey[] = "OPENSHAREANIMATIONINFO";
const char kCameraAnimationKey[] = "OPENCAMERAANIMATIONINFO";
const char kSelectedLocaleKey[] = "selectedlocale";

}  // namespace

std::string UserDataManager::g_strSpecificLanguageCode;

UserDataManager* UserDataManager::it() {
    static UserDataManager* instance = new UserDataManager();
    return instance;
}

std::string UserDataManager::getDeviceLocale() {
    std::vector<std::string> locales = LumoUtil::getPreferredLanguageAndRegions();
    if (locales.empty()) return "en";
    const std::string& first = locales.front();
    // Has to come before the split, which would turn "zh-TW" into "zh"; "zh-CN" passes on and does
    // give "zh".
    if (strutil::startsWith(first, "zh-TW")) return "en";
    // A tag without a language part ("-XX", "") has nothing to offer.
    if (first.empty() || first[0] == '-') return "en";
    std::vector<std::string> pieces = strutil::split(first, "-");
    return pieces.empty() ? "en" : pieces.front();
}

void UserDataManager::setCurrentLanguageCode(const std::string& code) { g_strSpecificLanguageCode = code; }

std::string UserDataManager::getCurrentLanguageCode() {
    if (!g_strSpecificLanguageCode.empty()) return g_strSpecificLanguageCode;
    // Indexed by the number DeviceLocale returns, so the order matters: 2 gives "fr", and 11 gives
    // "pt", which becomes "en" below.
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                                         "ru", "ko", "ja", "hu", "pt", "ar"};
    int language = engine::DeviceLocale::getCurrentLanguage();
    std::string code = language >= 0 && language < static_cast<int>(sizeof kCodes / sizeof kCodes[0])
                           ? kCodes[language]
                           : "en";
    if (code == "hu" || code == "pt" || code == "ar") code = "en";
    if (LocalUtil::shareInstance()->isChinaVersion() && code != "zh") code = "en";
    return code;
}

void UserDataManager::checkSavedLocale() {
    std::string saved = QxGameProperty::sharedInstance()->getString(kSelectedLocaleKey, "");
    // An empty string counts as nothing saved; a locale already stored is not overwritten here,
    // even when the device's language has changed since.
    if (strutil::equalsIgnoreCase(saved, "")) setSelectedLocale(getDeviceLocale());
}

void UserDataManager::setSelectedLocale(const std::string& code) {
    QxGameProperty::sharedInstance()->setString(kSelectedLocaleKey, code);
}

bool UserDataManager::isOpenShareAnimationInfo() {
    return engine::UserDefault::getInstance()->getBoolForKey(kShareAnimationKey, false);
}

void UserDataManager::setOpenShareAnimationInfo() {
    engine::UserDefault::getInstance()->setBoolForKey(kShareAnimationKey, true);
}

bool UserDataManager::isOpenCameraAnimationInfo() {
    // Answers before the stored flag is read, and leaves that flag as it was.
    if (!cameraOffered_) return true;
    return engine::UserDefault::getInstance()->getBoolForKey(kCameraAnimationKey, false);
}

void UserDataManager::setOpenCameraAnimationInfo() {
    engine::UserDefault::getInstance()->setBoolForKey(kCameraAnimationKey, true);
}

// Resets memory only: the saved locale and both stored animation flags stay.
void UserDataManager::resetForTesting() {
    g_strSpecificLanguageCode.clear();
    cameraOffered_ = true;
    listOffset_ = engine::Vec2();
}
