// The key-value store: typed round trips through a restart, defaults, corrupt files.
#include <gtest/gtest.h>

#include <climits>
#include <cfloat>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "unit/TempDir.h"

namespace engine {
namespace {

using testing::TempDir;

// Checks the key-value store by what ends up in its file. Tests either set values through the
// store or plant a file by hand, then call restart() to drop the in-memory state and read the
// values back. The store and FileUtils are process-wide singletons, so the fixture points the
// store at its own temporary directory before each test and resets both afterwards.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        // Runs before the dir member is destroyed, so the store is turned away from the directory
        // before it disappears.
        UserDefault::resetForTesting("");
        FileUtils::getInstance()->reset();
    }
    // What a new process would see: nothing in memory, only the file.
    UserDefault* restart() {
        UserDefault::resetForTesting(dir.path());
        return UserDefault::getInstance();
    }
    std::string file() const { return dir / "UserDefault.json"; }

    TempDir dir;
};

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveARestart) {
    UserDefault* ud = restart();
    // The quote, backslash and control characters need escaping in JSON, while \xc3\xa9 is one
    // two-byte UTF-8 character. The space before "end" matters: a hex escape takes in every hex
    // digit that follows, and "e" is one.
    const std::string tricky = "quote \" backslash \\ newline \n tab \t bell \x07 \xc3\xa9 end";
    ud->setBoolForKey("b_true", true);
    ud->setBoolForKey("b_false", false);
    ud->setIntegerForKey("i_min", INT_MIN);
    ud->setIntegerForKey("i_max", INT_MAX);
    ud->setFloatForKey("f", 0.1f);
    ud->setFloatForKey("f_small", FLT_MIN);
    ud->setDoubleForKey("d", 0.1);
    ud->setDoubleForKey("d_big", 1e300);
    ud->setStringForKey("s", tricky);
    ud->setStringForKey("s_empty", "");
    ud->setStringForKey("key with \"quotes\"", "v");

    ud = restart();
    // The defaults differ from the stored values, so a key lost on the way to disk fails the check
    // instead of passing by luck.
    EXPECT_TRUE(ud->getBoolForKey("b_true", false));
    EXPECT_FALSE(ud->getBoolForKey("b_false", true));
    EXPECT_EQ(ud->getIntegerForKey("i_min", 0), INT_MIN);
    EXPECT_EQ(ud->getIntegerForKey("i_max", 0), INT_MAX);
    // Equality is exact, so the text written must carry enough digits to restore the same float or
    // double.
    EXPECT_EQ(ud->getFloatForKey("f", 0.f), 0.1f);
    EXPECT_EQ(ud->getFloatForKey("f_small", 0.f), FLT_MIN);
    EXPECT_EQ(ud->getDoubleForKey("d", 0.0), 0.1);
    EXPECT_EQ(ud->getDoubleForKey("d_big", 0.0), 1e300);
    EXPECT_EQ(ud->getStringForKey("s", "x"), tricky);
    // A stored empty string counts as present and must not be replaced by the default.
    EXPECT_EQ(ud->getStringForKey("s_empty", "x"), "");
    EXPECT_TRUE(ud->hasKey("s_empty"));
    EXPECT_EQ(ud->getStringForKey("key with \"quotes\"", ""), "v");
}

