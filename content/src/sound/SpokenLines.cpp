// Texts and voices of the spoken lines, and their clean-up.
#include "content/src/sound/SpokenLines.h"

#include <algorithm>
#include <cmath>

namespace contentgen::sound {

namespace {
// Holds a fixed table of line names, texts and voices, and cleans up raw speech for the pack. The
// voice helpers fill the table in build(), and spokenLines() builds it on first use and hands out
// the same vector afterwards. finishSpeech() runs in a fixed order: resample, trim, low-pass,
// fade. Resampling comes first so that the lead-in, the filter and the fades are all computed at
// the output rate.
Voice english(int pitch = 72, int rate = 150) { return Voice{"en-us+f3", pitch, rate, 85}; }
Voice korean(int pitch = 70, int rate = 150) { return Voice{"ko+f3", pitch, rate, 80}; }
// Cheers are higher and quicker.
Voice cheer() { return Voice{"en-us+f4", 88, 165, 99}; }

// Arguments left out take the helper's defaults: english(78) raises the pitch at the usual 150
// words per minute, while english(70, 140) speaks a hint more slowly.
std::vector<SpokenLine> build() {
    return {
        {"yay_main", "Yay!", cheer()},
        {"tool/yipee", "Yippee!", cheer()},
        {"tool/Yay2", "Yaaay!", cheer()},
        {"tool/yahoo", "Yahoo!", cheer()},
        {"tool/hahaha", "Ha ha ha!", cheer()},
        {"tool/crayon", "Crayon!", english()},
        {"tool/brush", "Brush!", english()},
        {"tool/glitter", "Glitter!", english()},
        {"tool/pattern", "Patterns!", english()},
        {"tool/sticker", "Stickers!", english()},
        {"tool/crayon_kr", "크레파스!", korean()},
        {"tool/brush_kr", "붓!", korean()},
        {"tool/glitter_kr", "반짝이!", korean()},
        {"tool/pattern_kr", "무늬!", korean()},
        {"tool/sticker_kr", "스티커!", korean()},
        {"done/amazing", "Amazing!", english(78)},
        {"done/beautiful", "Beautiful!", english(78)},
        {"done/creative", "So creative!", english(78)},
        {"done/fantastic", "Fantastic!", english(78)},
        {"done/greatJob", "Great job!", english(78)},
        {"done/super", "Super!", english(78)},
        {"done/amazing_kr", "정말 멋져요!", korean(76)},
        {"done/beautiful_kr", "정말 예뻐요!", korean(76)},
        {"done/creative_kr", "아이디어가 최고예요!", korean(76)},
        {"done/fantastic_kr", "환상적이에요!", korean(76)},
        {"done/greatJob_kr", "정말 잘했어요!", korean(76)},
        {"done", "All done!", english()},
        {"done_kr", "다 했어요!", korean()},
        {"touchthebutton", "Touch the button!", english(70, 140)},
        {"touchthebutton_kr", "버튼을 눌러 보세요!", korean(70, 140)},
        {"saycheese", "Say cheese!", english(76)},
        {"touchthecamera", "Touch the camera!", english(70, 140)},
        {"touchthecamera_kr", "카메라를 눌러 보세요!", korean(70, 140)},
        {"title_tintwick", "Tintwick!", english(75, 135)},
        {"title_tintwick_kr", "틴트윅!", korean(75, 135)},
    };
}
}  // namespace

const std::vector<SpokenLine>& spokenLines() {
    // Built once, on the first call; the returned reference stays valid until the program exits.
    static const std::vector<SpokenLine> lines = build();
    return lines;
}

Buffer finishSpeech(const Buffer& raw, int rate) {
    Buffer b = resample(raw, rate);
    // Trim the silence the synthesiser leaves around the words.
    const float threshold = 0.01f * std::max(1e-6f, peakOf(b));
    // The kept range is [first, last). For pure silence the threshold is still 1e-8, above zero,
    // so `first` runs up to `last` and only the lead-in below remains.
    size_t first = 0, last = b.samples.size();
    while (first < last && std::fabs(b.samples[first]) < threshold) ++first;
    while (last > first && std::fabs(b.samples[last - 1]) < threshold) --last;
    // 30 ms before the words and twice that after them. At 22050 Hz the lead is 661 samples, so
    // words found at 5000..20000 are kept as 4339..21322.
    const size_t lead = size_t(0.03 * rate);
    // The comparison keeps the unsigned subtraction from wrapping when the words start within the
    // first 30 ms.
    first = first > lead ? first - lead : 0;
    last = std::min(b.samples.size(), last + lead * 2);
    b.samples = std::vector<float>(b.samples.begin() + long(first), b.samples.begin() + long(last));
    // Take the edge off the synthetic voice.
    lowPass(b, 7000);
    // Both fades are shorter than the margins kept above, so with full margins they fall outside
    // the detected words.
    fadeEdges(b, 10, 40);
    return b;
}

}  // namespace contentgen::sound
