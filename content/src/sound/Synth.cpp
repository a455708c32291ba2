// Voices and helpers of the pack's synthesiser (see Synth.h).
#include "content/src/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace contentgen::sound {

namespace {
// Renders short sounds as mono float buffers and provides the operations that shape them. The
// render functions size a zeroed buffer from the duration and rate, then compute its samples at t
// = i / rate. Tones and pads take their level from adsr(), while bells, plucks and noise end with
// fadeEdges(). No state survives between calls and randomness comes from a seed passed in, so
// equal arguments give equal samples.
constexpr double kTwoPi = 6.283185307179586;

// Phase is counted in cycles, not radians, and only its fraction matters. Using floor keeps
// negative phases in range: -0.028, a start phase in renderPad(), becomes 0.972. The triangle runs
// from -1 at phase 0 through 0 at 0.25 to 1 at 0.5 and back.
double waveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return 2.0 * p - 1.0;
    }
    return 0.0;
}
}  // namespace

void Buffer::ensure(double t) {
    // Rounding up guarantees the full duration: 0.0001 s at 22050 Hz is 2.205 samples, so 3 are
    // kept. A negative time counts as zero, and a longer buffer is never shortened.
    const size_t n = size_t(std::ceil(std::max(0.0, t) * rate));
    if (samples.size() < n) samples.resize(n, 0.0f);
}

void Buffer::mix(const Buffer& other, double t, float gain) {
    // Rounds to the nearest sample, so 0.0001 s at 22050 Hz starts at index 2; negative times
    // start at 0. This buffer's rate places the sound, and the other's rate is not checked. Sums
    // are not limited and may pass 1.
    const size_t start = size_t(std::max(0.0, t) * rate + 0.5);
    if (samples.size() < start + other.samples.size()) samples.resize(start + other.samples.size(), 0.0f);
    for (size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += other.samples[i] * gain;
}

// Note 69 is 440 Hz and 12 steps double the frequency: 81 gives 880 Hz, 60 about 261.6 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// With hold 0.2, attack 0.005, decay 0.05, sustain 0.7 and release 0.05, the level is 0.5 at t =
// 0.0025, 0.85 at 0.03, 0.7 at 0.1 and 0.35 at 0.225.
float adsr(double t, double hold, double attack, double decay, float sustain, double release) {
    if (t < 0) return 0.0f;
    auto held = [&](double u) -> double {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (decay > 0 ? u / decay : 1.0);
        return sustain;
    };
    if (t <= hold) return float(held(t));
    const double r = t - hold;
    if (r >= release || release <= 0) return 0.0f;
    // The release starts from the level reached at `hold`, not from `sustain`, so a note let go
    // during its attack or decay fades without a jump.
    return float(held(hold) * (1.0 - r / release));
}

Buffer renderTone(const Tone& tone, int rate) {
    Buffer out;
    out.rate = rate;
    const double total = tone.seconds + tone.release;
    out.samples.resize(size_t(total * rate) + 1, 0.0f);
    double phase = 0;
    // startHz must not be zero. Raising this ratio to k makes equal times cover equal musical
    // intervals: 440 to 880 Hz passes about 622 Hz halfway. Since k stops at 1, the pitch stays at
    // endHz during the release.
    const double ratio = tone.endHz / tone.startHz;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) / rate;
        const double k = std::min(1.0, t / std::max(1e-6, tone.seconds));
        double hz = tone.startHz * std::pow(ratio, k);
        if (tone.vibratoHz > 0) hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        // Phase is accumulated instead of computed as hz * t, which would make the wave jump
        // whenever glide or vibrato changes hz.
        phase += hz / rate;
        const float env = adsr(t, tone.seconds, tone.attack, tone.decay, tone.sustain, tone.release);
        out.samples[i] = float(waveAt(tone.wave, phase)) * env * tone.gain;
    }
    return out;
}

