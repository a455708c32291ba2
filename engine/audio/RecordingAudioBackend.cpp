// The recording back end: a call list and simulated playback time.
#include "engine/audio/RecordingAudioBackend.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Simulates playback by arithmetic: decoding fixes a path and length in a sound, playing copies
// them into a voice, and advance adds time until the voice runs out. Most operations also add a
// line of text to the call list. The mutex covers that list and the name tables, because decoding
// runs on the loader thread; voices and music state are unlocked and belong to the thread that
// plays and advances.
class RecordedSound : public AudioBackend::Sound {
public:
    RecordedSound(std::string path, float length) : path(std::move(path)), length(length) {}
    std::string path;
    float length;
};

std::string volumeText(float v) {
    // Volumes from the engine lie in 0..1, so the text is four characters, such as "0.50";
    // snprintf cuts off anything longer than the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

RecordingAudioBackend::RecordingAudioBackend(bool recordCalls) : recordCalls_(recordCalls) {}

void RecordingAudioBackend::setSoundLength(const std::string& name, float seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Read when a sound is made, so a new length does not change sounds already decoded.
    lengths_[name] = seconds;
}

void RecordingAudioBackend::setUndecodable(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    undecodable_.push_back(name);
}

bool RecordingAudioBackend::matches(const std::string& fullPath, const std::string& name) const {
    if (fullPath == name) return true;
    // The size test comes first so that the unsigned subtraction cannot wrap. For "/a/b/hit.wav"
    // (12) and "hit.wav" (7), index 4 must be '/', which it is; "/a/bighit.wav" has 'g' there and
    // does not match.
    return fullPath.size() > name.size() && fullPath[fullPath.size() - name.size() - 1] == '/' &&
           fullPath.compare(fullPath.size() - name.size(), name.size(), name) == 0;
}

float RecordingAudioBackend::lengthOf(const std::string& fullPath) const {
    // The longest matching name is the most specific one.
    const std::pair<const std::string, float>* best = nullptr;
    // With "hit.wav" set to 2 and "b/hit.wav" to 3, "/a/b/hit.wav" matches both and gets 3. The
    // caller holds the mutex; locking it here again would deadlock.
    for (const auto& entry : lengths_) {
        if (matches(fullPath, entry.first) && (!best || entry.first.size() > best->first.size())) best = &entry;
    }
    return best ? best->second : 1.f;
}

bool RecordingAudioBackend::undecodable(const std::string& fullPath) const {
    for (const std::string& name : undecodable_) {
        if (matches(fullPath, name)) return true;
    }
    return false;
}

void RecordingAudioBackend::record(const std::string& call) {
    // recordCalls_ is const, so both threads can read it before taking the lock.
    if (!recordCalls_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
}

std::vector<std::string> RecordingAudioBackend::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void RecordingAudioBackend::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

std::unique_ptr<AudioBackend::Sound> RecordingAudioBackend::makeSound(const std::string& fullPath,
                                                                       const std::vector<uint8_t>& bytes,
                                                                       std::string& error) {
    // Held across both table lookups, which do not lock for themselves. The callers record their
    // call before coming here, because record takes the same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    if (bytes.empty() || undecodable(fullPath)) {
        error = bytes.empty() ? "no data" : "marked undecodable";
        return nullptr;
    }
    return std::unique_ptr<Sound>(new RecordedSound(fullPath, lengthOf(fullPath)));
}

std::unique_ptr<AudioBackend::Sound> RecordingAudioBackend::decodeEffect(const std::string& fullPath,
                                                                         std::vector<uint8_t> bytes,
                                                                         std::string& error) {
    record("decode " + fullPath);
    return makeSound(fullPath, bytes, error);
}

std::unique_ptr<AudioBackend::Sound> RecordingAudioBackend::loadMusic(const std::string& fullPath,
                                                                      std::vector<uint8_t> bytes,
                                                                      std::string& error) {
    record("load music " + fullPath);
    return makeSound(fullPath, bytes, error);
}

bool RecordingAudioBackend::playEffect(unsigned id, Sound& sound, bool loop) {
    // The cast is unchecked: the sound must have come from this back end's makeSound.
    auto& recorded = static_cast<RecordedSound&>(sound);
    record("play " + std::to_string(id) + " " + recorded.path + (loop ? " loop" : ""));
    Voice voice;
    voice.path = recorded.path;
    voice.length = recorded.length;
    voice.loop = loop;
    voices_[id] = voice;
    return true;
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    record("pause " + std::to_string(id));
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.paused = true;
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    record("resume " + std::to_string(id));
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.paused = false;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("stop " + std::to_string(id));
    voices_.erase(id);
}

AudioBackend::State RecordingAudioBackend::effectState(unsigned id) {
    auto it = voices_.find(id);
    // Ended and stopped voices are erased, so they look the same as an id that was never played.
    if (it == voices_.end()) return State::Stopped;
    return it->second.paused ? State::Paused : State::Playing;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("effects volume " + volumeText(volume));
    effectsVolume_ = volume;
}

bool RecordingAudioBackend::playMusic(Sound& music, bool loop) {
    auto& recorded = static_cast<RecordedSound&>(music);
    record("play music " + recorded.path + (loop ? " loop" : ""));
    // A fresh Voice clears the elapsed time and the paused flag, so a track that was paused before
    // starts again as Playing from 0.
    music_ = Voice();
    music_.path = recorded.path;
    music_.length = recorded.length;
    music_.loop = loop;
    musicActive_ = true;
    return true;
}

void RecordingAudioBackend::pauseMusic() {
    record("pause music");
    music_.paused = true;
}

void RecordingAudioBackend::resumeMusic() {
    record("resume music");
    music_.paused = false;
}

void RecordingAudioBackend::stopMusic() {
    record("stop music");
    // Only the flag changes; musicPosition keeps the last position until the next play or rewind.
    musicActive_ = false;
}

void RecordingAudioBackend::rewindMusic() {
    record("rewind music");
    music_.elapsed = 0.f;
}

AudioBackend::State RecordingAudioBackend::musicState() {
    if (!musicActive_) return State::Stopped;
    return music_.paused ? State::Paused : State::Playing;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("music volume " + volumeText(volume));
    musicVolume_ = volume;
}

void RecordingAudioBackend::run(Voice& voice, float seconds, bool& ended) {
    ended = false;
    if (voice.paused || seconds <= 0.f) return;
    voice.elapsed += seconds;
    if (voice.elapsed < voice.length) return;
    // A loop keeps the overshoot: with length 1, 0.75 plus a step of 0.5 gives 1.25 and wraps to
    // 0.25. A loop of length 0 skips this, as fmod by 0 gives NaN, and just goes on playing.
    if (voice.loop && voice.length > 0.f) {
        voice.elapsed = std::fmod(voice.elapsed, voice.length);
    } else if (!voice.loop) {
        ended = true;
    }
}

void RecordingAudioBackend::advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        bool ended = false;
        run(it->second, seconds, ended);
        // erase returns the following iterator, so removing an ended voice does not break the
        // walk. The engine sees it as Stopped at its next prune.
        it = ended ? voices_.erase(it) : std::next(it);
    }
    if (musicActive_) {
        bool ended = false;
        run(music_, seconds, ended);
        if (ended) musicActive_ = false;
    }
}

}  // namespace engine
