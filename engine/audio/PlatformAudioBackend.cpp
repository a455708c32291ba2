// Desktop choice of audio back end.
#include "engine/audio/PlatformAudioBackend.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {

// Returns a back end on both paths, so the engine can use the result without a null check; passing
// false keeps a long silent run from growing a call list.
std::unique_ptr<AudioBackend> createPlatformAudioBackend() {
    std::string error;
    if (std::unique_ptr<AudioBackend> sdl = SdlMixerAudioBackend::open(&error)) return sdl;
    logWarning("AudioEngine", "no audio device (%s): sounds are silent", error.c_str());
    return std::unique_ptr<AudioBackend>(new RecordingAudioBackend(false));
}

}  // namespace engine
