/*
 * Plays the intro movie, then shows a cover while the content patch runs, and finally cross-fades
 * to the main menu. The cover and movie paths are worked out once in init from the window's size
 * and the language; the movie itself starts only when the scene's entry transition has finished.
 * Completion and error of the movie both lead to startCover, which starts the patch and a one-shot
 * check that renews itself until the patch is complete. The host is then asked for the
 * permissions, and only its full success reply opens the menu. The movie player and the host proxy
 * call back into the scene, so it must unregister from both before it goes.
 */
#include "Intro.h"

#include <algorithm>
#include <cmath>

#include "ColoringApp.h"
#include "LocalUtil.h"
#include "MainMenu.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "common/strutil.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

// Tag of this scene's log lines.
const char* const kTag = "Intro";

// Only the ratio of width to height is used to choose a cover; the picture's real size is read
// when it is shown.
struct Cover {
    float width, height;
    const char* file;
};
// The designs the covers were made for; the last two are the same on purpose
// (the first of equals wins).
constexpr Cover kCovers[] = {
    {640, 960, "cover_iphone.png"},
    {768, 1024, "cover_ipad.png"},
    {640, 1136, "cover_iphone5.png"},
    {640, 1136, "cover_iphone5.png"},
};

// Windows longer than this (long side over short side) get the 9:19 movie.
constexpr double kTallMovieRatio = 1.7787777777777776;

// One key for every patch check, so onExit can cancel whichever one is waiting.
const char* const kPatchCheckKey = "intro_patch_check";

// Case is ignored here; moviePathFor lower-cases the code when it builds the folder name.
bool hasOwnMovieFolder(const std::string& language) {
    for (const char* code : {"ja", "ko", "zh"})
        if (strutil::equalsIgnoreCase(language, code)) return true;
    return false;
}

}  // namespace

engine::RefPtr<Intro> Intro::create() {
    auto scene = engine::makeRef<Intro>();
    return scene->init() ? scene : nullptr;
}

Intro::Intro() = default;

