// Spoken lines through libespeak-ng. The library keeps global state, so one
// Speaker is used at a time, from one thread.
#pragma once

#include <string>

#include "content/src/sound/Synth.h"

namespace contentgen::sound {

struct Voice {
    std::string name;   // espeak voice, e.g. "en-us+f3" or "ko+f2"
    int pitch = 70;     // 0..99; high and friendly for a children's app
    int rate = 150;     // words per minute
    int range = 80;     // pitch range 0..99: lively, not flat
};

class Speaker {
public:
    Speaker();
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Empty when the library and its voice data are usable; otherwise why not.
    const std::string& error() const { return error_; }

    // The spoken text at the library's own rate; `error` tells what failed
    // (an unknown voice, no sound produced).
    Buffer speak(const std::string& text, const Voice& voice, std::string& error);

private:
    std::string error_;
    int rate_ = 0;
};

}  // namespace contentgen::sound
