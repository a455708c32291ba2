// The three background-music loops ("bgm1"–"bgm3"): gentle, 40–55 s, made
// by the synthesiser from a chord progression, a bass line, a melody
// written phrase by phrase from a seeded generator, and a soft shaker.
#pragma once

#include "content/src/sound/Synth.h"

namespace contentgen::sound {

constexpr int kMusicRate = 32000;
constexpr int kMusicTracks = 3;

// track 1..kMusicTracks; the end flows into the start (the tail of the last
// bar is folded onto the first), so the loop has no seam.
Buffer renderMusic(int track);

}  // namespace contentgen::sound
