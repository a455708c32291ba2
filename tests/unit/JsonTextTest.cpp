// Reading outside JSON: what each syntax takes, numbers kept as their text,
// the nesting limit at its edge, repeated names.
#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/JsonText.h"

namespace engine {
namespace {

// Puts inside at the innermost level: nested(2, "1") gives [[1]]. With an empty inside the
// innermost array is empty.
std::string nested(unsigned levels, const std::string& inside) {
    return std::string(levels, '[') + inside + std::string(levels, ']');
}

TEST(JsonText, EachSyntaxTakesWhatItShould) {
    struct Case {
        std::string text;
        bool strict;
        bool lenient;
    };
    // Texts with a NUL in them carry an explicit length, since a std::string made from the bare
    // literal would end at the NUL. Lenient reading stops after the first complete value, so what
    // follows it is ignored, but a raw NUL inside a string fails in both syntaxes. At the limit,
    // kJsonMaxDepth empty arrays pass, while a number inside the innermost one counts as a further
    // level and fails.
    const Case cases[] = {
        {R"({"a": [1, "x", true, null]})", true, true},
        {"/* c */ [1] // x", false, true},
        {"[1, 2,]", false, true},
        {R"({"a": 1,})", false, true},
        {"\xEF\xBB\xBF[1]", false, true},
        {"[1] tail", false, true},
        {"[1] /* never closed", false, true},
        {std::string("[1]\0[", 5), false, true},
        {std::string("[\"a\0b\"]", 7), false, false},
        {"", false, false},
        {"   ", false, false},
        {"[1,,2]", false, false},
        {"[01]", false, false},
        {"[NaN]", false, false},
        {"[1e400]", false, false},
        {"{\"a\" 1}", false, false},
        {"['a']", false, false},
        {"[\"\\ud800\"]", false, false},
        {"[\"tab\there\"]", false, false},
        {"{\"a\":", false, false},
        {nested(kJsonMaxDepth, ""), true, true},
        {nested(kJsonMaxDepth - 1, "1"), true, true},
        {nested(kJsonMaxDepth, "1"), false, false},
        {nested(kJsonMaxDepth + 1, ""), false, false},
        {nested(100000, ""), false, false},
    };
    for (const Case& c : cases) {
        // Cuts long inputs short, as the deepest case alone is 200,000 characters.
        SCOPED_TRACE(c.text.size() > 80 ? c.text.substr(0, 40) + "..." : c.text);
        rapidjson::Document doc;
        EXPECT_EQ(parseJsonText(c.text, JsonSyntax::strict, doc), c.strict);
        // A failed parse must leave the document null, not holding the part read before the error.
        // The same document serves both syntaxes, so each parse also has to cope with what the
        // last one left.
        EXPECT_EQ(doc.IsNull(), !c.strict);
        EXPECT_EQ(parseJsonText(c.text, JsonSyntax::lenient, doc), c.lenient);
        EXPECT_EQ(doc.IsNull(), !c.lenient);
    }
    // Objects count as levels too.
    std::string objects;
    // Starts at 1, so it opens kJsonMaxDepth - 1 objects; the {} added below is the last level
    // allowed.
    for (unsigned i = 1; i < kJsonMaxDepth; ++i) objects += "{\"a\":";
    rapidjson::Document doc;
    EXPECT_TRUE(parseJsonText(objects + "{}" + std::string(kJsonMaxDepth - 1, '}'), JsonSyntax::strict, doc));
    // The same depth of objects, but the 1 in the innermost lies one level too deep, as with the
    // arrays above.
    EXPECT_FALSE(parseJsonText(objects + "{\"a\":1}" + std::string(kJsonMaxDepth - 1, '}'), JsonSyntax::strict, doc));
}

TEST(JsonText, ScalarsReadAsTheTextTheDocumentWrote) {
    rapidjson::Document doc;
    // Values that a trip through a number type would alter: 1.10 would lose its zero, -0 could
    // lose its sign, and the 30-digit integer does not fit 64 bits. The string holds an escaped
    // NUL, which must not end the text.
    ASSERT_TRUE(parseJsonText(R"({"real": 1.10, "big": 123456789012345678901234567890, "neg": -0, "int": 12, "t": true, "f": false,)"
                              R"( "n": null, "s": "a\u00e9\u0000b", "arr": [], "obj": {}})",
                              JsonSyntax::lenient, doc));
    struct Case {
        const char* name;
        bool scalar;
        std::string text;
    };
    // Null counts as a scalar with empty text, which sets it apart from arrays and objects, which
    // are refused.
    const Case cases[] = {
        {"real", true, "1.10"}, {"big", true, "123456789012345678901234567890"}, {"neg", true, "-0"},       {"int", true, "12"},
        {"t", true, "true"},    {"f", true, "false"},   {"n", true, ""},           {"s", true, std::string("a\xc3\xa9\0b", 5)},
        {"arr", false, ""},     {"obj", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rapidjson::Value* value = jsonMember(doc, c.name);
        ASSERT_NE(value, nullptr);
        // A marker that shows a refused value leaves the output untouched, so callers can keep a
        // default in it.
        std::string text = "unchanged";
        EXPECT_EQ(jsonScalarText(*value, text), c.scalar);
        EXPECT_EQ(text, c.scalar ? c.text : "unchanged");
    }
}

TEST(JsonText, RepeatedNamesGiveTheLastAndMissingOnesNothing) {
    rapidjson::Document doc;
    // "a" stands on both sides of "b", so the match has to be the last one and not just a
    // neighbour; "ab" would expose matching by prefix.
    ASSERT_TRUE(parseJsonText(R"({"a": "1", "b": "x", "a": "2", "ab": "3"})", JsonSyntax::strict, doc));
    ASSERT_NE(jsonMember(doc, "a"), nullptr);
    EXPECT_STREQ(jsonMember(doc, "a")->GetString(), "2");
    EXPECT_EQ(jsonMember(doc, "c"), nullptr);
    EXPECT_EQ(jsonMember(doc, ""), nullptr);
    // The value of "b" is the string "x"; a lookup in it gives null instead of tripping an
    // assertion in rapidjson.
    EXPECT_EQ(jsonMember(*jsonMember(doc, "b"), "b"), nullptr);  // not an object
}

TEST(JsonText, EventsCarryNumbersAsWritten) {
    rapidjson::StringBuffer buffer;
    JsonNumberTextWriter<rapidjson::Writer<rapidjson::StringBuffer>> writer(buffer);
    // The comment and the trailing comma need the lenient syntax, and neither reaches the output.
    // Numbers leave unquoted and as written: through a double, 1.10 would come out as 1.1 and 1e2
    // as 100.0.
    ASSERT_TRUE(readJsonText("// size\n{\"size\": 1.10, \"url\": \"u\", \"n\": [1e2,],}", JsonSyntax::lenient, writer));
    EXPECT_STREQ(buffer.GetString(), R"({"size":1.10,"url":"u","n":[1e2]})");
}

}  // namespace
}  // namespace engine
