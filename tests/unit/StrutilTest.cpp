// The byte-string helpers: their exact edge behaviour shapes how keys,
// layout commands and configuration values are read everywhere.
#include <gtest/gtest.h>

#include <climits>

#include "common/strutil.h"

namespace {

using Strings = std::vector<std::string>;

// Feeds literal inputs to the strutil functions and compares exact results, mostly from tables
// whose loop prints the input on failure so that the bad row can be found. The tests share no
// state. Those for the tokenizer depend on call order, because nextToken() moves a position while
// getToken() only reads the last token found.
TEST(Strutil, TrimUsesFullWhiteSpaceClass) {
    struct Case { const char* in; const char* both; const char* left; const char* right; };
    const Case cases[] = {
        {" \t a b \r\n", "a b", "a b \r\n", " \t a b"},
        {"\v\f", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        {"\v x \f", "x", "x \f", "\v x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strutil::trim(c.in), c.both) << '"' << c.in << '"';
        EXPECT_EQ(strutil::trimLeft(c.in), c.left) << '"' << c.in << '"';
        EXPECT_EQ(strutil::trimRight(c.in), c.right) << '"' << c.in << '"';
    }
}

// The delimiter string is a set of single characters, so " ;" and "; " behave alike. Runs and
// separators at the ends add nothing: ",a,,b," gives just a and b. With no delimiters the whole
// input comes back as one piece, spaces included.
TEST(Strutil, SplitKeepsNoEmptyPieces) {
    struct Case { std::string in; std::string delims; Strings out; };
    const Case cases[] = {
        {",a,,b,", ",", {"a", "b"}},
        {"a b;c", " ;", {"a", "b", "c"}},
        {"a b;c", "; ", {"a", "b", "c"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"abc", "", {"abc"}},
        {"  abc  ", "", {"  abc  "}},
    };
    for (const Case& c : cases) EXPECT_EQ(strutil::split(c.in, c.delims), c.out) << '"' << c.in << '"';
}

// Space, tab, newline and carriage return separate by default. Vertical tab and form feed stay
// inside a token, although trim() strips both.
TEST(Strutil, DefaultTokenizerDelimitersLeaveVerticalTabAndFormFeed) {
    strutil::Tokenizer t("a\vb\fc d\te\nf\rg");
    Strings tokens;
    while (t.nextToken()) tokens.push_back(t.getToken());
    EXPECT_EQ(tokens, (Strings{"a\vb\fc", "d", "e", "f", "g"}));
}

TEST(Strutil, TokenizerKeepsLastTokenAtEndAndResets) {
    strutil::Tokenizer t("one two", " ");
    EXPECT_EQ(t.getToken(), "");
    ASSERT_TRUE(t.nextToken());
    ASSERT_TRUE(t.nextToken());
    EXPECT_EQ(t.getToken(), "two");
    // Running out of tokens does not clear the last one, so a caller has to test the result of
    // nextToken() and not look for an empty token.
    EXPECT_FALSE(t.nextToken());
    EXPECT_FALSE(t.nextToken());
    EXPECT_EQ(t.getToken(), "two");
    // Only the position is rewound; "two" stays readable until the next nextToken() finds "one".
    t.reset();
    EXPECT_EQ(t.getToken(), "two");
    ASSERT_TRUE(t.nextToken());
    EXPECT_EQ(t.getToken(), "one");
}

TEST(Strutil, TokenizerDelimitersForOneCallOnly) {
    strutil::Tokenizer t("a=b c", " ");
    // The scan stops on the "=" without consuming it, which is why the next token, split at
    // spaces, is "=b" and not "b".
    ASSERT_TRUE(t.nextToken("="));
    EXPECT_EQ(t.getToken(), "a");
    ASSERT_TRUE(t.nextToken());  // own set again: "=" is no longer a delimiter
    EXPECT_EQ(t.getToken(), "=b");
    ASSERT_TRUE(t.nextToken());
    EXPECT_EQ(t.getToken(), "c");
}

// The scan runs left to right and resumes behind the inserted text, so "a" to "aa" ends with six
// letters instead of looping. Matches do not overlap: "aaa" with "aa" to "b" leaves "ba". An empty
// search string changes nothing.
TEST(Strutil, ReplaceAllNeverSearchesInsertedText) {
    struct Case { const char* in; const char* search; const char* with; const char* out; };
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"a.b.c", ".", "", "abc"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"%d-%d", "%d", "%d%d", "%d%d-%d%d"},
    };
    for (const Case& c : cases) EXPECT_EQ(strutil::replaceAll(c.in, c.search, c.with), c.out) << c.in;
}

TEST(Strutil, PrefixSuffixAndCase) {
    EXPECT_TRUE(strutil::startsWith("abc", ""));
    EXPECT_TRUE(strutil::startsWith("abc", "ab"));
    EXPECT_FALSE(strutil::startsWith("ab", "abc"));
    EXPECT_FALSE(strutil::startsWith("xabc", "abc"));
    EXPECT_TRUE(strutil::endsWith("abc", ""));
    EXPECT_TRUE(strutil::endsWith("abc", "bc"));
    EXPECT_FALSE(strutil::endsWith("bc", "abc"));
    EXPECT_FALSE(strutil::endsWith("abcx", "bc"));
    EXPECT_TRUE(strutil::endsWith("", ""));

    EXPECT_TRUE(strutil::equalsIgnoreCase("TRUE", "true"));
    EXPECT_FALSE(strutil::equalsIgnoreCase("true ", "true"));
    // Case mapping touches ASCII letters only. The two bytes of "Ä" pass through both ways, since
    // changing single bytes of a UTF-8 sequence would corrupt it.
    const std::string utf8 = "\xC3\x84pfel \xD0\x96";  // "Äpfel Ж"
    EXPECT_EQ(strutil::toLower(utf8), "\xC3\x84pfel \xD0\x96");
    EXPECT_EQ(strutil::toUpper(utf8), "\xC3\x84PFEL \xD0\x96");
    EXPECT_EQ(strutil::toLower("MiXeD-09_Z"), "mixed-09_z");
}

// Reading is decimal and stops at the first character that does not fit, so "0x10" gives 0. Text
// without a number also gives 0, which a caller cannot tell from a real zero. The longest rows
// exceed even 64 bits and must still clamp, not wrap.
TEST(Strutil, ParseIntReadsLeadingNumberAndSaturates) {
    struct Case { const char* in; int out; };
    const Case cases[] = {
        {"12abc", 12}, {"0x10", 0}, {"-7 ", -7}, {"  42", 42}, {"3.5", 3}, {"+8", 8},
        {"", 0}, {"abc", 0}, {"-", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
        {"999999999999999999999999999", INT_MAX}, {"-999999999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(strutil::parseString<int>(c.in), c.out) << '"' << c.in << '"';
}

TEST(Strutil, ParseFloatReadsLeadingNumber) {
    struct Case { const char* in; float out; };
    const Case cases[] = {{"3.5kg", 3.5f}, {"1e2", 100.0f}, {"-0.25", -0.25f}, {"", 0.0f}, {"kg", 0.0f}, {" 7", 7.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(strutil::parseString<float>(c.in), c.out) << '"' << c.in << '"';
}

TEST(Strutil, FormatAndRepeat) {
    EXPECT_EQ(strutil::format("json/color_1_%i.json", 7), "json/color_1_7.json");
    EXPECT_EQ(strutil::format("%02d:%s", 5, "x"), "05:x");
    // 3000 characters come back as the first 1023, without an error, so longer text must not go
    // through format().
    const std::string longText(3000, 'q');
    const std::string cut = strutil::format("%s", longText.c_str());
    EXPECT_EQ(cut.size(), 1023u);
    EXPECT_EQ(cut, longText.substr(0, 1023));

    EXPECT_EQ(strutil::repeat("ab", 3), "ababab");
    EXPECT_EQ(strutil::repeat("ab", 0), "");
    // A negative count must count as zero; converted to an unsigned size it would become huge.
    EXPECT_EQ(strutil::repeat("ab", -2), "");
    EXPECT_EQ(strutil::repeat('*', 4), "****");
    EXPECT_EQ(strutil::repeat('*', -1), "");
    EXPECT_EQ(strutil::toString(true), "true");
    EXPECT_EQ(strutil::toString(false), "false");
}

}  // namespace
