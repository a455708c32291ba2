// The SDL_mixer back end on SDL's "dummy" driver, so it runs on machines
// without sound hardware: real OGG and MP3 files decode and play, broken
// ones play nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "unit/TempDir.h"

namespace engine {
namespace {

// Drives AudioEngine through a real SDL_mixer back end on SDL's dummy driver, with a fixture that
// builds a new engine around each test. SetUp opens the back end, moves it into the engine and
// keeps the engine pointer that the tests call; TearDown destroys the engine, so that pointer is
// good for one test. Sounds come from the test data folder, and damaged files are written to a
// per-test temporary directory. The last test does without the fixture, because it needs the audio
// device to fail to open.
class AudioSdlMixerTest : public ::testing::Test {
protected:
    // The order matters. The driver variable has to be set before SDL opens audio, and an earlier
    // engine has to be gone before open() runs, because a second open fails while the first is
    // still live.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioEngine::destroyInstance();  // SDL_mixer opens once per process
        fu->reset();
        fu->setSearchPaths({std::string(COLORING_TEST_DATA) + "/audio", dir.path()});
        std::string error;
        std::unique_ptr<AudioBackend> backend = SdlMixerAudioBackend::open(&error);
        // A fatal failure here makes gtest skip the test body, so no test goes on to use a null
        // audio pointer; TearDown still runs.
        ASSERT_TRUE(backend) << error;
        audio = AudioEngine::resetWithBackend(std::move(backend));
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        fu->reset();
    }

    FileUtils* fu = FileUtils::getInstance();
    AudioEngine* audio = nullptr;
    testing::TempDir dir;
};

TEST_F(AudioSdlMixerTest, OggAndMp3EffectsPlayPauseAndStop) {
    for (const char* name : {"tone.ogg", "tone.mp3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(audio->preloadEffect(name));
        // Looping, so the 0.4 s clip cannot end before the checks.
        const unsigned id = audio->playEffect(name, true);
        // Id 0 means that no voice started, so the checks below would prove nothing with it.
        ASSERT_NE(id, 0u);
        EXPECT_TRUE(audio->isEffectPlaying(id));
        audio->pauseEffect(id);
        // A paused voice counts as not playing, yet it keeps its id, so the same id can resume it.
        EXPECT_FALSE(audio->isEffectPlaying(id));
        audio->resumeEffect(id);
        EXPECT_TRUE(audio->isEffectPlaying(id));
        audio->stopEffect(id);
        EXPECT_FALSE(audio->isEffectPlaying(id));
    }
}

TEST_F(AudioSdlMixerTest, OggAndMp3MusicPlaysAndStops) {
    for (const char* name : {"tone.ogg", "tone.mp3"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(audio->playBackgroundMusic(name, true));
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->pauseBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        audio->resumeBackgroundMusic();
        // Rewinding may not stop the music: the check comes after both the resume and the rewind.
        audio->rewindBackgroundMusic();
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        audio->setBackgroundMusicVolume(0.5f);
        audio->stopBackgroundMusic(true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
}

TEST_F(AudioSdlMixerTest, ManyVoicesAtOnceEachKeepTheirOwnId) {
    // More than the mixer's first allotment of channels.
    std::vector<unsigned> ids;
    // SDL_mixer allocates 8 channels by default, so 40 voices need more. They loop so that the
    // first is still playing when the last has started.
    for (int i = 0; i < 40; ++i) ids.push_back(audio->playEffect("tone.ogg", true));
    for (size_t i = 0; i < ids.size(); ++i) {
        ASSERT_NE(ids[i], 0u) << i;
        EXPECT_TRUE(audio->isEffectPlaying(ids[i])) << i;
    }
    audio->stopEffect(ids[3]);
    EXPECT_FALSE(audio->isEffectPlaying(ids[3]));
    EXPECT_TRUE(audio->isEffectPlaying(ids[4]));
    // A new voice may take the freed channel; the old id still reaches nothing.
    const unsigned fresh = audio->playEffect("tone.mp3", true);
    // If an id were just a channel number, this second stop of ids[3] could silence the fresh
    // voice.
    audio->stopEffect(ids[3]);
    EXPECT_TRUE(audio->isEffectPlaying(fresh));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(fresh));
}

TEST_F(AudioSdlMixerTest, BrokenFilesPlayNothing) {
    dir.write("text.ogg", "OggS but nothing after the magic");
    dir.write("noise.mp3", std::string(600, '\x55'));
    // The explicit length of 6 keeps the zero byte and the one after it; without it the string
    // would end after the four letters.
    dir.write("truncated.ogg", std::string("OggS\0\x02", 6));
    // The last name is never written, so a missing file has to give the same results as a damaged
    // one.
    for (const char* name : {"text.ogg", "noise.mp3", "truncated.ogg", "absent.ogg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(audio->playEffect(name), 0u);
        EXPECT_FALSE(audio->playBackgroundMusic(name, true));
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
}

TEST_F(AudioSdlMixerTest, DecodesAsynchronousPreloadsOffTheGLThread) {
    bool ogg = false;
    bool mp3 = false;
    // The callbacks write to locals by reference, so they must have run before the test returns.
    audio->preloadEffectAsync("tone.ogg", [&](bool ok) { ogg = ok; });
    audio->preloadEffectAsync("tone.mp3", [&](bool ok) { mp3 = ok; });
    // Both decodes are waited out before the frame step, so one step is enough for the two flags
    // to be set by the checks.
    audio->waitForAsyncIdle();
    AudioEngine::frameStep(1.f / 60);
    EXPECT_TRUE(ogg);
    EXPECT_TRUE(mp3);
    EXPECT_TRUE(audio->isEffectLoaded("tone.ogg"));
    EXPECT_NE(audio->playEffect("tone.mp3"), 0u);
}

TEST_F(AudioSdlMixerTest, OnlyOneMixerOpensAtATime) {
    std::string error;
    // The fixture's back end is still open here, so this call has to return null and put the
    // reason in error.
    EXPECT_FALSE(SdlMixerAudioBackend::open(&error));
    EXPECT_NE(error.find("already open"), std::string::npos) << error;
}

TEST(AudioPlatformTest, WithoutAnAudioDeviceTheEngineRunsSilently) {
    // getInstance() must build a new engine while the variable names a driver that does not exist,
    // so any engine still there goes first.
    AudioEngine::destroyInstance();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    FileUtils* fu = FileUtils::getInstance();
    fu->reset();
    fu->setSearchPaths({std::string(COLORING_TEST_DATA) + "/audio"});
    {
        // The capture has to start before getInstance(), as the message is logged while the engine
        // is being set up.
        ScopedLogCapture log;
        AudioEngine* audio = AudioEngine::getInstance();
        EXPECT_STREQ(audio->backend().name(), "recording");
        EXPECT_TRUE(log.contains("no audio device"));
        // The app's calls still work and say what a real device would.
        const unsigned id = audio->playEffect("tone.ogg", true);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(audio->isEffectPlaying(id));
        EXPECT_TRUE(audio->playBackgroundMusic("tone.mp3", true));
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    }
    // The silent engine and the bad driver name would otherwise carry over to later tests in the
    // same process.
    AudioEngine::destroyInstance();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fu->reset();
}

}  // namespace
}  // namespace engine
