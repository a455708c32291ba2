// The app's sound front end: the music and effect switches of the settings
// popup (kept in the key-value store), named effects under "sound/", and the
// numbered background-music track the user chose.
#pragma once

#include <string>

class SoundManager {
public:
    // The volume every screen plays its effects at.
    static constexpr float kEffectVolume = 0.56f;

    static SoundManager* it();

    // Writing a switch starts or stops nothing; callers do that.
    bool returnBGMenable();
    void setBGMenable(bool enabled);
    bool returnEffectenable();
    void setEffectenable(bool enabled);

    // "sound/<name>.mp3" at volume (which then holds for every effect);
    // nothing at all while effects are off.
    void playEffect(const std::string& name, float volume);
    // Starts track BGMINDEX; with music off it is left loaded and paused.
    void playBGM(bool loop);
    int getBGMType();
    void setBGMType(int index);
    void resumeBGM();
    void pauseBGM();
    void stopBGM();
    void stopAllEffect();
    void stopEffect();

private:
    SoundManager() = default;
};
