// A back end that plays nothing and keeps every call, in order, with a
// truthful state: a voice or the music is playing from its start until its
// length has passed in simulated time (advance, or the engine's frame step),
// paused time not counting, or until it is stopped; looping ones never run
// out. Tests read the calls; a machine without audio uses it silently.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    // recordCalls false: the silent stand-in where no audio device opens;
    // the states stay truthful but no call list grows.
    explicit RecordingAudioBackend(bool recordCalls = true);

    // Sounds last 1 s unless given a length. `name` matches a full path equal
    // to it or ending in "/" + name; the longest matching name counts.
    void setSoundLength(const std::string& name, float seconds);
    // Decoding matching files fails, as for a corrupt file.
    void setUndecodable(const std::string& name);
    void advance(float seconds);

    // "decode P", "play ID P [loop]", "pause ID", "resume ID", "stop ID",
    // "effects volume V", "load music P", "play music P [loop]",
    // "pause music", "resume music", "stop music", "rewind music",
    // "music volume V" (P a full path, V with two decimals).
    std::vector<std::string> calls() const;
    void clearCalls();
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }
    // Seconds the music has played since its start or last rewind.
    float musicPosition() const { return music_.elapsed; }

    const char* name() const override { return "recording"; }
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
    void update(float dt) override { advance(dt); }

private:
    struct Voice {
        std::string path;
        float length = 0.f;
        float elapsed = 0.f;
        bool loop = false;
        bool paused = false;
    };
    // Matching by name; the lookups run on the loader thread as well.
    bool matches(const std::string& fullPath, const std::string& name) const;
    float lengthOf(const std::string& fullPath) const;
    bool undecodable(const std::string& fullPath) const;
    std::unique_ptr<Sound> makeSound(const std::string& fullPath, const std::vector<uint8_t>& bytes,
                                     std::string& error);
    void record(const std::string& call);
    static void run(Voice& voice, float seconds, bool& ended);

    const bool recordCalls_;
    mutable std::mutex mutex_;  // guards the call list and the two tables below
    std::vector<std::string> calls_;
    std::map<std::string, float> lengths_;
    std::vector<std::string> undecodable_;

    std::map<unsigned, Voice> voices_;  // live voices only
    bool musicActive_ = false;
    Voice music_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
};

}  // namespace engine
