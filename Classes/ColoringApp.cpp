/*
 * Starts the game and answers the calls of the engine and the content patcher. The host's JSON
 * goes through setEnvJson into environment_, and getKey2Str reads it back for the start page, the
 * store ids and the edition; "cmsid" and "start_page" have to be there before
 * applicationDidFinishLaunching runs to count at launch. Launching sets the language, the screen
 * and the link source, then picks the first scene. The background and foreground handlers share
 * lastTransitionTime_, which decides whether startPatch runs, and the patcher's callbacks pass its
 * configuration on to DataManager.
 */
#include "ColoringApp.h"

#include <map>

#include "DataManager.h"
#include "DrawScene.h"
#include "Intro.h"
#include "MainListLayer.h"
#include "MainMenu.h"
#include "bridge/External.h"
#include "LocalUtil.h"
#include "LumoLocalizedString.h"
#include "bridge/QxGameUtils.h"
#include "UserDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "common/strutil.h"

namespace {

// A return from the background after longer than this fetches new content.
const double kPatchAfterBackgroundSeconds = 60.0;

// The store page and the social links come from the running app's
// environment ("publishstore", "marketid") and from the configuration
// store (the links), read at the moment a link is opened.
class AppLinkValues : public ExternalValueSource {
public:
    std::string environmentValue(const std::string& key, const std::string& defaultValue) override {
        const char* value = ColoringApp::getEnvironmentValue(key, defaultValue.c_str());
        return value ? value : defaultValue;
    }
    std::string configValue(const std::string& key, const std::string& defaultValue) override {
        return DataManager::shareInstance()->getConfigDataAsString(key, defaultValue);
    }
};

}  // namespace

ColoringApp::ColoringApp() = default;

ColoringApp::~ColoringApp() {
    // Unregisters only while this object is still the handler, so one that took its place stays
    // registered.
    if (QxGamePatcher::sharedInstance()->handler() == this) QxGamePatcher::sharedInstance()->setHandlerImpl(nullptr);
}

ColoringApp* ColoringApp::getInstance() { return dynamic_cast<ColoringApp*>(engine::Application::getInstance()); }

const char* ColoringApp::getEnvironmentValue(const std::string& key, const char* defaultValue) {
    ColoringApp* app = getInstance();
    return app ? app->getKey2Str(key, defaultValue) : defaultValue;
}

bool ColoringApp::applicationDidFinishLaunching() {
    UserDataManager* user = UserDataManager::it();
    // The language has to be settled first: loadXml below picks its strings by
    // getCurrentLanguageCode.
    user->setCurrentLanguageCode(user->getDeviceLocale());
    user->checkSavedLocale();

    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = director->getFrameSize();
    // Exact fit: one design unit is one pixel on every device.
    director->setDesignResolutionSize(frame.width, frame.height);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setProjection2D();
    director->setDepthTest(false);

    engine::FileUtils::getInstance()->setSearchResolutionsOrder({{"res-low", 0.5f}});

    // The host always sends the id; without one the store is simply unknown.
    LocalUtil::shareInstance()->setAppCMSId(getKey2Str("cmsid", ""));
    LumoLocalizedString::sharedInstance()->loadXml("string/strings.xml", user->getCurrentLanguageCode());

    // Static because External is given its address and reads it long after this function has
    // returned.
    static AppLinkValues links;
    External::it()->setValueSource(&links);

    // The first scene: the intro. "start_page" is a deep link for tests and
    // demos: "menu" opens the main menu, "category:page" that page.
    int category = 0, page = 0;
    const char* startPage = getKey2Str("start_page", "");
    // Stays null when no start page is given, when it does not parse or when its scene cannot be
    // built; each of these falls through to the intro.
    engine::RefPtr<engine::Scene> first;
    if (startPage && std::string(startPage) == kStartPageMenu) {
        first = MainMenu::scene(0, true);
    } else if (parseStartPage(startPage, category, page)) {
        first = DrawScene::scene(category, page, "");
        if (!first) engine::logDebug("ColoringApp", "page %d:%d cannot be opened; starting with the intro", category, page);
    } else if (startPage && *startPage) {
        engine::logDebug("ColoringApp", "start page '%s' is neither menu nor CATEGORY:PAGE; starting with the intro",
                         startPage);
    }
    if (!first) first = Intro::create();
    if (!first) {
        engine::logDebug("ColoringApp", "the intro cannot be built; showing an empty scene");
        first = engine::Scene::create();
    }
    director->runWithScene(first.get());
    return true;
}

