// Built from the sound step's synthesiser, so the jingle sounds like the
// rest of the app's effects.
#include "content/src/movie/Jingle.h"

#include "content/src/sound/Synth.h"

namespace contentgen::movie {

std::vector<float> renderJingle(const TitleTimes& times, int letterCount, int rate) {
    using namespace contentgen::sound;
    Buffer mix;
    mix.rate = rate;
    mix.ensure(times.length);

    NoiseShape whoosh;
    whoosh.seconds = 0.9;
    whoosh.fromHz = 500;
    whoosh.toHz = 3500;
    whoosh.q = 1.2;
    whoosh.attack = 0.35;
    whoosh.decayPerSecond = 3.0;
    whoosh.gain = 0.35f;
    whoosh.seed = 19;
    mix.mix(renderNoise(whoosh, rate), times.wash);

    // C major pentatonic, rising with the crayons and again with the title.
    const int crayonNotes[] = {60, 62, 64, 67, 69, 72, 74};
    for (int i = 0; i < 7; ++i)
        mix.mix(renderPluck(noteHz(crayonNotes[i]), 0.6, rate, uint32_t(100 + i)), times.crayons + i * times.crayonStep,
                0.55f);
    const int letterNotes[] = {72, 74, 76, 79, 81, 84, 86, 88};
    // The scale wraps after eight letters: a ninth starts again at 72.
    for (int i = 0; i < letterCount; ++i)
        mix.mix(renderBell(noteHz(letterNotes[i % 8]), 0.7, rate, 0.6f), times.letters + i * times.letterStep, 0.45f);
    // Six quick bells from 88 up to 98, 0.04 s apart, so the last starts 0.2 s after the stars and
    // just before the chord.
    for (int i = 0; i < 6; ++i)
        mix.mix(renderBell(noteHz(88 + 2 * i), 0.35, rate, 0.9f), times.stars + 0.04 * i, 0.22f);

    const double chordAt = times.stars + 0.25;
    const double chordLength = times.length - chordAt;
    // With 0.2 s or less left after the stars, the closing chord is dropped.
    if (chordLength > 0.2) {
        mix.mix(renderPad({48, 60, 64, 67, 72}, chordLength, rate, 0.5f), chordAt, 0.8f);
        for (int note : {72, 76, 79})
            mix.mix(renderBell(noteHz(note), chordLength, rate, 0.4f), chordAt, 0.25f);
    }

    // Cuts off tails that ring past the end, or fills up with silence, so sound and movie match in
    // length. It comes before the last two calls so that the peak is measured on what is kept and
    // the closing fade falls on the real end.
    mix.samples.resize(size_t(times.length * rate));
    normalisePeak(mix, 0.68f);
    fadeEdges(mix, 5, 250);
    return mix.samples;
}

}  // namespace contentgen::movie
