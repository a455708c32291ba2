// The scripted-run format: what each command line becomes, and which lines
// stop a run with their line number.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/desktop/ScriptParser.h"

using host::ScriptCommand;
using host::ScriptError;
using host::ScriptOp;

namespace {

// Turns script text into ScriptCommand values through host::parseScript and checks their fields,
// or the line and message of the ScriptError that stops it. loadScript does the same from a file,
// and framesForSeconds turns a command's seconds into frames. This helper serves tests that need
// one good line. It returns a value, so it cannot use the ASSERT macros, which leave a function
// with a bare return; after a failed EXPECT it hands back an empty command instead of reading past
// the end of the list.
ScriptCommand parseOne(const std::string& line) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_TRUE(host::parseScript(line, commands, error)) << line << ": " << error.message;
    EXPECT_EQ(commands.size(), 1u) << line;
    return commands.empty() ? ScriptCommand{} : commands[0];
}

TEST(ScriptParser, EachCommandCarriesItsArguments) {
    struct Case {
        const char* line;
        ScriptOp op;
        int id;
        float x, y, x2, y2;
        double seconds;
        const char* path;
    };
    // Fields a command does not use stay zero or empty. Coordinates may be negative or have an
    // exponent, so 1e2 is 100. A # opens a comment only at the start of a word: "shots/a#1.png"
    // keeps its own, while "6   # a comment" loses the rest of the line.
    const Case cases[] = {
        {"wait 1.5", ScriptOp::Wait, 0, 0, 0, 0, 0, 1.5, ""},
        {"wait 0", ScriptOp::Wait, 0, 0, 0, 0, 0, 0, ""},
        {"down 3 10.5 -2", ScriptOp::Down, 3, 10.5f, -2, 0, 0, 0, ""},
        {"move 0 540 960", ScriptOp::Move, 0, 540, 960, 0, 0, 0, ""},
        {"up 7 1e2 20", ScriptOp::Up, 7, 100, 20, 0, 0, 0, ""},
        {"cancel 12", ScriptOp::Cancel, 12, 0, 0, 0, 0, 0, ""},
        {"drag 1 10 20 300 400 0.25", ScriptOp::Drag, 1, 10, 20, 300, 400, 0.25, ""},
        {"back", ScriptOp::Back, 0, 0, 0, 0, 0, 0, ""},
        {"pause", ScriptOp::Pause, 0, 0, 0, 0, 0, 0, ""},
        {"resume", ScriptOp::Resume, 0, 0, 0, 0, 0, 0, ""},
        {"lostcontext", ScriptOp::LostContext, 0, 0, 0, 0, 0, 0, ""},
        {"screenshot shots/a#1.png", ScriptOp::Screenshot, 0, 0, 0, 0, 0, 0, "shots/a#1.png"},
        {"quit", ScriptOp::Quit, 0, 0, 0, 0, 0, 0, ""},
        {"  \tdown 2 5 6   # a comment", ScriptOp::Down, 2, 5, 6, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        ASSERT_TRUE(host::parseScript(c.line, commands, error)) << c.line << ": " << error.message;
        // This has to stop the test, because commands[0] is read next.
        ASSERT_EQ(commands.size(), 1u) << c.line;
        const ScriptCommand& got = commands[0];
        EXPECT_EQ(got.op, c.op) << c.line;
        EXPECT_EQ(got.id, c.id) << c.line;
        EXPECT_FLOAT_EQ(got.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(got.y, c.y) << c.line;
        EXPECT_FLOAT_EQ(got.x2, c.x2) << c.line;
        EXPECT_FLOAT_EQ(got.y2, c.y2) << c.line;
        EXPECT_DOUBLE_EQ(got.seconds, c.seconds) << c.line;
        EXPECT_EQ(got.path, c.path) << c.line;
    }
}

TEST(ScriptParser, LineNumbersCountBlankAndCommentLines) {
    const std::string text =
        "# demo\n"
        "\n"
        "wait 0.5\r\n"
        "   # indented comment\n"
        "down 0 1 2\n"
        "up 0 1 2";  // no final newline
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(host::parseScript(text, commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 0.5);
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(commands[2].line, 6);
    EXPECT_EQ(commands[2].op, ScriptOp::Up);
}

TEST(ScriptParser, BadLinesStopWithTheirLineNumber) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Several of these are numbers to a common parser such as strtod and must be refused all the
    // same: nan, inf and 1e300 as seconds, 1e7 as a coordinate. 99999999999 does not fit a 32-bit
    // finger id. Command names are matched with their case, so "Wait" is unknown.
    const Case cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "takes 1 argument, got 0"},
        {"wait 1 2", "takes 1 argument, got 2"},
        {"wait abc", "bad number of seconds 'abc'"},
        {"wait -1", "bad number of seconds"},
        {"wait 1s", "bad number of seconds"},
        {"wait nan", "bad number of seconds"},
        {"wait inf", "bad number of seconds"},
        {"wait 1e300", "bad number of seconds"},
        {"down 0 10", "takes 3 arguments, got 2"},
        {"down x 10 10", "bad finger id 'x'"},
        {"down -1 10 10", "bad finger id"},
        {"down 1.5 10 10", "bad finger id"},
        {"down 99999999999 10 10", "bad finger id"},
        {"move 0 10 ten", "bad coordinate 'ten'"},
        {"up 0 1e7 0", "bad coordinate"},
        {"cancel", "takes 1 argument, got 0"},
        {"drag 0 1 2 3 4", "takes 6 arguments, got 5"},
        {"drag 0 1 2 3 4 -0.5", "bad number of seconds"},
        {"back now", "takes 0 arguments, got 1"},
        {"screenshot", "takes 1 argument, got 0"},
        // A path with a blank is two words: refused rather than cut short.
        {"screenshot my shot.png", "takes 1 argument, got 2"},
        // Garbage is shown escaped, never as raw control bytes.
        {"\x1b[2J\x07wipe", "unknown command '\\x1B[2J\\x07wipe'"},
        {"wait 1\x01", "bad number of seconds '1\\x01'"},
        {"down 0 \xff 1", "bad coordinate '\\xFF'"},
    };
    for (const Case& c : cases) {
        // The bad line always comes third, after a good command and a comment, so the expected
        // line number is 3 for every case.
        const std::string text = "wait 0.1\n# fine so far\n" + std::string(c.line) + "\nquit\n";
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(host::parseScript(text, commands, error)) << c.line;
        EXPECT_EQ(error.line, 3) << c.line;
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << c.line << " -> " << error.message;
        // The good "wait 0.1" before the bad line is dropped too, so a refused script leaves
        // nothing to run.
        EXPECT_TRUE(commands.empty()) << c.line;
    }
}

