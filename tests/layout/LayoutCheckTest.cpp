// The layoutcheck tool on the fixture files: what it reports, where, and its
// exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#ifdef COLORING_LAYOUTCHECK

namespace {

// Runs the layoutcheck program as a child process through the shell and judges it by its exit
// status and standard output. The helper collects both into this struct, and the tests compare
// them with tables of arguments and expected text. The tests exist only in builds where
// COLORING_LAYOUTCHECK gives the path of the program.
struct CheckRun {
    // Stays -1 when the command cannot be started or does not exit normally. A real exit status is
    // 0 to 255, so -1 never matches an expected one.
    int status = -1;
    std::string out;
};

// Runs layoutcheck in the fixture folder with the given arguments.
CheckRun layoutcheck(const std::string& args) {
    // Changing folder first lets the arguments be bare file names, which then appear as such in
    // the messages. The paths are quoted because they may contain spaces, while `args` is left
    // unquoted so the shell splits it into words. Standard error is dropped, so the tests see
    // standard output alone.
    std::string command = "cd '" COLORING_TEST_DATA "' && '" COLORING_LAYOUTCHECK "' " + args + " 2>/dev/null";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than 511 characters arrives in several pieces, which are joined again as they
    // are appended.
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    // pclose returns a wait status, not the exit code; the code can be taken out only if the
    // process exited normally.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(LayoutCheckTest, ReportsEachProblemWithFileAndPlace) {
    struct Case {
        const char* args;
        int status;
        std::vector<std::string> lines;  // each must appear in the output
    };
    // Status 0 means no errors, 1 that at least one file has an error, and 2 that the command line
    // itself was refused, as with no files or an unknown option. For cycle_a.ccbi the message
    // names cycle_b.ccbi, because the sub-file that closes the loop stands there.
    const Case cases[] = {
        {"all_properties.ccbi relative.ccbi motion_one.ccbi", 0, {}},
        {"missing.ccbi", 1, {"missing.ccbi: /: file not found"}},
        {"truncated.ccbi", 1, {"truncated.ccbi: /: not JSON: "}},
        {"not_json.ccbi", 1, {"not_json.ccbi: /: not JSON: "}},
        {"self_embed.ccbi", 1,
         {"self_embed.ccbi: /root/children/0/properties/file: sub-file 'self_embed.ccbi' embeds itself"}},
        {"cycle_a.ccbi", 1, {"cycle_b.ccbi: /root/children/0/properties/file: sub-file 'cycle_a.ccbi' embeds itself"}},
        {"sub_files.ccbi", 1, {"sub_files.ccbi: /root/children/2/properties/timelineName: Unexpected timeline Name 'nope'!"}},
        {"bad_values.ccbi", 1,
         {"bad_values.ccbi: /root/children/0/properties/opacity: 'opacity' must be an integer 0..255",
          "bad_values.ccbi: /root/children/0/properties/tag: 'tag' must be an integer",
          "bad_values.ccbi: /root/children/0/properties/shine: warning: unknown property 'shine'",
          "bad_values.ccbi: /root/children/1/class: unknown class 'Gizmo'",
          "bad_values.ccbi: /root/children/2/properties/picture: picture 'pictures/missing.png' not found",
          "bad_values.ccbi: /timelines/0/tracks/0/keyframes/0/time: negative time -1",
          "bad_values.ccbi: /timelines/0/tracks/0/keyframes/2/time: time 1e+30 is beyond the timeline's length 1",
          "bad_values.ccbi: /timelines/0/tracks/0/keyframes/3/time: keyframe time 0.25 comes before",
          "bad_values.ccbi: /timelines/0/tracks/0/keyframes/4/value: a rotation keyframe's \"value\" must be a number",
          "bad_values.ccbi: /timelines/0/callbacks/0/time: time 2 is beyond",
          "bad_values.ccbi: /timelines/1/length: \"length\" must be a number of seconds"}},
        {"bad_subfiles.ccbi", 1,
         {"bad_subfiles.ccbi: /root/children/0/properties/stretchFactor: \"stretchFactor\" must be above 0",
          "bad_subfiles.ccbi: /root/children/1/properties/stretchFactor: \"stretchFactor\" must be above 0",
          "bad_subfiles.ccbi: /root/children/2/properties/file: layout file 'nowhere.ccbi' not found",
          "not_json.ccbi: /: not JSON",
          "bad_subfiles.ccbi: /root/children/4/properties: a SubFile needs a \"file\""}},
        // Warnings alone do not fail a file.
        {"timelines.ccbi", 0, {"timelines.ccbi: /timelines/0/sounds/0/file: warning: sound 'sound/a.mp3' not found"}},
        // One bad file among good ones fails the run, and the good ones say nothing.
        {"star.ccbi missing.ccbi members.ccbi", 1, {"missing.ccbi: /: file not found"}},
        {"", 2, {}},
        {"--frobnicate star.ccbi", 2, {}},
    };
    for (const Case& c : cases) {
        CheckRun run = layoutcheck(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
        // Looks for substrings, so an expected line may stop before the full message ends, and
        // neither order nor further output matters.
        for (const std::string& line : c.lines) {
            EXPECT_NE(run.out.find(line), std::string::npos) << c.args << ": missing \"" << line << "\" in\n" << run.out;
        }
        // A run with nothing to report has to be silent; cases that expect a warning with status 0
        // are exempt.
        if (c.status == 0 && c.lines.empty()) {
            EXPECT_EQ(run.out, "") << c.args;
        }
    }
}

TEST(LayoutCheckTest, ClassesOfTheAppAreAcceptedWhenNamed) {
    // With the class named, the same file must lose just this one complaint.
    CheckRun run = layoutcheck("--class Gizmo bad_values.ccbi");
    EXPECT_EQ(run.out.find("unknown class 'Gizmo'"), std::string::npos) << run.out;
    EXPECT_EQ(run.status, 1);  // the other errors stay
}

#endif  // COLORING_LAYOUTCHECK