Buffer renderBell(double hz, double seconds, int rate, float brightness) {
    Buffer out;
    out.rate = rate;
    out.samples.resize(size_t(seconds * rate) + 1, 0.0f);
    // Partials of a struck bar: the fundamental, a fourth-ish overtone and a
    // bright shimmer that dies quickly.
    struct Partial { double ratio; float level; double decay; };
    // Columns are frequency ratio, level and decay per second; after one second the fundamental is
    // down to about 5 percent. At brightness 0.5 the levels add up to 1.36, which the factor 0.6
    // below brings to at most about 0.82.
    const Partial partials[] = {
        {1.0, 1.0f, 3.0}, {2.0, 0.35f * brightness, 5.0}, {3.93, 0.25f * brightness, 9.0}, {5.4, 0.12f * brightness, 14.0}};
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (const Partial& p : partials) v += p.level * std::exp(-p.decay * t) * std::sin(kTwoPi * hz * p.ratio * t);
        const double attack = std::min(1.0, t / 0.002);
        out.samples[i] = float(v * attack * 0.6);
    }
    // No fade-in is needed because the 2 ms attack ramp already starts at zero.
    fadeEdges(out, 0, 20);
    return out;
}

Buffer renderPluck(double hz, double seconds, int rate, uint32_t seed, float damping) {
    Buffer out;
    out.rate = rate;
    out.samples.resize(size_t(seconds * rate) + 1, 0.0f);
    // The pitch is set by a whole number of samples: 440 Hz at 22050 Hz gives 50, which sounds at
    // 441 Hz. The minimum of 2 ensures that a cell and its neighbour are different.
    const int period = std::max(2, int(rate / hz + 0.5));
    std::vector<float> line(period);
    Rng rng(seed);
    for (float& s : line) s = rng.uniform(-1.0, 1.0);
    // Soften the excitation so the string sounds warm rather than harsh.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 1; i < period; ++i) line[i] = 0.5f * (line[i] + line[i - 1]);
    int index = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const int nextIndex = (index + 1) % period;
        const float value = line[index];
        // The line is a ring that is read and rewritten in place. Averaging neighbours removes
        // high frequencies on each pass and `damping` lowers the level, so the noise settles into
        // a fading tone.
        line[index] = damping * 0.5f * (line[index] + line[nextIndex]);
        out.samples[i] = value * 0.7f;
        index = nextIndex;
    }
    fadeEdges(out, 1, 30);
    return out;
}

Buffer renderNoise(const NoiseShape& shape, int rate) {
    Buffer out;
    out.rate = rate;
    out.samples.resize(size_t(shape.seconds * rate) + 1, 0.0f);
    Rng rng(shape.seed);
    // Zero-delay-feedback state-variable band-pass: stable at any centre
    // frequency below Nyquist, unlike the textbook form.
    double ic1 = 0, ic2 = 0;
    const double ratio = shape.toHz / shape.fromHz;
    const double k = 1.0 / std::max(0.05, shape.q);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) / rate;
        const double along = std::min(1.0, t / std::max(1e-6, shape.seconds));
        // The cap at 0.45 of the rate keeps the tangent below well clear of its pole at half the
        // rate, where g would grow without bound.
        const double hz = std::min(rate * 0.45, shape.fromHz * std::pow(ratio, along));
        const double g = std::tan(3.141592653589793 * hz / rate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = rng.uniform(-1.0, 1.0) - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // ic1 and ic2 carry the filter's memory to the next sample, so they must be updated after
        // v1 and v2 have been computed from the old values.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        const double band = v1 * k;  // unity gain at the centre
        double env = shape.attack > 0 ? std::min(1.0, t / shape.attack) : 1.0;
        if (shape.decayPerSecond > 0) env *= std::exp(-shape.decayPerSecond * t);
        // The factor swings between 1 and 1 - wobbleDepth; a depth of 0.6 moves the level between
        // 1.0 and 0.4.
        if (shape.wobbleHz > 0) env *= 1.0 - shape.wobbleDepth * 0.5 * (1.0 + std::sin(kTwoPi * shape.wobbleHz * t));
        out.samples[i] = float(band * env) * shape.gain;
    }
    fadeEdges(out, 2, 15);
    return out;
}