TEST(ScriptParser, CommandsAfterQuitAreStillChecked) {
    // A typo after `quit` is reported too, so a script is valid as a whole.
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_FALSE(host::parseScript("quit\nwiat 1\n", commands, error));
    EXPECT_EQ(error.line, 2);
}

TEST(ScriptParser, UnreadableFileIsLineZero) {
    // A directory opens and reads as empty: it must not pass as a script
    // that runs nothing.
    std::filesystem::create_directories(COLORING_TEST_OUTPUT);
    // The first path does not exist; the second is the directory made just above.
    for (const std::string& path : {std::string("/nonexistent/dir/script.txt"), std::string(COLORING_TEST_OUTPUT)}) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(host::loadScript(path, commands, error)) << path;
        // Script lines start at 1, so 0 says that the file itself failed and not a command in it.
        EXPECT_EQ(error.line, 0);
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(ScriptParser, LoadsAFile) {
    const std::string path = std::string(COLORING_TEST_OUTPUT) + "/parser_load.txt";
    // Does nothing when the directory is already there, so this test runs alone or after the
    // others.
    std::filesystem::create_directories(COLORING_TEST_OUTPUT);
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 0.25\nscreenshot x.png\n", f);
    std::fclose(f);
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(host::loadScript(path, commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].path, "x.png");
}

TEST(ScriptParser, SecondsBecomeWholeFramesAtSixtyPerSecond) {
    // Seconds times 60 are rounded to the nearest whole frame: 0.0083 gives 0.498 and so 0, 0.0084
    // gives 0.504 and so 1, and 2.509 gives 150.54 and so 151.
    const struct {
        double seconds;
        int frames;
    } cases[] = {{0, 0}, {1.0 / 60, 1}, {0.5, 30}, {1, 60}, {0.0083, 0}, {0.0084, 1}, {2.509, 151}};
    for (const auto& c : cases) EXPECT_EQ(host::framesForSeconds(c.seconds), c.frames) << c.seconds;
    // The parsed command keeps the seconds as written; rounding to frames is a separate step.
    EXPECT_EQ(parseOne("wait 0.5").seconds, 0.5);
}

}  // namespace

namespace {

TEST(ScriptParser, MessageBoxAnswersCarryTheButtonAndTheText) {
    ScriptCommand plain = parseOne("answer 1");
    // Both spellings become the same op: id carries the button and path the typed text, which
    // stays empty for a plain answer.
    EXPECT_EQ(plain.op, ScriptOp::Answer);
    EXPECT_EQ(plain.id, 1);
    EXPECT_EQ(plain.path, "");
    ScriptCommand typed = parseOne("answertext 0 Zoë");
    EXPECT_EQ(typed.op, ScriptOp::Answer);
    EXPECT_EQ(typed.id, 0);
    EXPECT_EQ(typed.path, "Zoë");
    // answertext without a text is refused, not read as an empty one; a plain answer is the way to
    // send none.
    for (const char* bad : {"answer -1", "answer", "answer one", "answertext 0"}) {
        std::vector<ScriptCommand> commands;
        ScriptError error;
        EXPECT_FALSE(host::parseScript(bad, commands, error)) << bad;
    }
    std::vector<ScriptCommand> commands;
    ScriptError error;
    EXPECT_FALSE(host::parseScript("answer x", commands, error));
    // The whole message is compared here: it does not include the line number, which travels in
    // error.line.
    EXPECT_EQ(error.message, "bad button 'x'");
}

}  // namespace
