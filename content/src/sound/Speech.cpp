// espeak-ng behind Speech.h: synchronous synthesis into a buffer.
#include "content/src/sound/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace contentgen::sound {

namespace {
// Turns text into mono float samples with espeak-ng. The constructor starts the library in
// synchronous mode and registers this callback; speak() then receives its 16-bit samples here,
// chunk by chunk. The target vector travels as user_data on the first event of a chunk, so no
// global is needed. Dividing by 32768 maps -32768 to -1.0 and 16384 to 0.5, and returning 0 tells
// the library to carry on.
int collect(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0 || !events) return 0;
    auto* out = static_cast<std::vector<float>*>(events[0].user_data);
    if (!out) return 0;
    for (int i = 0; i < count; ++i) out->push_back(float(wav[i]) / 32768.0f);
    return 0;
}
}  // namespace

Speaker::Speaker() {
    // The result is the sample rate in Hz, or negative on failure. DONT_EXIT makes missing voice
    // data come back as an error instead of ending the process.
    rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate_ <= 0) {
        error_ = "espeak-ng could not start (is the espeak-ng-data package installed?)";
        return;
    }
    espeak_SetSynthCallback(collect);
}

Speaker::~Speaker() {
    if (rate_ > 0) espeak_Terminate();
}

// On success `error` is left untouched, so a caller reusing the string must clear it first.
Buffer Speaker::speak(const std::string& text, const Voice& voice, std::string& error) {
    Buffer out;
    out.rate = rate_ > 0 ? rate_ : 22050;
    if (!error_.empty()) {
        error = error_;
        return out;
    }
    if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) {
        error = "espeak-ng has no voice '" + voice.name + "'";
        return out;
    }
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakRANGE, voice.range, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    // The size counts the terminating zero. The callback writes through the pointer to
    // out.samples, so `out` must stay alive until espeak_Synchronize() returns.
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &out.samples);
    espeak_Synchronize();
    if (result != EE_OK) {
        error = "espeak-ng failed to speak '" + text + "'";
        out.samples.clear();
        return out;
    }
    if (out.samples.empty()) error = "espeak-ng produced no sound for '" + text + "'";
    return out;
}

}  // namespace contentgen::sound
