// The remote configuration: key normalisation, language variants, typed
// reads, the download selection, and documents that are broken.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "DataManager.h"
#include "UserDataManager.h"

namespace {

// Wraps comma-separated entries in the object with a "config" array that the manager reads, so
// each test spells out just its entries. An entry has a key "k", a value "v" and optionally a type
// "vt".
std::string doc(const std::string& entries) { return "{\"config\": [" + entries + "]}"; }

// Clears the shared manager before and after each test, because it is a single instance whose
// entries would otherwise carry over. The language is shared state too: tests start in English and
// switch it as they need.
class Config : public ::testing::Test {
protected:
    void SetUp() override {
        data->clearDatas();
        UserDataManager::it()->setCurrentLanguageCode("en");
    }
    void TearDown() override {
        data->clearDatas();
        UserDataManager::it()->setCurrentLanguageCode("");
    }
    DataManager* data = DataManager::shareInstance();
};

// Keys are trimmed and lowercased both when stored and when asked for, so "X-KO " becomes "x-ko".
// A lookup prefers the key with the current language's suffix: "x" gives "b" in Korean and falls
// back to "a" in English. The "only" key exists just as a Korean variant, so English gets the
// default.
TEST_F(Config, LanguageVariantsAndNormalisedKeys) {
    data->parseData(doc(R"({"k":"x","v":"a"},{"k":"X-KO ","v":"b"},{"k":"only-ko","v":"c"},)"
                        R"({"k":"Lock_Facebook ","v":"false"})"));
    struct Case { const char* language; const char* key; const char* expected; };
    const Case cases[] = {
        {"ko", "x", "b"}, {"en", "x", "a"}, {"ko", "X ", "b"}, {"en", " X", "a"},
        {"en", "only", "default"}, {"ko", "only", "c"}, {"KO", "x", "b"},
        {"en", "lock_facebook", "false"}, {"en", "LOCK_FACEBOOK", "false"},
    };
    for (const Case& c : cases) {
        UserDataManager::it()->setCurrentLanguageCode(c.language);
        EXPECT_EQ(data->getConfigDataAsString(c.key, "default"), c.expected) << c.language << " " << c.key;
    }
}

TEST_F(Config, TypedReads) {
    data->parseData(doc(R"({"k":"n","v":"1"},{"k":"n","v":"2"},{"k":"empty","v":""},{"k":"abc","v":"abc"},)"
                        R"({"k":"f","v":"2.5kg"},{"k":"list","v":" a ,b,,c "},{"k":"blanks","v":"a, ,b"},)"
                        R"({"k":"nums","v":"1, 2,x,0x10"},{"k":"nokey"},{"v":"keyless"})"));
    // The later of two entries with the same key wins.
    EXPECT_EQ(data->getConfigDataAsInt("n", 5), 2);
    // The default stands in for a missing key, not for a value that does not parse: an empty or
    // non-numeric value reads as 0.
    EXPECT_EQ(data->getConfigDataAsInt("empty", 5), 0);
    EXPECT_EQ(data->getConfigDataAsInt("abc", 5), 0);
    EXPECT_EQ(data->getConfigDataAsInt("missing", 5), 5);
    // Reading stops at the first character that cannot belong to the number, so "2.5kg" gives 2.5.
    EXPECT_FLOAT_EQ(data->getConfigDataAsFloat("f", 1.f), 2.5f);
    EXPECT_FLOAT_EQ(data->getConfigDataAsFloat("missing", 1.f), 1.f);
    EXPECT_EQ(data->getConfigDataAsStringArray("list"), (std::vector<std::string>{"a", "b", "c"}));
    // Empty pieces are dropped before trimming, not after: ",," in the list above adds nothing,
    // while the lone blank here survives as an empty string.
    EXPECT_EQ(data->getConfigDataAsStringArray("blanks"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(data->getConfigDataAsStringArray("empty").empty());
    EXPECT_TRUE(data->getConfigDataAsStringArray("missing").empty());
    // Numbers are decimal, so "0x10" stops at the x and gives 0, and the unreadable "x" keeps its
    // place as 0.
    EXPECT_EQ(data->getConfigDataAsIntArray("nums"), (std::vector<int>{1, 2, 0, 0}));
    // An entry without a value is stored with an empty one, and an entry without a key is stored
    // under the empty key.
    EXPECT_EQ(data->getConfigDataAsString("nokey", "d"), "");
    EXPECT_EQ(data->getConfigDataAsString("", "d"), "keyless");
    EXPECT_EQ(data->getConfigDataAsFilePath("n"), "");
}

TEST_F(Config, ScalarMembersReadAsTheirTextAndOthersAreSkipped) {
    data->parseData(doc(R"({"k":"num","v":12},{"k":"real","v":1.10},{"k":"flag","v":true},)"
                        R"({"k":"nul","v":null},{"k":"arr","v":[1]},{"k":"obj","v":{"a":1}},{"k":["x"],"v":"1"},)"
                        R"(7, "text", {"k":"vt","v":"1","vt":{}})"));
    EXPECT_EQ(data->getConfigDataAsString("num", "d"), "12");
    // The number keeps its trailing zero, so it is taken as written instead of passing through a
    // double.
    EXPECT_EQ(data->getConfigDataAsString("real", "d"), "1.10");
    EXPECT_EQ(data->getConfigDataAsString("flag", "d"), "true");
    // Null counts as present but empty, while an array or object value makes the entry be skipped
    // and the default returned.
    EXPECT_EQ(data->getConfigDataAsString("nul", "d"), "");
    EXPECT_EQ(data->getConfigDataAsString("arr", "d"), "d");
    EXPECT_EQ(data->getConfigDataAsString("obj", "d"), "d");
    // A type that is not a scalar discards the whole entry, although its key and value are fine.
    EXPECT_EQ(data->getConfigDataAsString("vt", "d"), "d");
    EXPECT_EQ(data->getConfigDataAsString("x", "d"), "d");
}

// Each case loads the good document first, so the answer tells what the second did: "1" means the
// old entries stayed, "d" that they were emptied, "3" that new ones replaced them. A document cut
// off after a complete entry must not apply that entry.
TEST_F(Config, BadDocumentsLeaveTheStateTheyShould) {
    const std::string good = doc(R"({"k":"keep","v":"1"})");
    struct Case { const char* name; std::string text; const char* keep; };
    const Case cases[] = {
        {"empty text keeps everything", "", "1"},
        {"not JSON empties", "not json {", "d"},
        {"config an object empties", R"({"config":{"k":"keep","v":"2"}})", "d"},
        {"root an array empties", R"([{"k":"keep","v":"2"}])", "d"},
        {"cut off empties", R"({"config":[{"k":"keep","v":"2"})", "d"},
        {"deeply nested empties", std::string(5000, '[') + std::string(5000, ']'), "d"},
        {"comments allowed", "// remote\n{\"config\":[/* one */{\"k\":\"keep\",\"v\":\"3\"}]}", "3"},
    };
    for (const Case& c : cases) {
        data->parseData(good);
        data->parseData(c.text);
        EXPECT_EQ(data->getConfigDataAsString("keep", "d"), c.keep) << c.name;
    }

    // A megabyte of entries reads; the last duplicate wins.
    std::string big = "{\"config\":[";
    // Keys repeat every hundred entries, so k7 is written by 7, 107 and so on up to 44907, the
    // last such number below 45000.
    for (int i = 0; i < 45000; ++i) big += R"({"k":"k)" + std::to_string(i % 100) + R"(","v":")" + std::to_string(i) + "\"},";
    big += R"({"k":"end","v":"yes"}]})";
    ASSERT_GT(big.size(), 1000000u);
    data->parseData(big);
    // This entry comes last, so finding it shows that the whole text was read.
    EXPECT_EQ(data->getConfigDataAsString("end", "d"), "yes");
    EXPECT_EQ(data->getConfigDataAsInt("k7", 0), 44907);
}

// The answer must be strict JSON: the host hands it to a Java parser.
rapidjson::Document parsed(const char* text) {
    rapidjson::Document root;
    // Default parsing rejects comments and trailing commas, which the manager itself accepts in
    // its input.
    root.Parse(text);
    EXPECT_FALSE(root.HasParseError()) << text;
    return root;
}

std::vector<std::string> urls(const char* answer) {
    std::vector<std::string> out;
    rapidjson::Document root = parsed(answer);
    // An answer that is not an array gives an empty list, so the caller's comparison fails instead
    // of the loop running on the wrong type.
    if (!root.IsArray()) return out;
    for (const rapidjson::Value& d : root.GetArray()) out.push_back(d["url"].GetString());
    return out;
}

TEST_F(Config, DownloadSelectionByLanguage) {
    const std::string question =
        doc(R"({"k":"bgm","vt":"file","v":"{\"url\":\"u2\",\"size\":10}"},)"
            R"({"k":"bgm-ko","vt":"file","v":"{\"url\":\"u1\"}"},)"
            R"({"k":"intro","vt":"file","v":"{\"url\":\"u2\"}"},)"
            R"({"k":"other-ja","vt":"file","v":"{\"url\":\"u9\"}"},)"
            R"({"k":"x-ko-extra","vt":"file","v":"{\"url\":\"u8\"}"},)"
            R"({"k":"upper","vt":"File","v":"{\"url\":\"u7\"}"},)"
            R"({"k":"broken","vt":"file","v":"{not json"},)"
            R"({"k":"nourl","vt":"file","v":"{\"size\":1}"},)"
            R"({"k":"plain","v":"{\"url\":\"u6\"}"})");
    UserDataManager::it()->setCurrentLanguageCode("ko");
    // In Korean "bgm-ko" replaces "bgm", giving u1, and "intro" adds u2. The entries with another
    // language's suffix, a suffix in mid-key, a type spelled "File" or none, a broken descriptor
    // or no url are left out.
    EXPECT_EQ(urls(data->parseDataToBeUpdatedFile(question)), (std::vector<std::string>{"u1", "u2"}));
    UserDataManager::it()->setCurrentLanguageCode("en");
    const char* en = data->parseDataToBeUpdatedFile(question);
    // Both "bgm" and "intro" name u2 here, and a url is listed once.
    EXPECT_EQ(urls(en), std::vector<std::string>{"u2"});
    EXPECT_EQ(parsed(en)[0]["size"].GetInt(), 10);  // the descriptor from "bgm", passed on whole
    UserDataManager::it()->setCurrentLanguageCode("ja");
    EXPECT_EQ(urls(data->parseDataToBeUpdatedFile(question)), (std::vector<std::string>{"u2", "u9"}));

    // Comments in a descriptor go; its numbers stay as the server wrote them.
    const std::string commented = doc(R"({"k":"bgm","vt":"file","v":"/* v2 */{\"url\":\"u3\",\"size\":1.10,}"})");
    rapidjson::Document answer = parsed(data->parseDataToBeUpdatedFile(commented));
    ASSERT_TRUE(answer.IsArray());
    ASSERT_EQ(answer.Size(), 1u);
    EXPECT_STREQ(answer[0]["url"].GetString(), "u3");
    // Searched in the raw text because a parsed number would no longer show the trailing zero.
    EXPECT_NE(std::string(data->parseDataToBeUpdatedFile(commented)).find("1.10"), std::string::npos);

    // With nothing to download the answer is still a valid, empty array, whether the document is
    // broken or just has no file entries.
    for (const char* bad : {"", "nope", R"({"config":{}})", R"({"config":[{"k":"a","v":"1"}]})"}) {
        EXPECT_STREQ(data->parseDataToBeUpdatedFile(bad), "[]") << bad;
    }
}

// Each key fails one condition: the type's exact spelling, a url in the descriptor, a descriptor
// that parses, one that is an object, and an entry that exists. Every failure gives an empty path.
TEST_F(Config, FilePathNeedsAnExactFileEntryWithUrl) {
    data->parseData(doc(R"({"k":"upper","vt":"File","v":"{\"url\":\"u7\"}"},)"
                        R"({"k":"nourl","vt":"file","v":"{\"size\":1}"},)"
                        R"({"k":"broken","vt":"file","v":"{not"},)"
                        R"({"k":"array","vt":"file","v":"[1]"})"));
    for (const char* key : {"upper", "nourl", "broken", "array", "missing"}) {
        EXPECT_EQ(data->getConfigDataAsFilePath(key), "") << key;
    }
}

}  // namespace