TEST_F(UserDefaultTest, MissingOrMismatchedValuesGiveTheDefault) {
    UserDefault* ud = restart();
    ud->setStringForKey("word", "abc");
    ud->setStringForKey("fraction", "1.5");
    ud->setStringForKey("huge", "99999999999999999999");
    ud->setDoubleForKey("overflowing_float", 1e300);
    ud->setIntegerForKey("seven", 7);
    ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("absent", true));
    EXPECT_EQ(ud->getIntegerForKey("absent", 42), 42);
    EXPECT_EQ(ud->getStringForKey("absent", "dflt"), "dflt");
    // The whole text has to be a valid number of the requested type. "1.5" read as an integer
    // gives -3, not 1, unlike strutil::parseString, which accepts a leading number.
    EXPECT_EQ(ud->getIntegerForKey("word", -3), -3);
    EXPECT_EQ(ud->getIntegerForKey("fraction", -3), -3);
    EXPECT_EQ(ud->getIntegerForKey("huge", -3), -3);
    EXPECT_EQ(ud->getDoubleForKey("word", 2.5), 2.5);
    EXPECT_TRUE(ud->getBoolForKey("word", true));
    // 1e300 is a valid double but lies beyond the float range of about 3.4e38, so the default
    // comes back instead of infinity.
    EXPECT_EQ(ud->getFloatForKey("overflowing_float", 3.f), 3.f);
    // The type used for writing is not binding: a stored 7 also reads as 7.0 and as "7".
    EXPECT_EQ(ud->getDoubleForKey("seven", 0.0), 7.0);
    EXPECT_EQ(ud->getStringForKey("seven", ""), "7");
    EXPECT_FALSE(ud->hasKey("absent"));
}

TEST_F(UserDefaultTest, EverySetIsOnDiskWithoutFlush) {
    UserDefault* ud = restart();
    ud->setBoolForKey("OPENSHAREANIMATIONINFO", true);
    std::map<std::string, std::string> onDisk;
    // Parses the file directly, with no flush() or restart before it, so the set call itself must
    // have written it.
    ASSERT_TRUE(UserDefault::parse(TempDir::read(file()), onDisk));
    EXPECT_EQ(onDisk["OPENSHAREANIMATIONINFO"], "true");

    ud->deleteValueForKey("OPENSHAREANIMATIONINFO");
    EXPECT_FALSE(restart()->hasKey("OPENSHAREANIMATIONINFO"));
}

TEST_F(UserDefaultTest, CorruptFileIsTreatedAsEmptyAndRewrittenCleanly) {
    const char* corrupt[] = {
        "{\"music\": \"true\"",         // truncated
        "{\"music\": \"tr",             // truncated inside a string
        "",                             // empty file
        "\x89PNG\r\n\x1a\n garbage",    // not text at all
        "[\"music\", \"true\"]",        // not an object
        "{\"music\": \"true\"} tail",   // trailing garbage
        "{\"music\": \"\\x41\"}",       // bad escape
        "{\"music\": \"\\ud800\"}",     // lone surrogate
        "{\"music\": nope}",            // bare word
        "{\"music\" \"true\"}",         // missing colon
        "{\"a\": \"1\",}",              // trailing comma
        "{\"music\": null}",            // no text form
        "{\"music\": [\"true\"]}",
        "{\"music\": {\"on\": \"true\"}}",
        "// settings\n{\"music\": \"true\"}",  // comment
    };
    std::vector<std::string> texts(std::begin(corrupt), std::end(corrupt));
    // Built as a std::string because a C string would end at the NUL. A parser that stopped there
    // would see a valid object and miss the tail.
    texts.push_back(std::string("{\"music\": \"true\"}") + '\0' + "{}");  // a NUL byte
    // 100000 open brackets would exhaust the stack of a parser that recurses without a depth
    // limit.
    texts.push_back("{\"music\": " + std::string(100000, '[') + "\"true\"");  // nested past any limit
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        dir.write("UserDefault.json", text);
        // Capture starts before the restart so that a message logged while loading is counted.
        ScopedLogCapture log;
        UserDefault* ud = restart();
        // Asking with both defaults proves that no value exists, since a salvaged one would give
        // the same answer twice.
        EXPECT_TRUE(ud->getBoolForKey("music", true));
        EXPECT_FALSE(ud->getBoolForKey("music", false));
        int lines = 0;
        for (const auto& l : log.sink().lines()) lines += l.tag == "UserDefault";
        // One line for the restart and both reads together: the problem is reported, but not again
        // on every access.
        EXPECT_EQ(lines, 1);

        ud->setIntegerForKey("track", 2);
        std::map<std::string, std::string> onDisk;
        ASSERT_TRUE(UserDefault::parse(TempDir::read(file()), onDisk));
        // The map holds "track" alone, so the first set after a corrupt load replaces the file and
        // carries over nothing of the old text.
        EXPECT_EQ(onDisk, (std::map<std::string, std::string>{{"track", "2"}}));
        EXPECT_EQ(restart()->getIntegerForKey("track", 0), 2);
    }
}

