// The intro movie's jingle, on the beats of its pictures: a whoosh under
// the colour wash, a plucked note per crayon landing, a bell per letter of
// the title, a sparkle for the stars and a warm closing chord.
#pragma once

#include <vector>

#include "content/src/movie/TitleSequence.h"

namespace contentgen::movie {

// Mono samples at `rate`, exactly the movie's length, peaks under 0.7.
std::vector<float> renderJingle(const TitleTimes& times, int letterCount, int rate);

}  // namespace contentgen::movie
