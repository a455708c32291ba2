// The "sounds" step: every effect, note, spoken line and music loop the app
// plays, as "sound/<name>.mp3" with its ".ogg" twin (the app prefers the
// Ogg file when both exist).
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"
#include "content/src/sound/Effects.h"
#include "content/src/sound/Encode.h"
#include "content/src/sound/Music.h"
#include "content/src/sound/SpokenLines.h"

namespace contentgen::sound {

namespace {
// Peaks stay well under full scale: lossy coding overshoots on noisy sounds,
// and nothing the app plays may clip.
constexpr float kEffectPeak = 0.72f;
constexpr float kMusicPeak = 0.6f;

struct Job {
    std::string name;
    Buffer buffer;
    std::string source;
    int kbps;
};

void checkSamples(Pack& pack, const Job& job) {
    const std::string file = "sound/" + job.name + ".mp3";
    if (job.buffer.samples.empty()) pack.fail("the sound is empty", file);
    for (float s : job.buffer.samples)
        if (!std::isfinite(s)) pack.fail("the synthesiser produced a value that is not a number", file);
}

void writeJob(Pack& pack, Job& job, float peak, int serial, bool loop = false) {
    checkSamples(pack, job);
    normalisePeak(job.buffer, peak);
    // A few milliseconds of fade at each end, so no sound starts or stops
    // with a click; a loop's end runs on into its start and keeps both.
    if (!loop) fadeEdges(job.buffer, 6, 15);
    const Encoded mp3 = encodeMp3(job.buffer, job.kbps);
    if (!mp3.ok()) pack.fail("MP3 encoding failed: " + mp3.error, "sound/" + job.name + ".mp3");
    const Encoded ogg = encodeOgg(job.buffer, job.kbps >= 64 ? 0.3f : 0.2f, serial);
    if (!ogg.ok()) pack.fail("Ogg Vorbis encoding failed: " + ogg.error, "sound/" + job.name + ".ogg");
    pack.writeFile("sound/" + job.name + ".mp3", std::string(mp3.bytes.begin(), mp3.bytes.end()), job.source);
    pack.writeFile("sound/" + job.name + ".ogg", std::string(ogg.bytes.begin(), ogg.bytes.end()), job.source);
}

// Stream serials are fixed per file, so the bytes never change between runs.
int serialOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return int(h & 0x7fffffff);
}

void writeSounds(Pack& pack) {
    const auto& effects = effectRecipes();
    pack.parallelFor(effects.size(), [&](size_t i) {
        Job job{effects[i].name, effects[i].render(), "synthesised (content/src/sound/Effects.cpp)", 48};
        writeJob(pack, job, kEffectPeak, serialOf(job.name));
    });

    // espeak-ng keeps global state: speak one line after the other, encode in parallel.
    std::vector<Job> spoken;
    {
        Speaker speaker;
        if (!speaker.error().empty()) pack.fail(speaker.error());
        for (const SpokenLine& line : spokenLines()) {
            std::string error;
            const Buffer raw = speaker.speak(line.text, line.voice, error);
            if (!error.empty()) pack.fail(error, "sound/" + line.name + ".mp3");
            spoken.push_back({line.name, finishSpeech(raw, kEffectRate),
                              "espeak-ng voice " + line.voice.name + ": \"" + line.text + "\"", 48});
        }
    }
    pack.parallelFor(spoken.size(), [&](size_t i) { writeJob(pack, spoken[i], kEffectPeak, serialOf(spoken[i].name)); });

    pack.parallelFor(kMusicTracks, [&](size_t i) {
        const int track = int(i) + 1;
        Job job{"bgm" + std::to_string(track), renderMusic(track), "synthesised (content/src/sound/Music.cpp)", 64};
        writeJob(pack, job, kMusicPeak, serialOf(job.name), true);
    });
}
}  // namespace

CONTENTGEN_STEP("sounds", &writeSounds);

}  // namespace contentgen::sound
