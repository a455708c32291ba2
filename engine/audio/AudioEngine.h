// The process-wide audio engine: one background-music track and any number
// of short effects, over one AudioBackend. Paths go through FileUtils.
// A missing or undecodable file plays nothing (id 0, false) and is logged
// once; the app goes on. Everything runs on the GL thread except the
// decoding of asynchronous preloads on the engine's work queue, whose
// completions the director's frame delivers.
//
// While the host has the app in the background (pauseForBackground) every
// audible sound is held; resumeFromBackground lets exactly those go on, so a
// sound the app paused itself stays paused.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/base/WorkQueue.h"

namespace engine {

class AudioEngine {
public:
    // Receives whether the effect is loaded and ready.
    using PreloadCallback = std::function<void(bool loaded)>;

    // Created on first use with the platform's back end.
    static AudioEngine* getInstance();
    // The instance if one exists, without creating it.
    static AudioEngine* peekInstance();
    // Stops everything, stops the loader and drops the instance.
    static void destroyInstance();
    // The director's per-frame call: delivers finished asynchronous preloads
    // and lets the back end advance. Nothing when no instance exists, so a
    // frame never opens an audio device by itself.
    static void frameStep(float dt);

    // A fresh instance over `backend` (tests, or a platform that chooses its
    // own), replacing and so stopping any existing one.
    static AudioEngine* resetWithBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // --- background music -------------------------------------------------
    // Loads a track into the one music slot (replacing, and so stopping, a
    // different one). False when the file is missing or unplayable.
    bool preloadBackgroundMusic(const std::string& path);
    // Starts the track from its beginning, loading it first if needed.
    bool playBackgroundMusic(const std::string& path, bool loop = false);
    // releaseData drops the loaded track; otherwise a later play of the same
    // path starts without loading again.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Audible now: started, not paused, not finished, not held in the
    // background.
    bool isBackgroundMusicPlaying();
    // Full path of the loaded track, "" when none.
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // --- effects ------------------------------------------------------------
    bool preloadEffect(const std::string& path);
    // Decodes on the loader's worker; `done` (may be empty) runs on the GL
    // thread in a later frameStep, never from inside this call. An unload of
    // the same effect before the completion cancels it (done(false)).
    void preloadEffectAsync(const std::string& path, PreloadCallback done = {});
    // Loads the effect if needed. 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    bool isEffectPlaying(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Stops its voices and drops its data.
    void unloadEffect(const std::string& path);
    void unloadAllEffects();
    bool isEffectLoaded(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    // Clamped to 0..1; applies to playing effects too.
    void setEffectsVolume(float volume);

    // --- the host's pause and resume ------------------------------------
    void pauseForBackground();
    void resumeFromBackground();
    bool isInBackground() const { return inBackground_; }

    // Blocks until the loader has decoded every queued preload (tests).
    void waitForAsyncIdle();

    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Decoded {
        std::unique_ptr<AudioBackend::Sound> sound;  // null when reading or decoding failed
        bool unreadable = false;
        std::string error;
    };

    // Full path, or "" (FileUtils has logged the missing name).
    static std::string resolve(const std::string& path);
    AudioBackend::Sound* loadEffect(const std::string& fullPath);
    bool loadMusic(const std::string& fullPath);
    void reportOnce(const std::string& fullPath, const char* what, const std::string& detail = std::string());
    // Drops the ids whose voices have ended.
    void pruneEffects();
    void stopEffectsOf(const std::string& fullPath);
    void dropAllSounds();
    // On the GL thread: a preload decoded (decoded) or answered without
    // decoding (null).
    void finishPreload(const std::string& fullPath, unsigned generation, Decoded* decoded,
                       const PreloadCallback& done);

    std::unique_ptr<AudioBackend> backend_;

    std::map<std::string, std::unique_ptr<AudioBackend::Sound>> effects_;
    // Bumped by an unload, so a preload decoded before it is thrown away.
    std::map<std::string, unsigned> generations_;
    std::map<unsigned, std::string> liveEffects_;  // id -> full path
    unsigned nextId_ = 1;
    float effectsVolume_ = 1.f;

    std::unique_ptr<AudioBackend::Sound> music_;
    std::string musicPath_;
    float musicVolume_ = 1.f;

    bool inBackground_ = false;
    std::set<unsigned> heldEffects_;  // paused by the background, resumed after it
    bool musicHeld_ = false;

    std::set<std::string> reported_;

    // Last member: stopped first, so no decode outlives the back end.
    WorkQueue loader_{"AudioEngine"};
};

}  // namespace engine
