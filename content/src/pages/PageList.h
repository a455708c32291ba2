// The curated list of page motifs (content/data/pages.txt): one line per
// page, "category  openclipart-path  [scene]", in page order. Checked
// strictly, because a wrong list would silently leave pages out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

struct PageDef {
    int category = 0;
    int number = 0;       // 1-based within the category
    std::string motif;    // relative to the clipart folder, or "@name" for a drawn one
    std::string scene;
    int line = 0;         // in the list file, for messages
};

// Fatal with the file and line number on a malformed line, an unknown
// category or scene, a motif listed twice, a missing file, or a category
// whose count differs from its theme's page count.
std::vector<PageDef> readPageList(const std::filesystem::path& file, const std::filesystem::path& clipartDir);

}  // namespace contentgen
