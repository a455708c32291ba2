/*
 * Translates each requested path once through convFilePath and hands the result to the engine's
 * AudioEngine. The static methods share file-level state: a path cache, the set of recorded
 * effects and the path of the music last started. Playing or preloading an effect records its
 * resolved path and unloading removes it, which is what lets unloadAllEffects find everything to
 * release. Because loading and unloading resolve paths the same way, callers can keep using the
 * name they first asked for.
 */
#include "LumoSoundManager.h"

#include <map>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {

// Resolved paths of effects preloaded or played.
std::set<std::string> g_SoundManagerLoadedEffectPaths;
// Requested path -> resolved path; "" means "use the requested path".
std::map<std::string, std::string> g_mapPath2NewPath;
// Resolved path of the music last started.
std::string g_strCurrentBGMPath;

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

std::string LumoSoundManager::convFilePath(const std::string& path) {
    auto known = g_mapPath2NewPath.find(path);
    // An empty cached value records an earlier failed search, so the file system is not asked
    // again for that path. A twin that appears later goes unnoticed until the map is cleared.
    if (known != g_mapPath2NewPath.end()) return known->second.empty() ? path : known->second;

    // Exactly four characters are cut, a dot and a three-letter extension: "hit.mp3" gives
    // "hit.ogg". The length test keeps size() - 4 from wrapping around on shorter paths, which get
    // ".ogg" appended whole.
    std::string candidate = (path.size() < 4 ? path : path.substr(0, path.size() - 4)) + ".ogg";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Quiet existence test first: a missing twin is the normal case.
    std::string full = files->isFileExist(candidate) ? files->fullPathForFilename(candidate) : std::string();
    if (!full.empty() && files->isFileExist(full)) {
        g_mapPath2NewPath[full] = full;
        g_mapPath2NewPath[path] = full;
        return full;
    }
    g_mapPath2NewPath[path] = std::string();
    return path;
}

unsigned LumoSoundManager::playEffect(const std::string& path, bool loop) {
    std::string resolved = convFilePath(path);
    g_SoundManagerLoadedEffectPaths.insert(resolved);
    return audio()->playEffect(resolved, loop);
}

void LumoSoundManager::preloadEffect(const std::string& path) {
    std::string resolved = convFilePath(path);
    audio()->preloadEffect(resolved);
    g_SoundManagerLoadedEffectPaths.insert(resolved);
}

void LumoSoundManager::preloadEffectAsync(const std::string& path) {
    std::string resolved = convFilePath(path);
    audio()->preloadEffectAsync(resolved);
    g_SoundManagerLoadedEffectPaths.insert(resolved);
}

void LumoSoundManager::unloadEffect(const std::string& path) {
    std::string resolved = convFilePath(path);
    audio()->unloadEffect(resolved);
    g_SoundManagerLoadedEffectPaths.erase(resolved);
}

void LumoSoundManager::unloadAllEffects() {
    while (!g_SoundManagerLoadedEffectPaths.empty()) {
        // A copy, because unloadEffect erases the set's own element and a reference to it would
        // dangle at the second erase.
        std::string first = *g_SoundManagerLoadedEffectPaths.begin();
        unloadEffect(first);
        // Resolved paths resolve to themselves, so unloadEffect removed it;
        // erasing again guarantees the loop ends whatever the cache holds.
        g_SoundManagerLoadedEffectPaths.erase(first);
    }
}

void LumoSoundManager::stopAllEffects() { audio()->stopAllEffects(); }

void LumoSoundManager::stopEffect(unsigned id) { audio()->stopEffect(id); }

void LumoSoundManager::preloadBackgroundMusic(const std::string& path) {
    audio()->preloadBackgroundMusic(convFilePath(path));
}

void LumoSoundManager::playBackgroundMusic(const std::string& path) { playBackgroundMusic(path, true, true, false); }

void LumoSoundManager::playBackgroundMusic(const std::string& path, bool loop, bool skipIfSame, bool preload) {
    std::string resolved = convFilePath(path);
    // The path alone cannot tell that the music still sounds, since stopBackgroundMusic leaves
    // g_strCurrentBGMPath set. With the playing test, the same piece starts again after a stop.
    if (skipIfSame && resolved == g_strCurrentBGMPath && audio()->isBackgroundMusicPlaying()) return;
    g_strCurrentBGMPath = resolved;
    if (preload) audio()->preloadBackgroundMusic(resolved);
    audio()->playBackgroundMusic(resolved, loop);
}

void LumoSoundManager::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void LumoSoundManager::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }

void LumoSoundManager::stopBackgroundMusic() {
    audio()->stopBackgroundMusic(false);
    audio()->pauseBackgroundMusic();
}

void LumoSoundManager::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

float LumoSoundManager::getBackgroundMusicVolume() { return audio()->getBackgroundMusicVolume(); }

bool LumoSoundManager::isSoundFileExist(const std::string& path) {
    // True as well when only the ".ogg" twin exists, since the resolved path is tested.
    return engine::FileUtils::getInstance()->isFileExist(convFilePath(path));
}

size_t LumoSoundManager::loadedEffectCount() { return g_SoundManagerLoadedEffectPaths.size(); }

bool LumoSoundManager::isEffectRecorded(const std::string& resolvedPath) {
    return g_SoundManagerLoadedEffectPaths.count(resolvedPath) > 0;
}

// Clears the bookkeeping only; the audio engine is not told.
void LumoSoundManager::resetForTesting() {
    g_SoundManagerLoadedEffectPaths.clear();
    g_mapPath2NewPath.clear();
    g_strCurrentBGMPath.clear();
}
