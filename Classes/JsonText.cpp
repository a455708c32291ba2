/*
 * Parses JSON text into a value tree without letting an exception out, and turns scalar members
 * back into text, taking numbers from the document's own characters by the offsets the parser
 * recorded.
 */
#include "JsonText.h"

#include <memory>

#include <json/reader.h>

namespace JsonText {

bool parse(const std::string& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    // Deep nesting fails the parse instead of exhausting the stack.
    builder["stackLimit"] = 256;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // Cleared first, so a failed parse leaves no members of an earlier document in root.
    root = Json::Value();
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

bool scalarText(const Json::Value& value, const std::string& document, std::string& out) {
    switch (value.type()) {
    case Json::nullValue:
        out.clear();
        return true;
    case Json::stringValue:
        out = value.asString();
        return true;
    case Json::booleanValue:
        out = value.asBool() ? "true" : "false";
        return true;
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue: {
        ptrdiff_t start = value.getOffsetStart();
        ptrdiff_t limit = value.getOffsetLimit();
        // The offsets count from the start of the parsed text, so document must be that same
        // string. In {"v":1.10} the number spans 5 to 9, giving "1.10". Offsets that do not fit
        // fall back to the library's own formatting.
        if (start >= 0 && limit > start && static_cast<size_t>(limit) <= document.size()) {
            out = document.substr(static_cast<size_t>(start), static_cast<size_t>(limit - start));
        } else {
            out = value.asString();
        }
        return true;
    }
    // out keeps its earlier content here.
    default:
        return false;
    }
}

}  // namespace JsonText
