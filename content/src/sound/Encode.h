// MP3 (LAME) and Ogg Vorbis (libvorbisenc) encoding of mono buffers, with
// fixed settings and stream serials so that the same samples always give
// the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/src/sound/Synth.h"

namespace contentgen::sound {

struct Encoded {
    std::vector<uint8_t> bytes;
    std::string error;  // empty on success
    bool ok() const { return error.empty() && !bytes.empty(); }
};

// Constant bit rate, no ID3 or Xing tag (nothing in the file depends on the
// run). Rates LAME cannot take are refused with an error.
Encoded encodeMp3(const Buffer& buffer, int kbps);

// VBR quality -0.1 … 1.0; `serial` names the logical stream.
Encoded encodeOgg(const Buffer& buffer, float quality, int serial);

}  // namespace contentgen::sound
