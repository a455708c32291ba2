// A small synthesiser for the pack's effects, notes and music: mono float
// buffers, a handful of voices (tones, chirps, bells, plucks, filtered
// noise) and the envelopes that keep them click-free. Everything is
// deterministic: noise comes from a seeded generator, never from the clock.
#pragma once

#include <cstdint>
#include <vector>

#include "content/src/core/Random.h"

namespace contentgen::sound {

struct Buffer {
    int rate = 22050;
    std::vector<float> samples;

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
    // Grows the buffer (with silence) so that it holds at least t seconds.
    void ensure(double t);
    // Adds another buffer of the same rate at time t (seconds), scaled by gain.
    void mix(const Buffer& other, double t, float gain = 1.0f);
};

// Noise and musical choices come from the generator's seeded numbers.
using Rng = contentgen::Random;

double noteHz(int midi);

// Attack-decay-sustain-release envelope value at time t of a note that is
// held for `hold` seconds; zero after hold + release.
float adsr(double t, double hold, double attack, double decay, float sustain, double release);

enum class Wave { Sine, Triangle, Square, Saw };

struct Tone {
    double startHz = 440;
    double endHz = 440;       // the pitch glides exponentially to it
    double seconds = 0.2;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double decay = 0.05;
    float sustain = 0.7f;
    double release = 0.05;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the pitch
    float gain = 1.0f;
};

// A tone rendered at `rate`; the release follows the held time.
Buffer renderTone(const Tone& tone, int rate);

// A bell or xylophone strike: a few inharmonic partials with their own decays.
Buffer renderBell(double hz, double seconds, int rate, float brightness = 0.5f);

// A plucked string (Karplus-Strong), soft and warm.
Buffer renderPluck(double hz, double seconds, int rate, uint32_t seed, float damping = 0.996f);

// Noise through a band-pass whose centre glides from fromHz to toHz, shaped
// by an attack and an exponential decay; `wobbleHz` modulates the level
// (scribbles, rubbing).
struct NoiseShape {
    double seconds = 0.3;
    double fromHz = 1000;
    double toHz = 1000;
    double q = 1.0;
    double attack = 0.01;
    double decayPerSecond = 4.0;  // 0: no decay
    double wobbleHz = 0;
    float wobbleDepth = 0;
    float gain = 1.0f;
    uint32_t seed = 1;
};
Buffer renderNoise(const NoiseShape& shape, int rate);

// Soft pad chord: detuned triangle voices with a slow attack.
Buffer renderPad(const std::vector<int>& midiNotes, double seconds, int rate, float gain = 0.3f);

// Short fades at both ends (milliseconds), so no buffer starts or ends with a click.
void fadeEdges(Buffer& buffer, double fadeInMs, double fadeOutMs);

// One-pole low-pass at cutoff Hz, in place.
void lowPass(Buffer& buffer, double cutoffHz);

// Scales so the highest peak sits at `peak` (linear, below 1: never clipped).
// A silent buffer stays silent.
void normalisePeak(Buffer& buffer, float peak);

float peakOf(const Buffer& buffer);

// Resamples linearly (speech comes at the speaker's own rate).
Buffer resample(const Buffer& in, int rate);

}  // namespace contentgen::sound
