/*
 * Builds JSON values as RapidJSON trees and writes them as indented ASCII text with sorted keys.
 * Setting a member or appending an element grows a tree, and a null becomes an object or array on
 * first use. Children arrive by value and their nodes move into the parent, which works because
 * the trees share one allocator. For output, a StyledWriter walks the tree recursively and
 * collects the text in a single string.
 */
#include "content/src/core/JsonValue.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/src/core/Error.h"

namespace contentgen {
namespace {

// Stateless: every tree shares it.
rapidjson::CrtAllocator allocator;

using Tree = JsonValue::Tree;

// ASCII only, everything past it as \u escapes (lower-case hex, as the pack
// has always been written), so the files read the same in any editor.
std::string quoted(const char* text, rapidjson::SizeType length) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
    if (!writer.String(text, length)) fatal("text for the pack is not UTF-8: " + std::string(text, length));
    std::string out(buffer.GetString(), buffer.GetSize());
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != '\\') continue;
        if (out[i + 1] == 'u') {
            for (size_t k = i + 2; k < i + 6 && k < out.size(); ++k) out[k] = static_cast<char>(std::tolower(out[k]));
        }
        ++i;  // past the escaped character
    }
    return out;
}

std::string real(double d, int precision) {
    if (std::isnan(d)) return "null";
    // JSON has no infinity; this is a well-formed number too large for a double.
    if (std::isinf(d)) return d < 0 ? "-1e+9999" : "1e+9999";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, d);
    std::string text = buffer;
    // Keeps a whole-valued double recognisable as a real: 3 is written as 3.0, while 1e+20 stays
    // as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

class StyledWriter {
public:
    explicit StyledWriter(int precision) : precision_(precision) {}

    std::string write(const Tree& root) {
        // The root starts at the very beginning of the text, so no line break goes before it.
        indented_ = true;
        value(root);
        // Moves the text out, so a writer serves for one document.
        return std::move(out_);
    }

private:
    void value(const Tree& v) {
        if (v.IsObject()) {
            object(v);
        } else if (v.IsArray()) {
            array(v);
        } else if (v.IsString()) {
            out_ += quoted(v.GetString(), v.GetStringLength());
        } else if (v.IsBool()) {
            out_ += v.GetBool() ? "true" : "false";
        } else if (v.IsDouble()) {
            out_ += real(v.GetDouble(), precision_);
        } else if (v.IsInt64()) {
            out_ += std::to_string(v.GetInt64());
        } else if (v.IsUint64()) {
            out_ += std::to_string(v.GetUint64());
        } else {
            out_ += "null";
        }
    }

    void object(const Tree& v) {
        if (v.MemberCount() == 0) {
            out_ += "{}";
            return;
        }
        // Sorts pointers, leaving the tree's own member order untouched. Names compare byte by
        // byte, so "B" comes before "a" and "a10" before "a2".
        std::vector<const Tree::Member*> members;
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) members.push_back(&*it);
        std::sort(members.begin(), members.end(), [](const Tree::Member* a, const Tree::Member* b) {
            return std::string(a->name.GetString(), a->name.GetStringLength()) <
                   std::string(b->name.GetString(), b->name.GetStringLength());
        });
        lineThen("{");
        indent_ += ' ';
        for (size_t i = 0; i < members.size(); ++i) {
            // Leaves indented_ false, so a non-empty object or array as the value opens on its own
            // line below the name, while a scalar or an empty container follows the " : ".
            lineThen(quoted(members[i]->name.GetString(), members[i]->name.GetStringLength()));
            out_ += " : ";
            value(members[i]->value);
            if (i + 1 < members.size()) out_ += ",";
        }
        // Dropped before the closing brace so that it lines up with the opening one; each level is
        // one space.
        indent_.pop_back();
        lineThen("}");
    }

    void array(const Tree& v) {
        if (v.Size() == 0) {
            out_ += "[]";
            return;
        }
        lineThen("[");
        indent_ += ' ';
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            if (!indented_) newLine();
            // Tells a nested object or array that its line has already been started, so its
            // bracket goes right here.
            indented_ = true;
            value(v[i]);
            // Scalars leave the flag alone, so it is cleared here; otherwise the next element or
            // the closing bracket would stay on this line.
            indented_ = false;
            if (i + 1 < v.Size()) out_ += ",";
        }
        indent_.pop_back();
        lineThen("]");
    }

    // A new line unless the text is already where the next value starts.
    void lineThen(const std::string& text) {
        if (!indented_) newLine();
        out_ += text;
        indented_ = false;
    }
    void newLine() { out_ += '\n' + indent_; }

    // Significant digits for doubles, not decimal places.
    const int precision_;
    std::string out_;
    std::string indent_;
    // True while the output already stands where the next value starts.
    bool indented_ = false;
};

}  // namespace

JsonValue::JsonValue(const std::string& text)
    : tree_(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator) {}

JsonValue JsonValue::object() {
    JsonValue v;
    v.tree_.SetObject();
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.tree_.SetArray();
    return v;
}

// RapidJSON values have no implicit copy; passing the allocator makes a deep one.
JsonValue::JsonValue(const JsonValue& other) : tree_(other.tree_, allocator) {}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    // CopyFrom must not be given its own value as the source, hence the test.
    if (this != &other) tree_.CopyFrom(other.tree_, allocator);
    return *this;
}

// The tree must be null or an object. Names stay unique: an existing one gets the new value in its
// old place. The search is linear in the number of members.
JsonValue& JsonValue::set(const std::string& name, JsonValue value) {
    if (tree_.IsNull()) tree_.SetObject();
    for (auto it = tree_.MemberBegin(); it != tree_.MemberEnd(); ++it) {
        if (name.size() == it->name.GetStringLength() && name.compare(0, name.size(), it->name.GetString(), name.size()) == 0) {
            it->value = value.tree_;  // moves
            return *this;
        }
    }
    Tree key(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
    tree_.AddMember(key, value.tree_, allocator);
    return *this;
}

// The tree must be null or an array; the argument's nodes move into it.
JsonValue& JsonValue::append(JsonValue value) {
    if (tree_.IsNull()) tree_.SetArray();
    tree_.PushBack(value.tree_, allocator);
    return *this;
}

bool JsonValue::empty() const {
    if (tree_.IsObject()) return tree_.MemberCount() == 0;
    if (tree_.IsArray()) return tree_.Size() == 0;
    // Among scalars only null counts as empty; "", 0 and false do not.
    return tree_.IsNull();
}

std::string styledJson(const JsonValue& value, int precision) { return StyledWriter(precision).write(value.tree()); }

}  // namespace contentgen
