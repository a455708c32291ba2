// The lists of expected files; add a list for a new part of the pack here.
#include "pack/ExpectedFiles.h"

#include <cstdio>

namespace content_test {

std::string format(const char* pattern, int a, int b) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

int pagesInCategory(int category) { return category == 1 ? 21 : category == 2 ? 26 : 20; }

std::vector<ExpectedFile> allExpectedFiles() {
    std::vector<ExpectedFile> all;
    for (auto list : {pageFiles, mediaFiles}) {
        for (ExpectedFile& f : list()) all.push_back(std::move(f));
    }
    return all;
}

}  // namespace content_test
