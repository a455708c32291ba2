// The environment JSON of the desktop host: defaults, what a file or a text
// adds or replaces, and refusals of what is not one JSON object.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/desktop/EnvironmentJson.h"

namespace {

TEST(EnvironmentJson, DefaultsFillWhatIsLeftOut) {
    const std::string defaults =
        "{\"camera_enable\":\"true\",\"cmsid\":\"coloring_google\",\"marketid\":\"org.coloringapp.desktop\","
        "\"publishstore\":\"googlemarket\"}";
    struct Case {
        const char* text;
        std::string json;
    };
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

TEST(EnvironmentJson, AFileIsReadLikeTheText) {
    // A directory of its own: the shared output folder is rebuilt by other
    // tests running at the same time.
    char pattern[] = "/tmp/coloring-env-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/env-file.json";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("{\"marketid\":\"m-1\"}", f);
    std::fclose(f);
    std::string json, error;
    ASSERT_TRUE(host::buildEnvironmentJson(path, "", json, error)) << error;
    EXPECT_NE(json.find("\"marketid\":\"m-1\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"cmsid\":\"coloring_google\""), std::string::npos) << json;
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
        {"/nonexistent/env.json", "", "cannot read the environment file /nonexistent/env.json"},
    };
    for (const Case& c : cases) {
        std::string json, error;
        EXPECT_FALSE(host::buildEnvironmentJson(c.file, c.text, json, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
