/*
 * Keeps the sound settings in UserDefault and hands playback to AudioEngine, with no fields of its
 * own. The switches and the track number are read from the store at each use, so a changed switch
 * counts from the next call on. Choosing a track stores its number and then restarts the music
 * through playBGM.
 */
#include "SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "common/strutil.h"

namespace {

// Keys of saved settings: renaming one would make users' stored choices fall back to the defaults.
const char kMusicKey[] = "BGM";
const char kEffectsKey[] = "EFFECTSOUND";
const char kTrackKey[] = "BGMINDEX";

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

}  // namespace

SoundManager* SoundManager::it() {
    static SoundManager* instance = new SoundManager();
    return instance;
}

bool SoundManager::returnBGMenable() { return store()->getBoolForKey(kMusicKey, true); }

void SoundManager::setBGMenable(bool enabled) { store()->setBoolForKey(kMusicKey, enabled); }

bool SoundManager::returnEffectenable() { return store()->getBoolForKey(kEffectsKey, true); }

void SoundManager::setEffectenable(bool enabled) { store()->setBoolForKey(kEffectsKey, enabled); }

void SoundManager::playEffect(const std::string& name, float volume) {
    if (!returnEffectenable()) return;
    audio()->setEffectsVolume(volume);
    audio()->playEffect(strutil::format("sound/%s.mp3", name.c_str()), false);
}

void SoundManager::playBGM(bool loop) {
    audio()->stopBackgroundMusic(false);
    audio()->playBackgroundMusic(strutil::format("sound/bgm%d.mp3", getBGMType()), loop);
    // Paused rather than not started, so switching music on later resumes it.
    if (!returnBGMenable()) audio()->pauseBackgroundMusic();
}

// With nothing stored the track is 1, which plays "sound/bgm1.mp3".
int SoundManager::getBGMType() { return store()->getIntegerForKey(kTrackKey, 1); }

void SoundManager::setBGMType(int index) {
    // Must come before playBGM, which reads the number back from the store.
    store()->setIntegerForKey(kTrackKey, index);
    playBGM(true);
}

void SoundManager::resumeBGM() {
    // The check keeps music that was switched off from starting again when a caller resumes it.
    if (returnBGMenable()) audio()->resumeBackgroundMusic();
}

void SoundManager::pauseBGM() { audio()->pauseBackgroundMusic(); }

void SoundManager::stopBGM() { audio()->stopBackgroundMusic(false); }

void SoundManager::stopAllEffect() { audio()->stopAllEffects(); }

void SoundManager::stopEffect() { audio()->stopAllEffects(); }
