// Composition and rendering of the background loops.
#include "content/src/sound/Music.h"

#include <algorithm>
#include <vector>

namespace contentgen::sound {

namespace {
struct Style {
    int root;                  // MIDI note of the key's tonic near middle C
    double bpm;
    int beatsPerBar;
    int bars;                  // a multiple of the progression's length
    std::vector<std::vector<int>> progression;  // chord degrees as semitone offsets from the root
    uint32_t seed;
    bool bells;                // melody on bells (else plucked)
};

// Melody notes are taken from the major pentatonic scale: it never clashes
// with the chords below, which keeps the loops calm.
const int kPentatonic[] = {0, 2, 4, 7, 9};

int scaleNote(int root, int step) {
    const int octave = step >= 0 ? step / 5 : (step - 4) / 5;
    const int index = step - octave * 5;
    return root + 12 * octave + kPentatonic[index];
}

struct Note {
    double beat;
    double beats;
    int midi;
};

// One phrase (one pass through the progression) of melody.
std::vector<Note> writePhrase(const Style& style, Rng& rng) {
    std::vector<Note> notes;
    static const std::vector<std::vector<double>> rhythms4 = {
        {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 1, 2}, {0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 2}};
    static const std::vector<std::vector<double>> rhythms3 = {{1, 1, 1}, {2, 1}, {1, 2}, {1.5, 0.5, 1}, {3}};
    int step = 5 + int(rng.below(uint32_t(3)));  // around the tonic an octave up
    double beat = 0;
    const size_t bars = style.progression.size();
    for (size_t bar = 0; bar < bars; ++bar) {
        const auto& choices = style.beatsPerBar == 3 ? rhythms3 : rhythms4;
        // The last bar of a phrase rests on a long note.
        const auto& rhythm = bar + 1 == bars ? choices[style.beatsPerBar == 3 ? 4 : 2] : choices[size_t(rng.below(uint32_t(choices.size())))];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (i == 0) {
                // Strong beats land on a chord tone close to where the tune is.
                int best = step, bestDistance = 99;
                for (int s = 3; s <= 12; ++s) {
                    const int pitchClass = (scaleNote(0, s) % 12 + 12) % 12;
                    bool inChord = false;
                    for (int c : style.progression[bar]) inChord |= ((c % 12 + 12) % 12) == pitchClass;
                    if (inChord && std::abs(s - step) < bestDistance) {
                        best = s;
                        bestDistance = std::abs(s - step);
                    }
                }
                step = best;
            } else {
                static const int moves[] = {-2, -1, -1, 1, 1, 2, 0};
                step = std::clamp(step + moves[int(rng.below(uint32_t(7)))], 3, 12);
            }
            notes.push_back({beat, rhythm[i], scaleNote(style.root, step)});
            beat += rhythm[i];
        }
    }
    return notes;
}

Style styleOf(int track) {
    switch (track) {
    case 2:  // a slow waltz in F
        return {65, 84, 3, 24, {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}}, 202, false};
    case 3:  // a bright walk in G
        return {67, 104, 4, 24, {{0, 4, 7}, {5, 9, 12}, {9, 12, 16}, {7, 11, 14}}, 303, true};
    default:  // a calm tune in C
        return {60, 92, 4, 16, {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}, 101, true};
    }
}
}  // namespace

Buffer renderMusic(int track) {
    const Style style = styleOf(track);
    const double beatSeconds = 60.0 / style.bpm;
    const double barSeconds = beatSeconds * style.beatsPerBar;
    const double loopSeconds = barSeconds * style.bars;
    const double tail = 3.0;
    Buffer mix;
    mix.rate = kMusicRate;
    mix.ensure(loopSeconds + tail);
    Rng rng(style.seed);

    // Phrases A B A C ... : a child hears the tune come back.
    const size_t phraseBars = style.progression.size();
    const size_t phrases = size_t(style.bars) / phraseBars;
    std::vector<std::vector<Note>> written;
    for (int i = 0; i < 3; ++i) written.push_back(writePhrase(style, rng));
    const size_t order[] = {0, 1, 0, 2, 0, 1};

    for (size_t p = 0; p < phrases; ++p) {
        const double phraseStart = double(p * phraseBars) * barSeconds;
        for (size_t bar = 0; bar < phraseBars; ++bar) {
            const double barStart = phraseStart + bar * barSeconds;
            std::vector<int> chord;
            for (int c : style.progression[bar]) chord.push_back(style.root - 12 + c);
            mix.mix(renderPad(chord, barSeconds + 0.4, kMusicRate, 0.22f), barStart);
            // Bass: the chord's root on the first beat, its fifth later in the bar.
            const int bass = style.root - 24 + style.progression[bar][0];
            mix.mix(renderPluck(noteHz(bass), barSeconds * 0.9, kMusicRate, uint32_t(7 + bar), 0.994f), barStart, 0.55f);
            if (style.beatsPerBar == 4)
                mix.mix(renderPluck(noteHz(bass + 7), barSeconds * 0.45, kMusicRate, uint32_t(17 + bar), 0.993f),
                        barStart + 2 * beatSeconds, 0.4f);
            // A soft shaker on the off-beats.
            for (int beat = 0; beat < style.beatsPerBar; ++beat) {
                NoiseShape shaker;
                shaker.seconds = 0.08;
                shaker.fromHz = 7000;
                shaker.toHz = 8000;
                shaker.q = 1.2;
                shaker.attack = 0.01;
                shaker.decayPerSecond = 40;
                shaker.gain = 0.05f;
                shaker.seed = uint32_t(1000 + p * 31 + bar * 7 + beat);
                mix.mix(renderNoise(shaker, kMusicRate), barStart + (beat + 0.5) * beatSeconds);
            }
        }
        for (const Note& n : written[order[p % 6]]) {
            const double at = phraseStart + n.beat * beatSeconds;
            const double length = n.beats * beatSeconds;
            if (style.bells)
                mix.mix(renderBell(noteHz(n.midi), std::min(2.0, length + 0.6), kMusicRate, 0.35f), at, 0.5f);
            else
                mix.mix(renderPluck(noteHz(n.midi), length + 0.5, kMusicRate, uint32_t(n.midi * 13 + p), 0.997f), at, 0.6f);
        }
    }
    // Fold the ringing tail back onto the start, then cut at the loop length.
    const size_t loop = size_t(loopSeconds * kMusicRate);
    for (size_t i = loop; i < mix.samples.size(); ++i) mix.samples[i - loop] += mix.samples[i];
    mix.samples.resize(loop);
    return mix;
}

}  // namespace contentgen::sound
