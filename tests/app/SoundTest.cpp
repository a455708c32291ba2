// The two sound front ends on the recording audio back end: switches,
// ".ogg" twins, music that is not restarted, effects that are remembered.
#include <gtest/gtest.h>

#include <algorithm>

#include "LumoSoundManager.h"
#include "SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "unit/TempDir.h"

namespace {

using engine::testing::TempDir;

// Runs the two sound managers against a recording back end in a temporary directory, so that tests
// can read what would have been played as text entries. The fixture writes the files and points
// the search path and settings at them before it installs the engine, then resets the static state
// of LumoSoundManager. Tests call a manager and check the recorded entries, the engine's state or
// the manager's own answers. File lookup, settings, engine and remembered effects are shared by
// the whole process, which is why both SetUp and TearDown reset them.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // Only a and m have an .ogg beside the .mp3; b, pop and the two bgm tracks have none, and
        // the tests on path lookup depend on that difference.
        for (const char* f : {"sound/a.mp3", "sound/a.ogg", "sound/b.mp3", "sound/bgm1.mp3", "sound/bgm2.mp3",
                              "sound/pop.mp3", "sound/m.mp3", "sound/m.ogg"}) {
            dir.write(f, "sound bytes");
        }
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        engine::UserDefault::resetForTesting(dir.path());
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        backend->setSoundLength("bgm1.mp3", 30);
        backend->setSoundLength("bgm2.mp3", 30);
        backend->setSoundLength("m.ogg", 30);
        // The plain pointer has to be taken before the move, since ownership of the back end
        // leaves this function with it.
        recording = backend.get();
        engine::AudioEngine::resetWithBackend(std::move(backend));
        // Looked-up paths outlive a test while the directory does not, so an answer kept from an
        // earlier test could name a file in another directory.
        LumoSoundManager::resetForTesting();
    }
    void TearDown() override {
        engine::AudioEngine::destroyInstance();
        LumoSoundManager::resetForTesting();
        engine::UserDefault::resetForTesting("");
        engine::FileUtils::getInstance()->reset();
    }

    // Counts entries that begin with the prefix; rfind with position 0 can match only at the
    // start. A shorter prefix takes in more: "play " also counts the "play music" entries.
    int count(const std::string& prefix) const {
        auto calls = recording->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

    TempDir dir;
    // Borrowed from the audio engine, so it must not be used once TearDown has destroyed the
    // instance.
    engine::RecordingAudioBackend* recording = nullptr;
};

TEST_F(Sound, SwitchesPersistWithDefaultsOn) {
    SoundManager* sm = SoundManager::it();
    EXPECT_TRUE(sm->returnBGMenable());
    EXPECT_TRUE(sm->returnEffectenable());
    EXPECT_EQ(sm->getBGMType(), 1);
    sm->setBGMenable(false);
    sm->setEffectenable(false);
    engine::UserDefault::resetForTesting(dir.path());  // read back from the file
    EXPECT_FALSE(sm->returnBGMenable());
    EXPECT_FALSE(sm->returnEffectenable());
    EXPECT_EQ(count("play"), 0);  // switching starts nothing
}

TEST_F(Sound, EffectsOffNeitherPlayNorChangeVolume) {
    SoundManager* sm = SoundManager::it();
    sm->setEffectenable(false);
    // 0.3 differs from the 0.56 passed below, so a switched-off effect that still set the volume
    // would show.
    audio()->setEffectsVolume(0.3f);
    sm->playEffect("pop", 0.56f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.3f);
    EXPECT_EQ(count("play "), 0);

    sm->setEffectenable(true);
    sm->playEffect("pop", 0.56f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.56f);
    EXPECT_EQ(count("play "), 1);
    auto calls = recording->calls();
    // The short name must have become sound/pop.mp3. The path is looked for anywhere in a play
    // entry, so a directory in front of it does not matter.
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("sound/pop.mp3") != std::string::npos &&
                                                             c.rfind("play ", 0) == 0; }),
              calls.end());
}