// Repeats the unregistering of onExit, which does not run for a scene that was built but never
// entered. The player's handler is cleared only if it is still this scene, so another scene's
// registration survives.
Intro::~Intro() {
    if (MoviePlayerProxy::sharedInstance()->handler() == this) MoviePlayerProxy::sharedInstance()->setHandler(nullptr);
    HostClientProxy::sharedInstance()->removeHandler(this);
    // The cover is not needed again: let go of it first, then of every
    // texture nothing uses any more.
    removeAllChildren();
    cover_ = nullptr;
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Compares width / height with each design. A 1080 x 1920 window has 0.5625; the designs have
// 0.6667, 0.75 and 0.5634, so index 2 wins. A height of 0 counts as ratio 0 and also ends at index
// 2, the narrowest.
int Intro::coverIndexFor(float width, float height) {
    const double ratio = height > 0 ? static_cast<double>(width) / height : 0;
    int best = 0;
    double bestDifference = 999;
    for (int i = 0; i < static_cast<int>(std::size(kCovers)); ++i) {
        const double difference = std::fabs(static_cast<double>(kCovers[i].width) / kCovers[i].height - ratio);
        // Strictly less, so the equal entry at index 3 never replaces index 2.
        if (difference < bestDifference) {
            bestDifference = difference;
            best = i;
        }
    }
    return best;
}

std::string Intro::coverPathFor(float width, float height, const std::string& language) {
    const char* file = kCovers[coverIndexFor(width, height)].file;
    // The folders are lower-case; a language code in capitals finds its own.
    std::string path = "intro/cover/" + strutil::toLower(language) + "/" + file;
    // The English cover is the last resort and is not checked here; startCover copes with a
    // picture that cannot be loaded.
    if (!engine::FileUtils::getInstance()->isFileExist(path)) path = std::string("intro/cover/en/") + file;
    return path;
}

std::string Intro::moviePathFor(float width, float height, const std::string& language) {
    // Long side over short side: a phone held upright has 16:9 as 1.7778
    // (the 9:16 movie) and 2:1 as 2 (the 9:19 one); width / height would
    // never reach the 9:19 movie on an upright window.
    const double longSide = std::max(width, height), shortSide = std::min(width, height);
    // 1080 x 1920 gives 1.7778, just under the limit, so the 9:16 movie; 1080 x 2160 gives 2, so
    // the 9:19 one. A side of 0 gives ratio 0 and the 9:16 movie.
    const double ratio = shortSide > 0 ? longSide / shortSide : 0;
    const char* file = ratio < kTallMovieRatio ? "intro_9_16.mp4" : "intro_9_19.mp4";
    if (hasOwnMovieFolder(language)) return "intro/" + strutil::toLower(language) + "/" + file;
    return std::string("intro/") + file;
}

// An empty result makes startCover skip the spoken title; the music starts all the same.
std::string Intro::titleEffectFor(const std::string& language) {
    if (language == "ko") return "title_tintwick_kr";
    if (language == "ru" || language == "de" || language == "ja" || language == "zh") return "";
    return "title_tintwick";
}

std::string Intro::playerPathFor(const std::string& fullPath, const std::string& moviePath) {
    // Only the movie's own part of the path is searched, so a content folder
    // somewhere under a folder named "intro..." does not cut it short.
    size_t from = 0;
    // If the full path ends with the movie's path, the search starts there:
    // "/data/intro_app/assets/intro/ko/intro_9_16.mp4" gives "intro/ko/intro_9_16.mp4" and not
    // "intro_app/...". Otherwise the whole path is searched from its start.
    if (fullPath.size() >= moviePath.size() &&
        fullPath.compare(fullPath.size() - moviePath.size(), moviePath.size(), moviePath) == 0)
        from = fullPath.size() - moviePath.size();
    const size_t at = fullPath.find("intro", from);
    if (at != std::string::npos) return fullPath.substr(at);
    // Not found: the player is given the name and reports the error.
    return fullPath.empty() ? moviePath : fullPath;
}

// Only settles the paths and the view mode; nothing is shown or played until the scene has
// entered.
bool Intro::init() {
    if (!engine::Scene::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const std::string language = UserDataManager::it()->getCurrentLanguageCode();
    coverPath_ = coverPathFor(window.width, window.height, language);
    moviePath_ = moviePathFor(window.width, window.height, language);
    MoviePlayerProxy::sharedInstance()->setViewMode(kMovieViewMode);
    return true;
}

void Intro::onEnter() {
    LumoScene::onEnter();
    HostClientProxy::sharedInstance()->addHandler(this);
}

// The movie waits for the end of the entry transition. The handler is set before the load, so an
// early error still reaches this scene.
void Intro::onEnterTransitionDidFinish() {
    LumoScene::onEnterTransitionDidFinish();
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->setHandler(this);
    player->startMoviePlayer();
    const std::string path =
        playerPathFor(engine::FileUtils::getInstance()->fullPathForFilename(moviePath_), moviePath_);
    // Set before the load: if the player reported the end or an error from within these calls,
    // setting it afterwards would wrongly mark the movie as still showing.
    movieShowing_ = true;
    player->loadMovie(path.c_str());
    player->play();
}

void Intro::onMoviePlayerComplete() {
    movieShowing_ = false;
    startCover();
}

// A movie that fails is treated like one that ended, so the start of the app never hangs on it.
void Intro::onMoviePlayerError() {
    engine::logDebug(kTag, "the movie %s did not play; showing the cover", moviePath_.c_str());
    movieShowing_ = false;
    startCover();
}

// The player is shut down before the cover goes up. A cover that cannot be loaded is only logged:
// title, music and patch go on without it.
void Intro::startCover() {
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->endMoviePlayer();
    if (player->handler() == this) player->setHandler(nullptr);

    // A second call keeps the cover already shown instead of stacking another on it.
    if (!cover_) {
        engine::RefPtr<engine::Sprite> cover = engine::Sprite::create(coverPath_);
        if (cover) {
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            const engine::Size size = cover->getContentSize();
            cover->setAnchorPoint(engine::Vec2(0, 0));
            cover->setPosition(0, 0);
            // Each axis is scaled on its own so that no border is left: a 640 x 1136 cover in a
            // 1080 x 1920 window gets 1.6875 across and about 1.690 up. The size test avoids a
            // division by zero.
            if (size.width > 0 && size.height > 0) {
                cover->setScaleX(window.width / size.width);
                cover->setScaleY(window.height / size.height);
            }
            addChild(cover.get());
            cover_ = cover.get();
        } else {
            engine::logDebug(kTag, "the cover %s cannot be shown", coverPath_.c_str());
        }
    }

    const std::string title = titleEffectFor(UserDataManager::it()->getCurrentLanguageCode());
    if (!title.empty()) SoundManager::it()->playEffect(title, SoundManager::kEffectVolume);
    SoundManager::it()->playBGM(true);
    if (ColoringApp* app = ColoringApp::getInstance()) app->startPatch();
    else engine::logDebug(kTag, "no application object: the patch cannot start");
    scheduleOnce([this](float) { checkPatchEnd(); }, kPatchCheckKey, kFirstPatchCheck);
}

// Polls with one-shot timers, at about 2.0, 2.5, 3.0 seconds after the cover. Once the patch is
// complete no new timer is set, so the request goes out once per wait. Without an application
// object the polling goes on.
void Intro::checkPatchEnd() {
    ColoringApp* app = ColoringApp::getInstance();
    if (app && app->isPatchComplete()) {
        HostClientProxy::sharedInstance()->sendMessageToHost("check_permission", "");
        return;
    }
    scheduleOnce([this](float) { checkPatchEnd(); }, kPatchCheckKey, kPatchRecheck);
}

// Key and value are matched without regard to case. Any other reply changes nothing, and the cover
// stays.
void Intro::onHostClientProxy_OnMessageFromHost(const char* key, const char* value) {
    if (!key || !value) return;
    if (!strutil::equalsIgnoreCase(key, "check_permission") || !strutil::equalsIgnoreCase(value, "SUCCESS_ALL")) return;
    leaveForMenu();
}

void Intro::leaveForMenu() {
    // A second reply while the cross-fade runs must not open a second menu.
    if (leaving_) return;
    // Built before leaving_ is set, so after a failed build a later reply may try again.
    engine::RefPtr<engine::Scene> menu = MainMenu::scene(0, true);
    if (!menu) {
        engine::logDebug(kTag, "the main menu cannot be built; staying on the cover");
        return;
    }
    leaving_ = true;
    if (LocalUtil::shareInstance()->getStoreType() == 4) HostClientProxy::sharedInstance()->sendMessageToHost("initstats", "");
    engine::Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(kMenuFadeSeconds, menu.get()).get());
}

void Intro::keyBackClicked() {
    if (movieShowing_) LumoScene::keyBackClicked();
}

// Cancels the pending check and both registrations, so neither timer nor callback reaches a scene
// that is no longer running.
void Intro::onExit() {
    LumoScene::onExit();
    unschedule(kPatchCheckKey);
    MoviePlayerProxy* player = MoviePlayerProxy::sharedInstance();
    player->endMoviePlayer();
    if (player->handler() == this) player->setHandler(nullptr);
    HostClientProxy::sharedInstance()->removeHandler(this);
}
