// Every sound the screens play is in the pack twice (MP3 and its Ogg twin),
// decodes, has a length that suits what it is, is loud enough to hear and
// never clips; the scale notes rise; the music loops are 30-60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PackFiles.h"

namespace media_test {
namespace {

struct Expected {
    std::string name;
    double minSeconds;
    double maxSeconds;
};

std::vector<Expected> soundsTheScreensPlay() {
    std::vector<Expected> list;
    auto effect = [&](const std::string& n) { list.push_back({n, 0.05, 3.0}); };
    auto voice = [&](const std::string& n) { list.push_back({n, 0.2, 3.5}); };
    for (const char* n : {"button_splash", "category_select", "page_select", "crayon_touch1", "tool/sticker_stick",
                          "tool/pogak", "tool/glitter_select", "tool/sticker_select", "tool/painting1", "tool/painting2",
                          "tool/glitter_new", "tool/glitter_new2", "tool/short", "tool/pattern1", "tool/pattern2",
                          "tool/pattern3", "tool/eraser", "tool/eraser_bar", "done/ending1", "done/ending2"})
        effect(n);
    for (const char* n : {"yay_main", "saycheese", "touchthecamera", "touchthecamera_kr", "touchthebutton",
                          "touchthebutton_kr", "title_tintwick", "title_tintwick_kr", "done", "done_kr", "tool/yipee",
                          "tool/Yay2", "tool/yahoo", "tool/hahaha"})
        voice(n);
    for (const char* tool : {"crayon", "brush", "glitter", "pattern", "sticker"}) {
        voice(std::string("tool/") + tool);
        voice(std::string("tool/") + tool + "_kr");
    }
    for (const char* praise : {"amazing", "beautiful", "creative", "fantastic", "greatJob", "super"})
        voice(std::string("done/") + praise);
    for (const char* praise : {"amazing", "beautiful", "creative", "fantastic", "greatJob"})
        voice(std::string("done/") + praise + "_kr");
    for (int i = 1; i <= 15; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "doremi/%02d", i);
        effect(name);
    }
    for (int i = 1; i <= 3; ++i) list.push_back({"bgm" + std::to_string(i), 30.0, 60.0});
    return list;
}

float peak(const DecodedSound& s) {
    float p = 0;
    for (float v : s.samples) p = std::max(p, std::fabs(v));
    return p;
}

TEST(PackSounds, EverySoundTheScreensPlayDecodesInBothFormatsAtASuitableLengthAndLevel) {
    for (const Expected& e : soundsTheScreensPlay()) {
        SCOPED_TRACE(e.name);
        const std::string base = packDir() + "/sound/" + e.name;
        const DecodedSound mp3 = decodeMp3(base + ".mp3");
        const DecodedSound ogg = decodeOgg(base + ".ogg");
        ASSERT_TRUE(mp3.ok) << "MP3 missing or does not decode";
        ASSERT_TRUE(ogg.ok) << "Ogg twin missing or does not decode";
        EXPECT_GE(ogg.seconds(), e.minSeconds);
        EXPECT_LE(ogg.seconds(), e.maxSeconds);
        // Both files are the same sound: MP3 only adds a little padding.
        EXPECT_NEAR(mp3.seconds(), ogg.seconds(), 0.12);
        for (const DecodedSound* s : {&mp3, &ogg}) {
            EXPECT_LT(peak(*s), 0.99f) << "clipped";
            EXPECT_GT(peak(*s), 0.3f) << "too quiet: not normalised";
        }
    }
}

// A sound that starts or stops at full level clicks. The music loops are
// left out: their ends meet each other.
TEST(PackSounds, EffectsAndVoicesStartAndEndWithoutAClick) {
    for (const Expected& e : soundsTheScreensPlay()) {
        if (e.name.rfind("bgm", 0) == 0) continue;
        SCOPED_TRACE(e.name);
        const DecodedSound s = decodeOgg(packDir() + "/sound/" + e.name + ".ogg");
        ASSERT_TRUE(s.ok);
        // The first half millisecond may only begin the attack; the last two
        // milliseconds have died away.
        const size_t head = size_t(0.0005 * s.rate), tail = size_t(0.002 * s.rate);
        float start = 0, end = 0;
        for (size_t i = 0; i < head && i < s.samples.size(); ++i) start = std::max(start, std::fabs(s.samples[i]));
        for (size_t i = 0; i < tail && i < s.samples.size(); ++i)
            end = std::max(end, std::fabs(s.samples[s.samples.size() - 1 - i]));
        EXPECT_LT(start, 0.1f);
        EXPECT_LT(end, 0.05f);
    }
}

// A music loop's end runs on into its start: the step across the seam is of
// the size of the music's ordinary steps from sample to sample.
TEST(PackSounds, MusicLoopsJoinWithoutAJump) {
    for (int track = 1; track <= 3; ++track) {
        const DecodedSound s = decodeOgg(packDir() + "/sound/bgm" + std::to_string(track) + ".ogg");
        ASSERT_TRUE(s.ok) << track;
        double sum = 0;
        for (size_t i = 1; i < s.samples.size(); ++i) sum += std::fabs(s.samples[i] - s.samples[i - 1]);
        const double meanStep = sum / double(s.samples.size() - 1);
        EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), meanStep * 4) << "bgm" << track;
    }
}

// The fundamental of a struck note, from its zero crossings while the
// overtones have died away.
double pitchOf(const DecodedSound& s) {
    const size_t from = size_t(0.15 * s.rate), to = std::min(s.samples.size(), size_t(0.55 * s.rate));
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s.samples[i - 1] < 0) != (s.samples[i] < 0)) ++crossings;
    return crossings / 2.0 / (double(to - from) / s.rate);
}

TEST(PackSounds, TheFifteenNotesRiseStepByStep) {
    double previous = 0;
    for (int i = 1; i <= 15; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/sound/doremi/%02d.ogg", i);
        const DecodedSound note = decodeOgg(packDir() + name);
        ASSERT_TRUE(note.ok) << name;
        const double hz = pitchOf(note);
        EXPECT_GT(hz, previous * 1.04) << name << " is not higher than the note before it";
        previous = hz;
    }
}

}  // namespace
}  // namespace media_test
