// Units of the sound and strings steps that a pack check would only show as
// a broken file: filters that blow up, levels, encoders given nothing, voices
// that do not exist, texts that would break the XML.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/src/sound/Encode.h"
#include "content/src/sound/Speech.h"
#include "content/src/sound/Synth.h"
#include "content/src/strings/Strings.h"

namespace {

using namespace contentgen::sound;

// The band-pass once went unstable near the top of the spectrum and filled
// a shaker with not-a-number values.
TEST(MediaSynth, NoiseStaysFiniteAndBoundedAtEveryCentreFrequency) {
    struct Case { double from, to; int rate; double q; };
    const Case cases[] = {{7000, 8000, 32000, 1.2}, {9000, 11000, 22050, 3}, {20, 40, 22050, 0.5},
                          {1000, 15000, 32000, 0.7}, {4000, 4000, 8000, 10}};
    for (const Case& c : cases) {
        NoiseShape shape;
        shape.seconds = 0.5;
        shape.fromHz = c.from;
        shape.toHz = c.to;
        shape.q = c.q;
        const Buffer b = renderNoise(shape, c.rate);
        ASSERT_FALSE(b.samples.empty());
        for (float s : b.samples) ASSERT_TRUE(std::isfinite(s)) << c.from << " Hz at " << c.rate;
        EXPECT_LT(peakOf(b), 4.0f) << c.from << " Hz at " << c.rate;
    }
}

TEST(MediaSynth, NormalisingSetsThePeakAndLeavesSilenceSilent) {
    Buffer tone = renderTone(Tone{}, 22050);
    normalisePeak(tone, 0.7f);
    EXPECT_NEAR(peakOf(tone), 0.7f, 1e-6);
    Buffer silence;
    silence.samples.assign(100, 0.0f);
    normalisePeak(silence, 0.7f);
    EXPECT_EQ(peakOf(silence), 0.0f);
}

TEST(MediaEncode, NothingToEncodeIsAnErrorAndNoBytes) {
    const Buffer empty;
    const Encoded mp3 = encodeMp3(empty, 48);
    const Encoded ogg = encodeOgg(empty, 0.3f, 1);
    EXPECT_FALSE(mp3.ok());
    EXPECT_FALSE(ogg.ok());
    EXPECT_FALSE(mp3.error.empty());
    EXPECT_FALSE(ogg.error.empty());
}

TEST(MediaSpeech, AnUnknownVoiceIsReportedByName) {
    Speaker speaker;
    ASSERT_TRUE(speaker.error().empty()) << speaker.error();
    std::string error;
    const Buffer b = speaker.speak("Hello", Voice{"no-such-voice", 50, 150, 50}, error);
    EXPECT_TRUE(b.samples.empty());
    EXPECT_NE(error.find("no-such-voice"), std::string::npos) << error;
}

TEST(MediaStrings, TextsAreEscapedForTheXmlAndTheAppsDecoder) {
    using contentgen::strings::escapeText;
    struct Case { const char* text; const char* escaped; };
    const Case cases[] = {{"l'app", "l\\'app"},      {"a & b", "a &amp; b"}, {"<b>", "&lt;b&gt;"},
                          {"one\ntwo", "one\\ntwo"}, {"\"x\"", "&quot;x&quot;"}, {"진짜", "진짜"}};
    for (const Case& c : cases) EXPECT_EQ(escapeText(c.text), c.escaped) << c.text;
}

TEST(MediaStrings, TheTableHasATextForEveryKeyInEveryLanguage) {
    EXPECT_TRUE(contentgen::strings::missingTexts().empty());
    EXPECT_EQ(contentgen::strings::languages().size(), 13u);
}

}  // namespace
