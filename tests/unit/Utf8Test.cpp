// The UTF-8 codec labels and the Java bridges share: every bad byte becomes
// one U+FFFD and decoding goes on after it; every code point encodes to the
// bytes that decode back to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"

namespace {

TEST(Utf8, MalformedBytesBecomeOneReplacementCharacterEach) {
    const struct {
        std::string bytes;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"A\xC3\xA9", {'A', 0xE9}},
        {"\xED\x95\x9C", {0xD55C}},
        {"\xF0\x9F\x8E\xA8", {0x1F3A8}},
        {"\xC3", {0xFFFD}},                       // cut off
        {"\xE4\xB8", {0xFFFD, 0xFFFD}},           // cut off after two of three bytes
        {"\x80" "a", {0xFFFD, 'a'}},              // stray continuation byte
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},           // overlong "/"
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
        {"\xE4" "ab", {0xFFFD, 'a', 'b'}},        // lead byte without its continuation
        {"\xFF\xFE", {0xFFFD, 0xFFFD}},           // bytes that never start a character
        {std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::decodeUtf8(c.bytes), c.codepoints) << c.bytes;
}

TEST(Utf8, CodePointsAtEveryLengthBoundaryRoundTrip) {
    const struct {
        char32_t c;
        size_t bytes;
    } cases[] = {{0, 1},      {0x7F, 1},    {0x80, 2},     {0x7FF, 2},    {0x800, 3},
                 {0xD7FF, 3}, {0xE000, 3},  {0xFFFF, 3},   {0x10000, 4},  {0x10FFFF, 4}};
    for (const auto& c : cases) {
        std::string text;
        engine::appendUtf8(text, c.c);
        EXPECT_EQ(text.size(), c.bytes) << std::hex << static_cast<uint32_t>(c.c);
        EXPECT_EQ(engine::decodeUtf8(text), std::vector<uint32_t>{static_cast<uint32_t>(c.c)});
    }
}

}  // namespace
