/*
 * Parses text into a RapidJSON document and reads members and scalar values back out of it.
 */
#include "engine/base/JsonText.h"

namespace engine {

bool parseJsonText(const std::string& text, JsonSyntax syntax, rapidjson::Document& doc) {
    bool ok = false;
    // Populate() does not report failure, so the result is also kept in `ok`.
    auto generator = [&](rapidjson::Document& target) { return ok = readJsonText(text, syntax, target); };
    doc.SetNull();
    doc.Populate(generator);
    if (!ok) doc.SetNull();
    return ok;
}

const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const rapidjson::Value* found = nullptr;
    const size_t length = std::strlen(name);
    // Runs to the end on purpose, so that the last of several equal names wins.
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        if (it->name.GetStringLength() == length && std::memcmp(it->name.GetString(), name, length) == 0) {
            found = &it->value;
        }
    }
    return found;
}

bool jsonScalarText(const rapidjson::Value& value, std::string& out) {
    if (value.IsString()) {
        // Taking the length keeps any NUL inside the string.
        out.assign(value.GetString(), value.GetStringLength());
    } else if (value.IsBool()) {
        out = value.GetBool() ? "true" : "false";
    } else if (value.IsNull()) {
        out.clear();
    } else {
        // `out` keeps its old content here.
        return false;
    }
    return true;
}

}  // namespace engine
