// Text conversion of the bridges without a VM: UTF-8 to UTF-16 and back
// keeps every character, and malformed input becomes U+FFFD instead of
// text Java would misread.
#include <gtest/gtest.h>

#include <string>

#include "bridge/JniString.h"

namespace {

TEST(JniString, EveryCharacterSurvivesTheRoundTrip) {
    const std::string texts[] = {"", "plain", "Grüße", "色", "🎨🖍️", std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        EXPECT_EQ(bridge::utf16ToUtf8(bridge::utf8ToUtf16(text)), text) << text;
    }
    EXPECT_EQ(bridge::utf8ToUtf16("🎨"), std::u16string(u"\xD83C\xDFA8"));
}

TEST(JniString, MalformedTextBecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string utf8;
        std::string cleaned;
    };
    const Case cases[] = {
        {"\xFF", r},
        {"a\x80z", "a" + r + "z"},
        {"\xC0\xAF", r + r},                   // overlong '/'
        {"\xE2\x82", r + r},                   // cut short
        {"\xED\xA0\x80", r + r + r},           // a surrogate spelled in UTF-8
        {"\xF4\x90\x80\x80", r + r + r + r},   // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bridge::utf16ToUtf8(bridge::utf8ToUtf16(c.utf8)), c.cleaned);
    }
    EXPECT_EQ(bridge::utf16ToUtf8(std::u16string(u"x\xD800y")), "x" + r + "y");
    EXPECT_EQ(bridge::utf16ToUtf8(std::u16string(1, u'\xDC00')), r);
}

}  // namespace
