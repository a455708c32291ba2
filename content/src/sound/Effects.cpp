// Recipes of the synthesised effects: short, bright and soft-edged, so that
// they sit well under a child's play without startling.
#include "content/src/sound/Effects.h"

#include <cstdio>

namespace contentgen::sound {

namespace {
// Builds a table that pairs sound names with functions that synthesise them on demand. The helpers
// layer tones, filtered noise and bell strikes into one buffer by start time in seconds, and the
// recipes call these helpers or fill in a noise shape themselves. The table is made on the first
// call of effectRecipes, but nothing is rendered until a recipe's render function runs. Noise and
// random strikes take fixed seeds, so a recipe works from the same inputs on each run.
constexpr int R = kEffectRate;

// The rate is set before anything is mixed in, and matches the R handed to the render calls, so
// start times in seconds and the layers' samples agree.
Buffer empty() {
    Buffer b;
    b.rate = R;
    return b;
}

// Decay scales with the length while attack and release stay fixed, so a tone of 0.07 s decays
// over 0.035 s. Callers may change fields, such as sustain or vibrato, before they render it.
Tone tone(double from, double to, double seconds, Wave wave = Wave::Sine, float gain = 1.0f) {
    Tone t;
    t.startHz = from;
    t.endHz = to;
    t.seconds = seconds;
    t.wave = wave;
    t.gain = gain;
    t.attack = 0.004;
    t.decay = seconds * 0.5;
    t.sustain = 0.5f;
    t.release = 0.06;
    return t;
}

// A bubbly pop: a fast upward chirp with a touch of splash.
Buffer pop(double from, double to, double seconds, uint32_t seed) {
    // The splash lasts half as long again as the chirp and enters 5 ms after it: a 0.09 s pop
    // carries 0.135 s of noise.
    Buffer b = empty();
    b.mix(renderTone(tone(from, to, seconds), R), 0);
    NoiseShape splash;
    splash.seconds = seconds * 1.5;
    splash.fromHz = 3000;
    splash.toHz = 6000;
    splash.q = 2;
    splash.decayPerSecond = 30;
    splash.gain = 0.25f;
    splash.seed = seed;
    b.mix(renderNoise(splash, R), 0.005);
    return b;
}

// Notes overlap when ring is longer than step. Five notes at step 0.07 and ring 0.8 start from 0
// to 0.28 s, and the last one rings until about 1.08 s.
Buffer arpeggio(const std::vector<int>& notes, double step, double ring, float brightness = 0.6f) {
    Buffer b = empty();
    for (size_t i = 0; i < notes.size(); ++i) b.mix(renderBell(noteHz(notes[i]), ring, R, brightness), i * step);
    return b;
}

// Tinkles: random high bell strikes, the sound of glitter.
Buffer sparkle(double seconds, int strikes, uint32_t seed, int lowNote = 84, int span = 14) {
    static const int pentatonic[] = {0, 2, 4, 7, 9};
    Buffer b = empty();
    Rng rng(seed);
    // With no strikes the loop is skipped, so the division by strikes below never sees zero and
    // the buffer stays empty.
    for (int i = 0; i < strikes; ++i) {
        const int step = int(rng.below(uint32_t(span)));
        // Every five steps climb an octave. From lowNote 84, step 13 gives 84 + 2 * 12 + 7 = 115,
        // the highest note with the default span of 14.
        const int note = lowNote + (step / 5) * 12 + pentatonic[step % 5];
        // Strikes are spread evenly and then nudged by a small random delay, so they don't tick
        // like a clock. Each strike draws pitch, delay and loudness in this order; changing the
        // order changes the sound a seed gives.
        const double at = seconds * double(i) / strikes + float(rng.unit()) * 0.02;
        b.mix(renderBell(noteHz(note), 0.35, R, 0.9f), at, 0.5f + 0.5f * float(rng.unit()));
    }
    return b;
}

// Crayon on paper: scratchy band noise that comes in strokes.
Buffer scribble(double seconds, double strokesPerSecond, uint32_t seed) {
    NoiseShape s;
    s.seconds = seconds;
    s.fromHz = 2200;
    s.toHz = 2600;
    s.q = 0.8;
    s.attack = 0.03;
    // Without decay the noise holds its level to the end, so the strokes come from the wobble
    // alone and the ending from the fade below.
    s.decayPerSecond = 0;
    s.wobbleHz = strokesPerSecond;
    s.wobbleDepth = 0.85f;
    s.seed = seed;
    Buffer b = renderNoise(s, R);
    fadeEdges(b, 30, 120);
    return b;
}

Buffer stamp(double pitch, uint32_t seed) {
    Buffer b = empty();
    // The pitch drops as the thump sounds: a stamp of 140 slides from 224 down to 140 Hz, while
    // the click starts at the same moment to mark the impact.
    Tone thump = tone(pitch * 1.6, pitch, 0.07, Wave::Sine);
    b.mix(renderTone(thump, R), 0);
    NoiseShape click;
    click.seconds = 0.05;
    click.fromHz = 1800;
    click.toHz = 900;
    click.q = 1.5;
    click.decayPerSecond = 60;
    click.gain = 0.5f;
    click.seed = seed;
    b.mix(renderNoise(click, R), 0);
    return b;
}

// Needs one length per melody note and at least one note, because lengths is indexed by the
// melody's position and its last entry places the closing chord.
Buffer fanfare(const std::vector<int>& melody, const std::vector<double>& lengths, const std::vector<int>& chord) {
    Buffer b = empty();
    double at = 0;
    for (size_t i = 0; i < melody.size(); ++i) {
        // Sounding for only 0.8 of its slot keeps repeated or neighbouring notes apart; the next
        // start still moves on by the full length.
        Tone t = tone(noteHz(melody[i]), noteHz(melody[i]), lengths[i] * 0.8, Wave::Triangle, 0.8f);
        t.sustain = 0.7f;
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.004;
        b.mix(renderTone(t, R), at);
        b.mix(renderBell(noteHz(melody[i] + 12), 0.4, R, 0.4f), at, 0.3f);
        at += lengths[i];
    }
    // By now `at` is the end of the melody, so stepping back by the last length puts the chord
    // under the final note. For done/ending1 the lengths add up to 1.58, which places it at 0.98
    // s.
    b.mix(renderPad(chord, 1.4, R, 0.5f), at - lengths.back());
    for (int note : chord) b.mix(renderBell(noteHz(note + 12), 1.2, R, 0.5f), at - lengths.back(), 0.25f);
    return b;
}

std::vector<EffectRecipe> build() {
    std::vector<EffectRecipe> list;
    // Stores the function without calling it, so building the table costs no synthesis.
    auto add = [&](const std::string& name, std::function<Buffer()> render) { list.push_back({name, std::move(render)}); };

    add("button_splash", [] { return pop(380, 980, 0.09, 11); });
    add("category_select", [] { return arpeggio({72, 76, 79, 84, 88}, 0.07, 0.8); });
    add("page_select", [] {
        Buffer b = arpeggio({79, 84}, 0.06, 0.5, 0.8f);
        // A span of 6 keeps the glitter between notes 91 and 103, above the two bells it
        // decorates.
        b.mix(sparkle(0.3, 6, 21, 91, 6), 0.05, 0.5f);
        return b;
    });
    add("crayon_touch1", [] {
        // A springy "boing" as the crayon character jumps.
        Tone t = tone(180, 520, 0.25, Wave::Triangle);
        t.vibratoHz = 14;
        t.vibratoDepth = 0.06;
        Buffer b = empty();
        b.mix(renderTone(t, R), 0);
        return b;
    });
    add("tool/glitter_select", [] { return sparkle(0.5, 10, 31); });
    add("tool/pogak", [] {
        Buffer b = pop(250, 700, 0.06, 41);
        b.mix(pop(420, 1100, 0.05, 42), 0.07, 0.6f);
        return b;
    });
    add("tool/sticker_select", [] {
        // Peeling a sticker off its sheet: a rising, tearing rustle.
        NoiseShape s;
        s.seconds = 0.3;
        s.fromHz = 1500;
        s.toHz = 5000;
        s.q = 3;
        s.attack = 0.05;
        s.decayPerSecond = 3;
        s.wobbleHz = 40;
        s.wobbleDepth = 0.5f;
        s.seed = 51;
        return renderNoise(s, R);
    });
    add("tool/sticker_stick", [] {
        Buffer b = stamp(140, 61);
        b.mix(renderBell(noteHz(88), 0.3, R, 0.6f), 0.03, 0.3f);
        return b;
    });
    add("tool/painting1", [] { return scribble(0.7, 7.0, 71); });
    add("tool/painting2", [] { return scribble(0.6, 9.0, 72); });
    add("tool/glitter_new", [] { return sparkle(0.6, 9, 81); });
    add("tool/glitter_new2", [] { return sparkle(0.5, 12, 82, 88, 10); });
    add("tool/short", [] { return sparkle(0.2, 4, 83, 91, 8); });
    add("tool/pattern1", [] {
        Buffer b = empty();
        // Three stamps rise in pitch, 200, 240 and 280, at 0, 0.12 and 0.24 s. Each has its own
        // seed, so the clicks differ.
        for (int i = 0; i < 3; ++i) b.mix(stamp(200 + 40 * i, 90 + i), 0.12 * i);
        return b;
    });
    add("tool/pattern2", [] {
        Buffer b = empty();
        for (int i = 0; i < 4; ++i) b.mix(stamp(320 - 30 * i, 95 + i), 0.09 * i, 0.8f);
        return b;
    });
    add("tool/pattern3", [] {
        Buffer b = empty();
        b.mix(stamp(260, 99), 0);
        b.mix(renderBell(noteHz(79), 0.4, R, 0.5f), 0.05, 0.5f);
        b.mix(stamp(300, 98), 0.18);
        return b;
    });
    add("tool/eraser", [] {
        NoiseShape s;
        s.seconds = 0.5;
        s.fromHz = 700;
        s.toHz = 900;
        s.q = 0.7;
        s.attack = 0.04;
        s.decayPerSecond = 1.5;
        s.wobbleHz = 12;
        s.wobbleDepth = 0.7f;
        s.seed = 101;
        return renderNoise(s, R);
    });
    add("tool/eraser_bar", [] {
        // A wiper's swoosh across the page.
        NoiseShape s;
        s.seconds = 0.45;
        s.fromHz = 400;
        s.toHz = 3500;
        s.q = 2.5;
        s.attack = 0.12;
        s.decayPerSecond = 4;
        s.seed = 111;
        return renderNoise(s, R);
    });
    add("done/ending1", [] {
        return fanfare({67, 72, 76, 79, 76, 79, 84}, {0.14, 0.14, 0.14, 0.28, 0.14, 0.14, 0.6}, {72, 76, 79, 84});
    });
    add("done/ending2", [] {
        return fanfare({72, 74, 76, 77, 79, 81, 83, 84}, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.7}, {72, 76, 79, 84});
    });
    // A rising C major scale over two octaves for the strip's figures.
    for (int i = 1; i <= 15; ++i) {
        static const int major[] = {0, 2, 4, 5, 7, 9, 11};
        // Seven notes make an octave: i = 7 gives 72 + 11 = 83, i = 8 starts again at 84, and i =
        // 15 ends on 96.
        const int note = 72 + ((i - 1) / 7) * 12 + major[(i - 1) % 7];
        char name[32];
        std::snprintf(name, sizeof name, "doremi/%02d", i);
        // The note is captured by value because the function runs long after this loop has ended.
        add(name, [note] { return renderBell(noteHz(note), 0.9, R, 0.55f); });
    }
    return list;
}
}  // namespace

const std::vector<EffectRecipe>& effectRecipes() {
    // Built once, even if several threads arrive together, and kept until the program ends, so
    // callers may hold on to the reference.
    static const std::vector<EffectRecipe> list = build();
    return list;
}

}  // namespace contentgen::sound
