// The back end this platform plays sound through.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Desktop: SDL_mixer; when no audio device opens, a silent recording back
// end (logged), so the app runs the same without sound.
std::unique_ptr<AudioBackend> createPlatformAudioBackend();

}  // namespace engine