// "3:0" gives category 3, page 0, if that category has at least one page. "3" and "3:0:1" fail on
// the number of parts, "12:0" on the category range. The outputs are written after the last check.
bool ColoringApp::parseStartPage(const char* text, int& category, int& page) {
    if (!text || !*text) return false;
    std::vector<std::string> parts = strutil::split(text, ":");
    if (parts.size() != 2) return false;
    int c = strutil::parseString<int>(parts[0]);
    int p = strutil::parseString<int>(parts[1]);
    // Categories 1-11; a page of the category's list.
    if (c < 1 || c > 11 || p < 0 || p >= MainListLayer::pageCountFor(c)) return false;
    category = c;
    page = p;
    return true;
}

void ColoringApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    lastTransitionTime_ = QxGameUtils::sharedInstance()->timeFrom1970();
    engine::NotificationCenter::getInstance()->postNotification("come_to_background");
}

void ColoringApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    double now = QxGameUtils::sharedInstance()->timeFrom1970();
    // The comparison is strict: 61 seconds away starts a patch, exactly 60 does not.
    // lastTransitionTime_ begins at 0, so a foreground call without an earlier background call
    // measures from 0 and exceeds the limit too.
    if (now - lastTransitionTime_ > kPatchAfterBackgroundSeconds) startPatch();
    lastTransitionTime_ = now;
    engine::NotificationCenter::getInstance()->postNotification("come_to_foreground");
}

void ColoringApp::setKey2Str(const std::string& key, const std::string& value) { environment_[key] = value; }

const char* ColoringApp::getKey2Str(const std::string& key, const char* defaultValue) const {
    auto it = environment_.find(key);
    return it == environment_.end() ? defaultValue : it->second.c_str();
}

void ColoringApp::setEnvJson(const std::string& json) {
    readEnvJson(json);
    // Has to follow readEnvJson, as it reads the stored text. A missing key counts as "true" and
    // "TRUE" is accepted; other text, such as "1", turns the camera offer off.
    UserDataManager::it()->setCameraOffered(strutil::equalsIgnoreCase(getKey2Str("camera_enable", "true"), "true"));
}

// Adds or overwrites keys and removes none, so values from an earlier call stay unless the new
// text names them again.
void ColoringApp::readEnvJson(const std::string& json) {
    rapidjson::Document root;
    if (!engine::parseJsonText(json, engine::JsonSyntax::lenient, root) || !root.IsObject()) return;
    // A repeated name counts once, with its last value.
    std::map<std::string, const rapidjson::Value*> members;
    for (const auto& member : root.GetObject()) {
        // The map holds pointers into root, which is valid because root lives to the end of this
        // function. For {"a":1,"a":2} the second assignment wins and setKey2Str runs once for "a".
        members[std::string(member.name.GetString(), member.name.GetStringLength())] = &member.value;
    }
    for (const auto& [name, value] : members) {
        std::string text;
        // Arrays and objects have no text form here; the host sends none.
        if (engine::jsonScalarText(*value, text)) setKey2Str(name, text);
    }
}

void ColoringApp::startPatch() {
    QxGamePatcher* patcher = QxGamePatcher::sharedInstance();
    // Registered before initPatcher, so that callbacks made during the start already find their
    // handler.
    patcher->setHandlerImpl(this);
    // Never a null id: a missing "cmsid" is passed as "".
    patcher->initPatcher(getKey2Str("cmsid", ""), getKey2Str("marketid", ""));
}

// The text returned belongs to DataManager and is overwritten by its next parseDataToBeUpdatedFile
// call.
const char* ColoringApp::onQxPatcherCheckToBeUpdatedFile(const char* configJson) {
    if (!configJson) return "[]";
    return DataManager::shareInstance()->parseDataToBeUpdatedFile(configJson);
}

void ColoringApp::onQxPatcherEventPopupClosed(bool) {}

void ColoringApp::onQxPatcherPatchComplete() {
    // Set before parseData, whose refresh may run layers that ask isPatchComplete. Nothing here
    // sets it back to false.
    patchComplete_ = true;
    DataManager::shareInstance()->parseData(QxGamePatcher::sharedInstance()->getListConfig());
}

void ColoringApp::onQxPatcherDownloadStatus(float) {}

void ColoringApp::onQxPatcherFirstTimeAppInstall() {}

bool ColoringApp::isForOndrik() const {
    const char* store = getKey2Str("publishstore", "");
    return std::string(store ? store : "") == "ondrik";
}
