// The desktop back end: SDL_mixer on SDL's audio device (MP3, OGG, WAV).
// SDL_AUDIODRIVER picks the driver; "dummy" plays into nothing, for machines
// without sound hardware. SDL_mixer is process-wide, so one back end of this
// kind can be open at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Null, with the reason in *error, when the device does not open.
    static std::unique_ptr<AudioBackend> open(std::string* error = nullptr);
    // Halts everything and closes the device; every Sound must be gone.
    ~SdlMixerAudioBackend() override;

    const char* name() const override { return "SDL_mixer"; }
    std::unique_ptr<Sound> decodeEffect(const std::string& fullPath, std::vector<uint8_t> bytes,
                                        std::string& error) override;
    std::unique_ptr<Sound> loadMusic(const std::string& fullPath, std::vector<uint8_t> bytes,
                                     std::string& error) override;
    bool playEffect(unsigned id, Sound& sound, bool loop) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    State effectState(unsigned id) override;
    void setEffectsVolume(float volume) override;
    bool playMusic(Sound& music, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void rewindMusic() override;
    State musicState() override;
    void setMusicVolume(float volume) override;

private:
    SdlMixerAudioBackend() = default;
    // The channel whose last voice is `id`, -1 when another voice took it.
    int channelOf(unsigned id) const;

    std::vector<unsigned> owners_;  // per mixer channel: the id started there last
    float effectsVolume_ = 1.f;
};

}  // namespace engine
