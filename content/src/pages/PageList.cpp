// Parsing and checking of the page list.
#include "content/src/pages/PageList.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/src/core/Error.h"
#include "content/src/core/Themes.h"
#include "content/src/pages/DrawnMotifs.h"
#include "content/src/pages/Scenery.h"

namespace contentgen {

std::vector<PageSpec> readPageList(const std::filesystem::path& file, const std::filesystem::path& clipartDir) {
    std::ifstream in(file);
    if (!in) fatal("cannot read the page list", file.string());
    std::vector<PageSpec> pages;
    std::map<int, int> counts;
    std::set<std::string> seen;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream fields(text);
        PageSpec spec;
        std::string category;
        if (!(fields >> category)) continue;
        const std::string where = file.string() + ":" + std::to_string(lineNumber);
        try {
            size_t used = 0;
            spec.category = std::stoi(category, &used);
            if (used != category.size()) throw std::invalid_argument("");
        } catch (const std::exception&) {
            fatal("\"" + category + "\" is not a category number", where);
        }
        if (spec.category < 2 || spec.category > kCategoryCount) {
            fatal("category " + category + " cannot list motifs (2 to 11; photo frames are drawn)", where);
        }
        if (!(fields >> spec.motif)) fatal("a motif path must follow the category", where);
        if (!(fields >> spec.scene)) spec.scene = defaultScene(spec.category);
        std::string extra;
        if (fields >> extra) fatal("unexpected \"" + extra + "\"", where);
        if (!knownScene(spec.scene)) fatal("no scene called \"" + spec.scene + "\"", where);
        if (spec.motif.front() == '@') {
            if (!knownDrawnMotif(spec.motif)) fatal("no drawn motif called \"" + spec.motif + "\"", where);
        } else if (spec.motif.find("..") != std::string::npos || spec.motif.front() == '/') {
            fatal("motif paths are relative to the clipart folder", where);
        } else if (!std::filesystem::is_regular_file(clipartDir / spec.motif)) {
            fatal("motif " + spec.motif + " is not in " + clipartDir.string() + " (is openclipart-svg installed?)",
                  where);
        }
        if (!seen.insert(spec.motif).second) fatal("motif " + spec.motif + " is listed twice", where);
        spec.number = ++counts[spec.category];
        spec.line = lineNumber;
        pages.push_back(spec);
    }
    for (int c = 2; c <= kCategoryCount; ++c) {
        if (counts[c] != theme(c).pages) {
            fatal("category " + std::to_string(c) + " lists " + std::to_string(counts[c]) + " motifs, needs " +
                      std::to_string(theme(c).pages),
                  file.string());
        }
    }
    return pages;
}

}  // namespace contentgen
