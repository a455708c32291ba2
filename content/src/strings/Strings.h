// The app's texts for parents (message boxes and toasts): the base file
// "string/strings.xml" in English and one "string/strings-<code>.xml" per
// supported language, in the Android resource style the app reads.
#pragma once

#include <string>
#include <vector>

namespace contentgen::strings {

// The thirteen languages the app supports, in the app's own order.
const std::vector<std::string>& languages();

// Every key the screens read.
std::vector<std::string> keys();

// The text of a key in a language; empty when the table lacks it.
std::string text(const std::string& key, const std::string& language);

// Keys without a text in some language, as "key/language"; empty when the
// table is complete. The generator refuses to write an incomplete table.
std::vector<std::string> missingTexts();

// The file's contents. An empty language gives the base file (English).
std::string stringsXml(const std::string& language);

// Escapes a text for a "string" element: XML entities, and the Android
// escapes the app decodes (\n for a line break, \' for an apostrophe).
std::string escapeText(const std::string& text);

}  // namespace contentgen::strings
