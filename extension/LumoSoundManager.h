// The framework's sound front end: effects and music by path, preferring an
// ".ogg" file next to the one asked for, remembering which effects are
// loaded, and not restarting music that already plays.
#pragma once

#include <string>

class LumoSoundManager {
public:
    // "x.mp3" -> the full path of "x.ogg" when that file exists; otherwise
    // the path itself. Worked out once per path per process.
    static std::string convFilePath(const std::string& path);

    static unsigned playEffect(const std::string& path, bool loop = false);
    static void preloadEffect(const std::string& path);
    static void preloadEffectAsync(const std::string& path);
    static void unloadEffect(const std::string& path);
    static void unloadAllEffects();
    static void stopAllEffects();
    static void stopEffect(unsigned id);

    static void preloadBackgroundMusic(const std::string& path);
    static void playBackgroundMusic(const std::string& path);
    static void playBackgroundMusic(const std::string& path, bool loop, bool skipIfSame, bool preload);
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    // Stops (keeping the data), then pauses as well.
    static void stopBackgroundMusic();
    static void setBackgroundMusicVolume(float volume);
    static float getBackgroundMusicVolume();

    static bool isSoundFileExist(const std::string& path);

    // Tests: the loaded effects as resolved paths, and a fresh start.
    static size_t loadedEffectCount();
    static bool isEffectRecorded(const std::string& resolvedPath);
    static void resetForTesting();
};
