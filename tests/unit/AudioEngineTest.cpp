// The audio engine over the recording back end: what reaches the back end,
// in which order, and what is playing as simulated time passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MemoryFileSystem.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Drives the engine with fakes on both sides: an in-memory file system supplies the sounds, and a
// recording back end notes the calls it gets and simulates playback. SetUp installs the files
// first and then the engine, and hands over ownership of both fakes while keeping raw pointers for
// the tests. Time passes when a test calls AudioEngine::frameStep, so clips run out at exact
// moments. Tests check the engine's answers, the recorded call strings, or both. FileUtils and the
// engine are shared instances, so TearDown takes them back to a neutral state.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto mem = std::make_unique<MemoryFileSystem>();
        mem->addFile("/pack/sound/click.mp3", "click");
        mem->addFile("/pack/sound/wind.mp3", "wind");
        mem->addFile("/pack/sound/bgm1.mp3", "bgm1");
        mem->addFile("/pack/sound/bgm2.mp3", "bgm2");
        mem->addFile("/pack/sound/empty.mp3", "");
        mem->addFile("/pack/sound/broken.mp3", "not a sound");
        // Taken before the move below, after which FileUtils owns the file system. The pointer
        // holds until TearDown replaces the back end.
        files = mem.get();
        fu->reset();
        fu->setBackend(std::move(mem));
        fu->setSearchPaths({"/pack"});

        auto backend = std::make_unique<RecordingAudioBackend>();
        rec = backend.get();
        // Lengths decide when a clip that does not loop ends in simulated time: 0.5 s for the
        // click and 10 s for the first track. The tests' time steps are chosen around these two
        // numbers.
        rec->setSoundLength("sound/click.mp3", 0.5f);
        rec->setSoundLength("sound/bgm1.mp3", 10.f);
        rec->setUndecodable("sound/broken.mp3");
        audio = AudioEngine::resetWithBackend(std::move(backend));
        rec->clearCalls();  // the initial volumes
    }
    void TearDown() override {
        // The engine goes first, while the file system it was set up with is still in place. The
        // raw pointers must not be used after this.
        AudioEngine::destroyInstance();
        fu->reset();
        fu->setBackend(nullptr);
    }

    FileUtils* fu = FileUtils::getInstance();
    MemoryFileSystem* files = nullptr;
    RecordingAudioBackend* rec = nullptr;
    AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, AnEffectPlaysForItsLengthAndPausedTimeDoesNotCount) {
    const unsigned id = audio->playEffect("sound/click.mp3");
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(id));

    AudioEngine::frameStep(0.3f);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->pauseEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    AudioEngine::frameStep(5.f);  // paused: the clip does not run out
    audio->resumeEffect(id);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    AudioEngine::frameStep(0.1f);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    AudioEngine::frameStep(0.1f);  // 0.5 s heard in all
    EXPECT_FALSE(audio->isEffectPlaying(id));
    // An ended voice ignores further calls.
    audio->resumeEffect(id);
    audio->stopEffect(id);
    // The list ends at "resume 1": the resume and stop after the clip ended were dropped by the
    // engine and never reached the back end.
    EXPECT_EQ(rec->calls(), (Calls{"decode /pack/sound/click.mp3", "play 1 /pack/sound/click.mp3", "pause 1",
                                   "resume 1"}));
}

TEST_F(AudioEngineTest, LoopingEffectsRunUntilStoppedAndIdsNeverReachAnotherVoice) {
    const unsigned loop = audio->playEffect("sound/click.mp3", true);
    const unsigned once = audio->playEffect("sound/click.mp3");
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(loop, once);
    // 7.3 s is 14 whole rounds of the 0.5 s click and part of another, so the looping voice is
    // still going while the single one ended long ago.
    AudioEngine::frameStep(7.3f);
    EXPECT_TRUE(audio->isEffectPlaying(loop));
    EXPECT_FALSE(audio->isEffectPlaying(once));

    // A new voice never gets the id of an ended one.
    const unsigned next = audio->playEffect("sound/click.mp3");
    EXPECT_NE(next, once);
    EXPECT_NE(next, loop);
    audio->stopEffect(once);  // stale: must not stop `next`
    EXPECT_TRUE(audio->isEffectPlaying(next));

    audio->stopEffect(loop);
    EXPECT_FALSE(audio->isEffectPlaying(loop));
    // Stopping twice, stopping id 0, which playEffect returns for failure, and pausing an unknown
    // id must all do nothing. The count of "stop" calls at the end shows that the second stop was
    // not passed on.
    audio->stopEffect(loop);
    audio->stopEffect(0);
    audio->pauseEffect(12345);
    EXPECT_TRUE(audio->isEffectPlaying(next));
    // One decode for all three plays.
    Calls calls = rec->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "decode /pack/sound/click.mp3"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stop " + std::to_string(loop)), 1);
}

TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether) {
    const unsigned a = audio->playEffect("sound/click.mp3", true);
    const unsigned b = audio->playEffect("sound/wind.mp3", true);
    const unsigned c = audio->playEffect("sound/wind.mp3");
    // Paused on its own before the general pause. resumeAllEffects makes no difference between the
    // two and wakes this voice as well, unlike the host's resume, which leaves such a voice
    // paused.
    audio->pauseEffect(c);
    audio->pauseAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_FALSE(audio->isEffectPlaying(b));
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    EXPECT_TRUE(audio->isEffectPlaying(c));
    audio->stopAllEffects();
    for (unsigned id : {a, b, c}) EXPECT_FALSE(audio->isEffectPlaying(id)) << id;
    // Music is not an effect.
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", true));
    audio->stopAllEffects();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingEmptyAndCorruptFilesPlayNothingAndAreLoggedOnce) {
    struct Case {
        const char* path;
        const char* logged;  // a fragment of the one line
    };
    const Case cases[] = {
        {"sound/nowhere.mp3", "nowhere.mp3"},
        {"sound/empty.mp3", "empty or unreadable"},
        {"sound/broken.mp3", "not a playable"},
    };
    // Each file goes through playing, looping, preloading and unloading as an effect, and through
    // both music calls. The repeated attempts must fail in the same way without adding a log line
    // each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedLogCapture log;
        EXPECT_EQ(audio->playEffect(c.path), 0u);
        EXPECT_EQ(audio->playEffect(c.path, true), 0u);
        EXPECT_FALSE(audio->preloadEffect(c.path));
        EXPECT_FALSE(audio->isEffectLoaded(c.path));
        EXPECT_FALSE(audio->preloadBackgroundMusic(c.path));
        EXPECT_FALSE(audio->playBackgroundMusic(c.path, true));
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        // Unloading something that was never loaded must be harmless and must not log the problem
        // again.
        audio->unloadEffect(c.path);
        size_t mentions = 0;
        for (const LogLine& line : log.sink().lines()) {
            if (line.message.find(c.logged) != std::string::npos) ++mentions;
        }
        // Once as an effect and, for a file that exists, once as music.
        EXPECT_GE(mentions, 1u);
        EXPECT_LE(mentions, 2u);
    }
    EXPECT_EQ(audio->playEffect(""), 0u);
    // Nothing was started on the back end.
    for (const std::string& call : rec->calls()) {
        // rfind with position 0 tests for a prefix, so this catches both "play 1 ..." and "play
        // music ...". Decode attempts are allowed, since the corrupt file has to be tried.
        EXPECT_EQ(call.rfind("play", 0), std::string::npos) << call;
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheBackEnd) {
    struct Case {
        float in;
        float stored;
    };
    // Values outside 0 to 1 go to the nearer end: -0.5 becomes 0 and 3 becomes 1. NaN compares
    // false with everything, so a plain pair of range checks could let it through; it has to end
    // up as 0.
    const Case cases[] = {{0.56f, 0.56f}, {0.f, 0.f}, {1.f, 1.f}, {-0.5f, 0.f}, {3.f, 1.f}, {NAN, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        audio->setEffectsVolume(c.in);
        audio->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.stored);
        // The engine's stored value and the one at the back end are read separately, because
        // clamping just one of them would let the two drift apart.
        EXPECT_FLOAT_EQ(rec->effectsVolume(), c.stored);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(rec->musicVolume(), c.stored);
    }
}

