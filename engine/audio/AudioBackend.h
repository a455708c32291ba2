// The seam between AudioEngine and a platform's sound library: decode,
// start, pause, resume and stop voices and the one music track, and report
// their state truthfully. One file pair per back end (SDL_mixer on the
// desktop, a recording one for tests; Android gets its own).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    enum class State { Stopped, Playing, Paused };

    // Decoded (or ready to stream) sound data; AudioEngine owns it and stops
    // every voice using it before dropping it.
    class Sound {
    public:
        virtual ~Sound() = default;
    };

    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Null, with the reason in `error`, when the bytes are not a sound this
    // back end can play; the engine logs it. Runs on the engine's loader
    // thread too, so it must touch no playback state.
    virtual std::unique_ptr<Sound> decodeEffect(const std::string& fullPath, std::vector<uint8_t> bytes,
                                                std::string& error) = 0;
    // Music may keep the bytes and decode while it plays. GL thread only.
    virtual std::unique_ptr<Sound> loadMusic(const std::string& fullPath, std::vector<uint8_t> bytes,
                                             std::string& error) = 0;

    // Effects. `id` is chosen by the engine: never 0 and never reused, so a
    // stale id cannot reach a voice that now plays something else. False
    // when nothing could start (no free voice, a back-end error).
    virtual bool playEffect(unsigned id, Sound& sound, bool loop) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // Stopped once the voice has ended by itself, been stopped or is unknown.
    virtual State effectState(unsigned id) = 0;
    // 0..1, for every voice, playing or started later.
    virtual void setEffectsVolume(float volume) = 0;

    // The one music track; playing starts it from its beginning.
    virtual bool playMusic(Sound& music, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    // Back to the start, keeping the playing or paused state.
    virtual void rewindMusic() = 0;
    virtual State musicState() = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Once a frame with the frame's time step (GL thread).
    virtual void update(float /*dt*/) {}
};

}  // namespace engine