TEST_F(Sound, MusicOffLeavesTrackLoadedAndPausedUntilResumed) {
    SoundManager* sm = SoundManager::it();
    sm->setBGMenable(false);
    sm->playBGM(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    sm->resumeBGM();  // still off: stays paused
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // Had the switched-off track been running silently, it would now stand at 5 of its 30 seconds,
    // and the position check below would fail.
    recording->advance(5);
    sm->setBGMenable(true);
    sm->resumeBGM();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(recording->musicPosition(), 0.f);  // from its start

    // Choosing another type while music is on must start the new track by itself, without a
    // further playBGM call.
    sm->setBGMType(2);
    EXPECT_EQ(sm->getBGMType(), 2);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(count("play music " + dir.path() + "sound/bgm2.mp3"), 1);
}

TEST_F(Sound, OggTwinPreferredAndResolvesToItself) {
    const std::string ogg = dir / "sound/a.ogg";
    EXPECT_EQ(LumoSoundManager::convFilePath("sound/a.mp3"), ogg);
    EXPECT_EQ(LumoSoundManager::convFilePath(ogg), ogg);
    // Without a twin the name comes back exactly as given, still relative, while a found twin
    // comes back as a full path. "ab" is too short to hold an extension and must pass through as
    // well.
    EXPECT_EQ(LumoSoundManager::convFilePath("sound/b.mp3"), "sound/b.mp3");
    EXPECT_EQ(LumoSoundManager::convFilePath("ab"), "ab");
    EXPECT_EQ(LumoSoundManager::convFilePath(""), "");

    // The answer is kept for the process: a twin that appears later is not seen.
    dir.write("sound/b.ogg", "sound bytes");
    EXPECT_EQ(LumoSoundManager::convFilePath("sound/b.mp3"), "sound/b.mp3");

    LumoSoundManager::playEffect("sound/a.mp3");
    EXPECT_EQ(count("play 1 " + ogg), 1);
    // The effect is remembered under the resolved .ogg path, not under the .mp3 name that was
    // asked for.
    EXPECT_TRUE(LumoSoundManager::isEffectRecorded(ogg));
    EXPECT_TRUE(LumoSoundManager::isSoundFileExist("sound/a.mp3"));
    EXPECT_FALSE(LumoSoundManager::isSoundFileExist("sound/none.mp3"));
}

TEST_F(Sound, UnloadAllEmptiesTheLoadedSet) {
    LumoSoundManager::preloadEffect("sound/a.mp3");   // resolves to the twin
    LumoSoundManager::preloadEffect("sound/b.mp3");   // no twin
    LumoSoundManager::playEffect("sound/pop.mp3");
    LumoSoundManager::preloadEffect("sound/missing.mp3");
    // a, b, pop and missing make 4: played effects count like preloaded ones, and a name without a
    // file is counted too.
    EXPECT_EQ(LumoSoundManager::loadedEffectCount(), 4u);
    LumoSoundManager::unloadAllEffects();
    EXPECT_EQ(LumoSoundManager::loadedEffectCount(), 0u);
    // Each effect is asked for under its resolved name, the full .ogg path for a and the unchanged
    // name for b.
    EXPECT_FALSE(audio()->isEffectLoaded(dir / "sound/a.ogg"));
    EXPECT_FALSE(audio()->isEffectLoaded("sound/b.mp3"));
}

TEST_F(Sound, SameMusicNotRestartedWhilePlaying) {
    LumoSoundManager::playBackgroundMusic("sound/m.mp3");
    LumoSoundManager::playBackgroundMusic("sound/m.mp3");
    EXPECT_EQ(count("play music"), 1);
    LumoSoundManager::pauseBackgroundMusic();
    // A paused track does not count as playing, so the same request starts it again and the count
    // goes from 1 to 2.
    LumoSoundManager::playBackgroundMusic("sound/m.mp3");
    EXPECT_EQ(count("play music"), 2);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // Not skipping when asked not to.
    LumoSoundManager::playBackgroundMusic("sound/m.mp3", true, false, true);
    EXPECT_EQ(count("play music"), 3);

    LumoSoundManager::stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    LumoSoundManager::setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(LumoSoundManager::getBackgroundMusicVolume(), 0.25f);
}

}  // namespace