TEST_F(AudioEngineTest, UnloadingStopsTheEffectsVoicesAndForgetsItsData) {
    ASSERT_TRUE(audio->preloadEffect("sound/click.mp3"));
    ASSERT_TRUE(audio->preloadEffect("sound/wind.mp3"));
    EXPECT_TRUE(audio->isEffectLoaded("sound/click.mp3"));
    const unsigned click = audio->playEffect("sound/click.mp3", true);
    const unsigned wind = audio->playEffect("sound/wind.mp3", true);
    // The click is looping and would not end by itself, so it is the unload that stops it. The
    // wind voice and its data must not be touched.
    audio->unloadEffect("sound/click.mp3");
    EXPECT_FALSE(audio->isEffectPlaying(click));
    EXPECT_TRUE(audio->isEffectPlaying(wind));
    EXPECT_FALSE(audio->isEffectLoaded("sound/click.mp3"));
    EXPECT_TRUE(audio->isEffectLoaded("sound/wind.mp3"));

    rec->clearCalls();
    EXPECT_NE(audio->playEffect("sound/click.mp3"), 0u);
    // A new decode as the first call proves that the unload dropped the decoded data; with the
    // data kept, the first call would be "play".
    EXPECT_EQ(rec->calls().front(), "decode /pack/sound/click.mp3");

    audio->unloadAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(wind));
    EXPECT_FALSE(audio->isEffectLoaded("sound/wind.mp3"));
    EXPECT_FALSE(audio->isEffectLoaded("sound/click.mp3"));

    // By its full path, an effect unloads even after its file has gone.
    const unsigned again = audio->playEffect("sound/wind.mp3", true);
    ASSERT_TRUE(files->removeFile("/pack/sound/wind.mp3"));
    // Clears the remembered path lookups, so that FileUtils cannot go on answering for the removed
    // file. The unload then has to find its entry by the full path alone.
    fu->purgeCachedEntries();
    audio->unloadEffect("/pack/sound/wind.mp3");
    EXPECT_FALSE(audio->isEffectPlaying(again));
}

TEST_F(AudioEngineTest, AsynchronousPreloadsCompleteInALaterFrame) {
    struct Case {
        const char* path;
        bool unloadBeforeFrame;
        bool loaded;
    };
    const Case cases[] = {
        {"sound/click.mp3", false, true},
        {"sound/nowhere.mp3", false, false},
        {"sound/broken.mp3", false, false},
        {"sound/wind.mp3", true, false},  // the unload wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<bool> results;
        audio->preloadEffectAsync(c.path, [&](bool ok) { results.push_back(ok); });
        // Waits for the background work but delivers nothing: the results arrive in frameStep.
        // This is what lets the test place an unload between the end of the work and its delivery.
        audio->waitForAsyncIdle();
        EXPECT_TRUE(results.empty());  // never from inside the call
        if (c.unloadBeforeFrame) audio->unloadEffect(c.path);
        AudioEngine::frameStep(1.f / 60);
        // Exactly one answer per request, failures included. For the unloaded wind it is false
        // although the file itself is good, so a caller is never told of data that is no longer
        // there.
        EXPECT_EQ(results, std::vector<bool>{c.loaded});
        EXPECT_EQ(audio->isEffectLoaded(c.path), c.loaded);
    }

    // Already loaded: answered in the next frame without decoding again.
    rec->clearCalls();
    bool answered = false;
    audio->preloadEffectAsync("sound/click.mp3", [&](bool ok) { answered = ok; });
    // Even with the data at hand the answer waits for the next frame, so callers can rely on the
    // call-back not running inside their own call.
    EXPECT_FALSE(answered);
    AudioEngine::frameStep(1.f / 60);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(rec->calls().empty());
    // No callback is fine too.
    audio->preloadEffectAsync("sound/bgm2.mp3");
    audio->waitForAsyncIdle();
    AudioEngine::frameStep(1.f / 60);
    EXPECT_TRUE(audio->isEffectLoaded("sound/bgm2.mp3"));
}

TEST_F(AudioEngineTest, MusicStopsKeepingOrReleasingItsData) {
    ASSERT_TRUE(audio->preloadBackgroundMusic("sound/bgm1.mp3"));
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", true));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicPath(), "/pack/sound/bgm1.mp3");
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", false));
    audio->stopBackgroundMusic(true);
    EXPECT_EQ(audio->getBackgroundMusicPath(), "");
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", true));
    // A plain stop keeps the track: its path is still reported and the second play has no "load
    // music" before it. Stopping with true releases it, which empties the path and makes the third
    // play load again.
    EXPECT_EQ(rec->calls(), (Calls{"load music /pack/sound/bgm1.mp3", "play music /pack/sound/bgm1.mp3 loop",
                                   "stop music", "play music /pack/sound/bgm1.mp3", "stop music",
                                   "load music /pack/sound/bgm1.mp3", "play music /pack/sound/bgm1.mp3 loop"}));
}

