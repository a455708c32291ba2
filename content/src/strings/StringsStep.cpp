// The "strings" step: "string/strings.xml" (English, the fallback) and
// "string/strings-<code>.xml" for each supported language.
#include <string>

#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"
#include "content/src/strings/Strings.h"

namespace contentgen::strings {

namespace {
// Writes the app's text files into the pack, the English base first and then one file per
// supported language. The check for missing texts runs ahead of both, so a gap is reported before
// anything is written.
void writeStrings(Pack& pack) {
    const auto missing = missingTexts();
    if (!missing.empty()) {
        std::string list;
        // Joins all gaps into one message: "a/ko" and "b/ja" become "a/ko, b/ja".
        for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
        pack.fail("the strings table has no text for " + list, "content/src/strings/Strings.cpp");
    }
    const std::string source = "written for the pack (content/src/strings/Strings.cpp)";
    pack.writeFile("string/strings.xml", stringsXml(""), source);
    for (const std::string& language : languages())
        pack.writeFile("string/strings-" + language + ".xml", stringsXml(language), source);
}
}  // namespace

CONTENTGEN_STEP("strings", &writeStrings);

}  // namespace contentgen::strings
