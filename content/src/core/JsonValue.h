// JSON values the generator builds piece by piece and passes around by
// value (a node's properties, a keyframe's value), held in RapidJSON trees,
// and the one text layout the pack's JSON files are written in.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace contentgen {

class JsonValue {
public:
    using Tree = rapidjson::GenericValue<rapidjson::UTF8<>, rapidjson::CrtAllocator>;

    JsonValue() = default;  // null
    JsonValue(int n) : tree_(n) {}
    JsonValue(std::uint64_t n) : tree_(n) {}
    JsonValue(double d) : tree_(d) {}
    JsonValue(bool b) : tree_(b) {}
    JsonValue(const char* text) : JsonValue(std::string(text)) {}
    JsonValue(const std::string& text);
    static JsonValue object();
    static JsonValue array();

    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept = default;
    JsonValue& operator=(JsonValue&& other) noexcept = default;

    // Adds or replaces a member (the value turns into an object if it is
    // null).
    JsonValue& set(const std::string& name, JsonValue value);
    // Adds an element (a null value turns into an array).
    JsonValue& append(JsonValue value);
    // No members, no elements, or null.
    bool empty() const;

    const Tree& tree() const { return tree_; }

private:
    Tree tree_;
};

// Members in name order, every object and array opened on a line of its own,
// one space of indentation per level, `"name" : value`, reals with
// `precision` significant digits and always a decimal point or an exponent,
// text past ASCII as \u escapes.
// Byte-for-byte the same for the same value, so packs compare equal.
std::string styledJson(const JsonValue& value, int precision);

}  // namespace contentgen