TEST_F(AudioEngineTest, MusicPausesResumesRewindsAndEndsUnlessLooping) {
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", false));
    AudioEngine::frameStep(4.f);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A hundred seconds would end the 10 s track many times over; the position must still be 4 s
    // after the resume.
    AudioEngine::frameStep(100.f);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(rec->musicPosition(), 4.f);
    audio->rewindBackgroundMusic();
    EXPECT_FLOAT_EQ(rec->musicPosition(), 0.f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The rewind put the position back to 0, so the full 10 s are needed to reach the end. Without
    // it, 6 s would have been enough.
    AudioEngine::frameStep(10.f);  // the whole track once: it ends
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // an ended track does not come back
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", true));
    // Three and a half times the track's length, so it must have started over several times.
    AudioEngine::frameStep(35.f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Started and paused at once (music switched off), it plays from its
    // start when resumed later.
    audio->playBackgroundMusic("sound/bgm1.mp3", true);
    audio->pauseBackgroundMusic();
    AudioEngine::frameStep(3.f);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The 3 s passed while the track was paused and must not have moved it from its start.
    EXPECT_FLOAT_EQ(rec->musicPosition(), 0.f);
}

TEST_F(AudioEngineTest, AnotherTrackReplacesTheMusicAndAMissingOneStopsIt) {
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", true));
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm2.mp3", true));
    EXPECT_EQ(audio->getBackgroundMusicPath(), "/pack/sound/bgm2.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // A failed preload leaves the playing track alone.
    EXPECT_FALSE(audio->preloadBackgroundMusic("sound/broken.mp3"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Unlike a failed preload, a failed play first gives up the current track, so the app is left
    // in silence and not with music it meant to replace.
    EXPECT_FALSE(audio->playBackgroundMusic("sound/nowhere.mp3", true));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, TheHostsPauseHoldsWhatSoundsAndItsResumeLetsExactlyThatGo) {
    const unsigned running = audio->playEffect("sound/click.mp3", true);
    const unsigned pausedByApp = audio->playEffect("sound/wind.mp3", true);
    // This pause belongs to the app and must survive the host's pause and resume further down.
    audio->pauseEffect(pausedByApp);
    ASSERT_TRUE(audio->playBackgroundMusic("sound/bgm1.mp3", true));

    hostPause();
    EXPECT_TRUE(audio->isInBackground());
    EXPECT_FALSE(audio->isEffectPlaying(running));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // What the app starts or resumes meanwhile waits for the foreground.
    const unsigned late = audio->playEffect("sound/click.mp3", true);
    // Starting an effect in the background still gives a valid id, so the app can handle it as
    // usual; the voice is just held until hostResume.
    ASSERT_NE(late, 0u);
    EXPECT_FALSE(audio->isEffectPlaying(late));
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The pause is a state and not a counter: after two of these, the single hostResume below must
    // be enough.
    hostPause();  // twice is once

    hostResume();
    EXPECT_FALSE(audio->isInBackground());
    EXPECT_TRUE(audio->isEffectPlaying(running));
    EXPECT_TRUE(audio->isEffectPlaying(late));
    EXPECT_FALSE(audio->isEffectPlaying(pausedByApp));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // The app pausing its music in the background keeps it paused after.
    hostPause();
    // The music is already silent here, but the engine must still record the app's wish; otherwise
    // the host's resume would bring the music back.
    audio->pauseBackgroundMusic();
    hostResume();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    hostResume();  // without a pause: nothing
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// The host may step frames before the app has used any sound. frameStep must then do nothing, and
// peekInstance reports that without creating an engine itself.
TEST(AudioEngineInstanceTest, AFrameNeverCreatesTheEngine) {
    AudioEngine::destroyInstance();
    AudioEngine::frameStep(1.f / 60);
    EXPECT_EQ(AudioEngine::peekInstance(), nullptr);
}

}  // namespace
}  // namespace engine