Buffer renderPad(const std::vector<int>& midiNotes, double seconds, int rate, float gain) {
    Buffer out;
    out.rate = rate;
    out.samples.resize(size_t(seconds * rate) + 1, 0.0f);
    // Three slightly detuned voices per note beat against each other; 440 Hz becomes 438.24, 440
    // and 442.2 Hz. Division by 3 below keeps one note within `gain`, but notes add up, so a
    // larger chord can get louder.
    const double detune[] = {-0.004, 0.0, 0.005};
    for (int note : midiNotes) {
        for (double d : detune) {
            const double hz = noteHz(note) * (1.0 + d);
            double phase = d * 7.0;  // spread the start phases
            for (size_t i = 0; i < out.samples.size(); ++i) {
                const double t = double(i) / rate;
                phase += hz / rate;
                // The 0.6 s release is taken out of `seconds`, so the pad fades out within its
                // buffer. This expects a duration above 0.6 s.
                const float env = adsr(t, seconds - 0.6, 0.5, 0.3, 0.8f, 0.6);
                out.samples[i] += float(waveAt(Wave::Triangle, phase)) * env * gain / 3.0f;
            }
        }
    }
    lowPass(out, 1800);
    return out;
}

void fadeEdges(Buffer& buffer, double fadeInMs, double fadeOutMs) {
    const size_t n = buffer.samples.size();
    // Fades are limited to the buffer length. In a very short buffer they overlap and multiply; a
    // fade of zero samples skips its loop, so nothing is divided by zero.
    const size_t fin = std::min(n, size_t(fadeInMs * buffer.rate / 1000.0));
    const size_t fout = std::min(n, size_t(fadeOutMs * buffer.rate / 1000.0));
    for (size_t i = 0; i < fin; ++i) buffer.samples[i] *= float(i) / float(fin);
    for (size_t i = 0; i < fout; ++i) buffer.samples[n - 1 - i] *= float(i) / float(fout);
}

void lowPass(Buffer& buffer, double cutoffHz) {
    // The share of the gap to the input closed per sample: at 22050 Hz, 1800 Hz gives about 0.40
    // and 7000 Hz about 0.86.
    const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / buffer.rate);
    double y = 0;
    for (float& s : buffer.samples) {
        y += a * (s - y);
        s = float(y);
    }
}

float peakOf(const Buffer& buffer) {
    float peak = 0;
    for (float s : buffer.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void normalisePeak(Buffer& buffer, float peak) {
    const float current = peakOf(buffer);
    // Also avoids dividing by a zero peak.
    if (current <= 1e-9f) return;
    const float k = peak / current;
    for (float& s : buffer.samples) s *= k;
}

Buffer resample(const Buffer& in, int rate) {
    // Returning early for empty input also protects the size() - 1 below from wrapping.
    if (in.rate == rate || in.samples.empty()) {
        Buffer copy = in;
        copy.rate = rate;
        return copy;
    }
    Buffer out;
    out.rate = rate;
    const size_t n = size_t(double(in.samples.size()) * rate / in.rate);
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double src = double(i) * in.rate / rate;
        const size_t a = size_t(src);
        // The last sample is its own neighbour at the end. Doubling the rate of 3 samples gives 6,
        // and the sixth reads position 2.5, where both a and b are 2.
        const size_t b = std::min(a + 1, in.samples.size() - 1);
        const double f = src - double(a);
        out.samples[i] = float(in.samples[a] * (1.0 - f) + in.samples[b] * f);
    }
    return out;
}

}  // namespace contentgen::sound
