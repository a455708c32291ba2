// The environment JSON of the desktop host: defaults, what a file or a text
// adds or replaces, and refusals of what is not one JSON object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/desktop/EnvironmentJson.h"

namespace {

// Feeds files and texts to host::buildEnvironmentJson and compares the JSON it hands back, byte
// for byte where the whole output matters and by searching for one member where it does not. Each
// call passes a path and a text, one of them empty, and gets back true with the JSON or false with
// a message. The expected strings are written out by hand, so a changed default, order or spacing
// fails here. The tests share no state, and the one that needs a file makes its own directory and
// removes it.
TEST(EnvironmentJson, DefaultsFillWhatIsLeftOut) {
    const std::string defaults =
        "{\"camera_enable\":\"true\",\"cmsid\":\"coloring_google\",\"marketid\":\"org.coloringapp.desktop\","
        "\"publishstore\":\"googlemarket\"}";
    struct Case {
        const char* text;
        std::string json;
    };
    // Output members come sorted by name, wherever they stood in the input: the third text gives
    // cmsid first, yet camera_enable leads the result, and "extra" lands between cmsid and
    // marketid. An empty text counts as no members, not as bad JSON.
    const Case cases[] = {
        {"", defaults},
        {"{}", defaults},
        {"{\"cmsid\":\"coloring_amazon\",\"camera_enable\":\"false\"}",
         "{\"camera_enable\":\"false\",\"cmsid\":\"coloring_amazon\",\"marketid\":\"org.coloringapp.desktop\","
         "\"publishstore\":\"googlemarket\"}"},
        {"{\"extra\":1,\"name\":\"Zoë\"}",
         "{\"camera_enable\":\"true\",\"cmsid\":\"coloring_google\",\"extra\":1,\"marketid\":\"org.coloringapp."
         "desktop\",\"name\":\"Zoë\",\"publishstore\":\"googlemarket\"}"},
    };
    EXPECT_EQ(host::defaultEnvironmentJson(), defaults);
    for (const Case& c : cases) {
        std::string json, error;
        ASSERT_TRUE(host::buildEnvironmentJson("", c.text, json, error)) << c.text << ": " << error;
        EXPECT_EQ(json, c.json) << c.text;
    }
}

// What the app reads goes on unchanged: numbers as written, the last of a
// repeated name; comments, trailing commas and a byte-order mark are taken.
TEST(EnvironmentJson, MembersGoOnAsWritten) {
    const std::string rest = "\"marketid\":\"org.coloringapp.desktop\",\"publishstore\":\"googlemarket\"";
    struct Case {
        std::string text;
        std::string json;
    };
    // Passing the numbers through a double or a 64-bit integer would lose the zero of 1.10 and the
    // digits of the 21-digit n. Only the outer members are sorted: inside z, "b" stays before "a".
    const Case cases[] = {
        {"\xEF\xBB\xBF// local\n{\"cmsid\":\"a\", \"cmsid\":\"b\", \"r\": 1.10, /* big */ \"n\": 123456789012345678901,}",
         "{\"camera_enable\":\"true\",\"cmsid\":\"b\",\"marketid\":\"org.coloringapp.desktop\","
         "\"n\":123456789012345678901,\"publishstore\":\"googlemarket\",\"r\":1.10}"},
        {"{\"z\": {\"b\": [1, {\"c\": null}], \"a\": false}, \"tab\": \"a\\tb\"}",
         "{\"camera_enable\":\"true\",\"cmsid\":\"coloring_google\"," + rest +
             ",\"tab\":\"a\\tb\",\"z\":{\"b\":[1,{\"c\":null}],\"a\":false}}"},
    };
    for (const Case& c : cases) {
        std::string json, error;
        ASSERT_TRUE(host::buildEnvironmentJson("", c.text, json, error)) << c.text << ": " << error;
        EXPECT_EQ(json, c.json) << c.text;
    }
    std::string json, error;
    // The last argument is the start page and beats a start_page in the text, so 1:1 becomes 3:4.
    ASSERT_TRUE(host::buildEnvironmentJson("", "{\"start_page\":\"1:1\"}", json, error, "3:4"));
    EXPECT_NE(json.find("\"start_page\":\"3:4\""), std::string::npos) << json;
}

TEST(EnvironmentJson, AFileIsReadLikeTheText) {
    // A directory of its own: the shared output folder is rebuilt by other
    // tests running at the same time.
    char pattern[] = "/tmp/coloring-env-XXXXXX";
    // mkdtemp writes the real name over the X's, so pattern must be a writable array; the path and
    // the final rmdir both use the result.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/env-file.json";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"marketid\":\"m-1\"}", f);
    // Closing flushes the buffered text, so the file is complete before it is read back.
    std::fclose(f);
    std::string json, error;
    ASSERT_TRUE(host::buildEnvironmentJson(path, "", json, error)) << error;
    EXPECT_NE(json.find("\"marketid\":\"m-1\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"cmsid\":\"coloring_google\""), std::string::npos) << json;
    // rmdir takes only an empty directory, so the file has to go first.
    std::remove(path.c_str());
    ::rmdir(pattern);
}

TEST(EnvironmentJson, WhatIsNotOneObjectIsRefusedWithAMessage) {
    struct Case {
        const char* file;
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"", "{\"cmsid\":", "--env-json is not valid JSON"},
        {"", "[1,2]", "must be one JSON object"},
        {"", "\"cmsid\"", "--env-json is not"},
        {"", "{} {}", "not valid JSON"},
        {"", "{\"a\": 01}", "not valid JSON"},
        {"", "{\"a\": [\"x\"\n]] }", "not valid JSON"},
        {"", "{\"a\": \"line\nbreak\"}", "not valid JSON"},
        {"/nonexistent/env.json", "", "cannot read the environment file /nonexistent/env.json"},
    };
    for (const Case& c : cases) {
        std::string json, error;
        EXPECT_FALSE(host::buildEnvironmentJson(c.file, c.text, json, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
    // The app would refuse it whole; the host says why.
    std::string json, error;
    // The 300 brackets are balanced, so the text is well-formed JSON and only its depth, beyond
    // 256, can refuse it.
    const std::string deep = "{\"a\":" + std::string(300, '[') + std::string(300, ']') + "}";
    EXPECT_FALSE(host::buildEnvironmentJson("", deep, json, error));
    EXPECT_NE(error.find("nest deeper than 256 levels"), std::string::npos) << error;
}

}  // namespace