TEST_F(UserDefaultTest, ReadsHandEditedJson) {
    dir.write("UserDefault.json",
              " {\n \"n\" : -42 , \"b\": true, \"x\": 2.5e1,\n"
              "  \"u\": \"\\u00e9\\ud83d\\ude00\\/\" } \n");
    UserDefault* ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("n", 0), -42);
    EXPECT_TRUE(ud->getBoolForKey("b", false));
    EXPECT_EQ(ud->getDoubleForKey("x", 0.0), 25.0);
    EXPECT_EQ(ud->getStringForKey("u", ""), "\xc3\xa9\xf0\x9f\x98\x80/");
}

// The bytes the store wrote before it used a JSON library, escapes and all.
TEST_F(UserDefaultTest, AFileInTheEarlierWritersFormatStillLoads) {
    dir.write("UserDefault.json",
              "{\n"
              "  \"MUSIC_ON\": \"true\",\n"
              "  \"key with \\\"quotes\\\"\": \"v\",\n"
              "  \"s\": \"quote \\\" backslash \\\\ newline \\n tab \\t bell \\u0007 \xc3\xa9 end\",\n"
              "  \"volume\": \"0.75\"\n"
              "}\n");
    UserDefault* ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("MUSIC_ON", false));
    EXPECT_EQ(ud->getStringForKey("key with \"quotes\"", ""), "v");
    EXPECT_EQ(ud->getStringForKey("s", ""), "quote \" backslash \\ newline \n tab \t bell \x07 \xc3\xa9 end");
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume", 0.f), 0.75f);

    // The next write keeps every value, in the same layout.
    ud->setStringForKey("added", "x");
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(UserDefault::parse(TempDir::read(file()), onDisk));
    // Four entries loaded plus "added" make five.
    EXPECT_EQ(onDisk.size(), 5u);
    EXPECT_EQ(UserDefault::serialize({{"a", "1"}, {"b", "2"}}), "{\n  \"a\": \"1\",\n  \"b\": \"2\"\n}\n");
    EXPECT_EQ(UserDefault::serialize({}), "{}\n");
}

TEST_F(UserDefaultTest, BytesThatAreNotUtf8RoundTrip) {
    // 0xff, 0xfe and a lone 0x80 are invalid UTF-8, and the NUL is appended as a char because a
    // literal would end there. Keys and values are bytes to the caller, so the file format has to
    // preserve them and their length.
    const std::string raw = std::string("\xff\xfe \x80 nul") + '\0' + "end";
    restart()->setStringForKey("raw", raw);
    EXPECT_EQ(restart()->getStringForKey("raw", ""), raw);
}

TEST_F(UserDefaultTest, DefaultsToTheWritableDirectory) {
    // Set before the store is reset, so the new instance finds this directory. The test does not
    // create "writable" itself, yet the file must exist after the first set.
    FileUtils::getInstance()->setWritablePath(dir / "writable");
    UserDefault::resetForTesting("");
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getFilePath(), dir / "writable/UserDefault.json");
    ud->setStringForKey("k", "v");
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(dir / "writable/UserDefault.json"));
}

TEST_F(UserDefaultTest, FailedWriteKeepsValueInMemoryAndOldFile) {
    UserDefault* ud = restart();
    ud->setIntegerForKey("a", 1);
    // This directory does not exist, so the write fails. The new value must still be readable from
    // memory, and flush() must report the failure.
    UserDefault::resetForTesting(dir / "no/such/dir");
    ud = UserDefault::getInstance();
    ScopedLogCapture log;
    ud->setIntegerForKey("a", 2);
    EXPECT_EQ(ud->getIntegerForKey("a", 0), 2);
    EXPECT_FALSE(ud->flush());
    // restart() returns to the original directory, where the file still holds 1; the 2 lived only
    // in memory.
    EXPECT_EQ(restart()->getIntegerForKey("a", 0), 1);
}

}  // namespace
}  // namespace engine
