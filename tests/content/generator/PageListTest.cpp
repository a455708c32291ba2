// The curated page list: the one in the repository is complete, and a
// broken one stops the build with the line at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/src/core/Error.h"
#include "content/src/core/Themes.h"
#include "content/src/pages/PageList.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// Checks readPageList against the repository's own page list and against variants of it with one
// line changed. The good list is read first and written back as text behind a different first
// line, so each variant has a single intended fault, and the ContentError it raises is recognised
// by a fragment of its message. The tests pass this fixed path as the clipart folder.
const fs::path kClipart = "/usr/share/openclipart/svg";

TEST(PageListTest, TheCuratedListFillsEveryCategory) {
    const std::vector<PageDef> pages = readPageList(fs::path(CONTENTGEN_DATA_DIR) / "pages.txt", kClipart);
    size_t expected = 0;
    // Starts at 2 because category 1 may not appear in the list; a line for it is one of the
    // broken cases below.
    for (int c = 2; c <= kCategoryCount; ++c) expected += size_t(theme(c).pages);
    EXPECT_EQ(pages.size(), expected);
}

// A valid list with one line replaced.
std::string listWith(const std::string& firstLine) {
    const std::vector<PageDef> pages = readPageList(fs::path(CONTENTGEN_DATA_DIR) / "pages.txt", kClipart);
    std::string text = firstLine + "\n";
    // Starts at 1 because firstLine stands in for page 0. The scene is left out, as a line is
    // valid without one.
    for (size_t i = 1; i < pages.size(); ++i) text += std::to_string(pages[i].category) + " " + pages[i].motif + "\n";
    return text;
}

TEST(PageListTest, ABrokenListFailsNamingTheProblem) {
    const std::vector<PageDef> pages = readPageList(fs::path(CONTENTGEN_DATA_DIR) / "pages.txt", kClipart);
    const std::string first = std::to_string(pages[0].category) + " " + pages[0].motif;
    struct Case {
        std::string text;
        std::string message;
    };
    // The duplicate case repeats pages[1], which listWith still writes on the second line; the
    // last case is only a comment, which leaves the list one page short.
    const Case cases[] = {
        {listWith("x " + pages[0].motif), "is not a category number"},
        {listWith("1 " + pages[0].motif), "photo frames are drawn"},
        {listWith("2"), "a motif path must follow"},
        {listWith(first + " nowhere"), "no scene called"},
        {listWith("2 animals/no_such_picture.svg"), "is not in"},
        {listWith("2 ../etc/passwd"), "relative to the clipart folder"},
        {listWith("2 @unicorn"), "no drawn motif"},
        {listWith(first + " meadow extra"), "unexpected"},
        {listWith("2 " + pages[1].motif), "listed twice"},
        {listWith("# the first page left out"), "needs"},
    };
    const fs::path file = fs::temp_directory_path() / ("pagelist_test_" + std::to_string(::getpid()) + ".txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Opening truncates the previous case's text, and the temporary stream closes the file
        // before it is read.
        std::ofstream(file) << c.text;
        try {
            readPageList(file, kClipart);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

}  // namespace
}  // namespace contentgen
