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

// Reads the file in one pass and stops at the first problem found. Blank and comment-only lines
// yield no page but still count, so messages point at the real line.
std::vector<PageDef> readPageList(const std::filesystem::path& file, const std::filesystem::path& clipartDir) {
    std::ifstream in(file);
    if (!in) fatal("cannot read the page list", file.string());
    std::vector<PageDef> pages;
    std::map<int, int> counts;
    std::set<std::string> seen;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const size_t hash = text.find('#');
        // A '#' starts a comment anywhere on the line, so a motif path cannot contain one.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream fields(text);
        PageDef def;
        std::string category;
        if (!(fields >> category)) continue;
        const std::string where = file.string() + ":" + std::to_string(lineNumber);
        try {
            size_t used = 0;
            def.category = std::stoi(category, &used);
            // stoi stops at the first non-digit, so "3x" would pass as 3. The throw sends such
            // leftovers to the same handler as text with no number.
            if (used != category.size()) throw std::invalid_argument("");
        } catch (const std::exception&) {
            fatal("\"" + category + "\" is not a category number", where);
        }
        if (def.category < 2 || def.category > kCategoryCount) {
            fatal("category " + category + " cannot list motifs (2 to 11; photo frames are drawn)", where);
        }
        if (!(fields >> def.motif)) fatal("a motif path must follow the category", where);
        // A failed read here also leaves the stream failed, so the check for extra fields below
        // finds nothing.
        if (!(fields >> def.scene)) def.scene = defaultScene(def.category);
        std::string extra;
        if (fields >> extra) fatal("unexpected \"" + extra + "\"", where);
        if (!knownScene(def.scene)) fatal("no scene called \"" + def.scene + "\"", where);
        // front() has a character to read because a successful >> yields at least one.
        if (def.motif.front() == '@') {
            if (!knownDrawnMotif(def.motif)) fatal("no drawn motif called \"" + def.motif + "\"", where);
        } else if (def.motif.find("..") != std::string::npos || def.motif.front() == '/') {
            fatal("motif paths are relative to the clipart folder", where);
        } else if (!std::filesystem::is_regular_file(clipartDir / def.motif)) {
            fatal("motif " + def.motif + " is not in " + clipartDir.string() + " (is openclipart-svg installed?)",
                  where);
        }
        // The set spans all categories, so a motif may appear once in the whole list.
        if (!seen.insert(def.motif).second) fatal("motif " + def.motif + " is listed twice", where);
        // A new map entry starts at 0, so a category's first line becomes page 1. Categories may
        // be interleaved; only the order within each one matters.
        def.number = ++counts[def.category];
        def.line = lineNumber;
        pages.push_back(def);
    }
    for (int c = 2; c <= kCategoryCount; ++c) {
        // Looking up a category that had no lines inserts a 0, so it is reported as listing 0
        // motifs.
        if (counts[c] != theme(c).pages) {
            fatal("category " + std::to_string(c) + " lists " + std::to_string(counts[c]) + " motifs, needs " +
                      std::to_string(theme(c).pages),
                  file.string());
        }
    }
    return pages;
}

}  // namespace contentgen
