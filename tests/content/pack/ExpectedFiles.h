// What the app can ask the pack for: every path, the size the screens
// assume for each picture, and how the app falls back when a language
// variant is missing. Each part of the pack adds its own list; the tests in
// this folder check every entry of allExpectedFiles().
#pragma once

#include <string>
#include <vector>

namespace content_test {

struct ExpectedFile {
    std::string path;       // as the app names it, e.g. "images/list/list_icon.png"
    int width = 0;          // design size (content size in points); 0: any
    int height = 0;
    // A variant tried first (e.g. "_kr") that may be absent; when present it
    // must have the same size. Empty: none.
    std::string optionalVariant = "";
};

// The pages, thumbnails and colour data.
std::vector<ExpectedFile> pageFiles();
// The chrome, layout files, sounds and strings.
std::vector<ExpectedFile> mediaFiles();

std::vector<ExpectedFile> allExpectedFiles();

// printf-style formatting for the tables.
std::string format(const char* pattern, int a, int b = 0);

constexpr int kCategories = 11;
int pagesInCategory(int category);

}  // namespace content_test
