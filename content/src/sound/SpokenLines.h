// The pack's spoken lines: tool names, cheers, praise, hints and the title,
// in English and Korean ("_kr" names), with the voice that speaks each.
#pragma once

#include <string>
#include <vector>

#include "content/src/sound/Speech.h"

namespace contentgen::sound {

struct SpokenLine {
    std::string name;  // path under "sound/" without extension
    std::string text;  // UTF-8
    Voice voice;
};

const std::vector<SpokenLine>& spokenLines();

// Speech as it goes into the pack: softened, trimmed of silence, at the
// effects' rate, with a short lead-in so the first syllable is not cut.
Buffer finishSpeech(const Buffer& raw, int rate);

}  // namespace contentgen::sound
