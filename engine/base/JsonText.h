// Reading JSON handed in from outside (the host's environment, the remote
// configuration, the settings file) with RapidJSON. Every number is kept as
// the text the document wrote, so "1.10" stays "1.10" and no value is
// rounded on its way through; and values nest at most kJsonMaxDepth levels
// deep, so hostile nesting fails the read instead of exhausting the stack.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

namespace engine {

// The root is level 1; a value (an empty array included) deeper than this
// fails the read.
constexpr unsigned kJsonMaxDepth = 256;

enum class JsonSyntax {
    // RFC 8259 and nothing else: one value, then only white space.
    strict,
    // What the host and the server may send: comments, trailing commas, a
    // UTF-8 byte-order mark, and anything after the first whole value
    // ignored.
    lenient,
};

// Parses into a document where numbers are strings of their text. False,
// with `doc` null, for text that is not JSON in that syntax or that nests
// too deep; nothing is thrown. A raw NUL ends lenient text and fails strict
// text.
bool parseJsonText(const std::string& text, JsonSyntax syntax, rapidjson::Document& doc);

// The same read as events to a RapidJSON handler (a writer, for instance);
// numbers arrive through RawNumber. On failure the handler has seen a part
// of the document.
template <typename Handler>
bool readJsonText(const std::string& text, JsonSyntax syntax, Handler& handler);

// A RapidJSON writer (Writer or PrettyWriter) that writes the numbers such a
// read hands it bare, as they were written; RapidJSON 1.1's own RawNumber
// puts them in quotes.
template <typename Writer>
class JsonNumberTextWriter : public Writer {
public:
    using Writer::Writer;
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return Writer::RawValue(text, length, rapidjson::kNumberType);
    }
};

// The member `name` of an object; when the name repeats, the last one, as a
// reader that keeps one value per name would have it. Null when there is none
// or `object` is not an object.
const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name);

// A string (numbers are strings here) unchanged, true/false as "true" and
// "false", null as "". False for arrays and objects, which have no text form.
bool jsonScalarText(const rapidjson::Value& value, std::string& out);

namespace jsondetail {

// Hands the reader's events on, refusing any value deeper than the limit.
template <typename Handler>
class DepthLimit {
public:
    explicit DepthLimit(Handler& inner) : inner_(inner) {}

    bool Null() { return enter() && inner_.Null(); }
    bool Bool(bool b) { return enter() && inner_.Bool(b); }
    bool Int(int i) { return enter() && inner_.Int(i); }
    bool Uint(unsigned u) { return enter() && inner_.Uint(u); }
    bool Int64(int64_t i) { return enter() && inner_.Int64(i); }
    bool Uint64(uint64_t u) { return enter() && inner_.Uint64(u); }
    bool Double(double d) { return enter() && inner_.Double(d); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return enter() && inner_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return enter() && inner_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return inner_.Key(text, length, copy); }
    bool StartObject() { return open() && inner_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return inner_.EndObject(members);
    }
    bool StartArray() { return open() && inner_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return inner_.EndArray(elements);
    }

private:
    // `depth_` containers are open, so a new value would be on level
    // depth_ + 1.
    bool enter() const { return depth_ < kJsonMaxDepth; }
    bool open() {
        if (!enter()) return false;
        ++depth_;
        return true;
    }

    Handler& inner_;
    unsigned depth_ = 0;
};

}  // namespace jsondetail

template <typename Handler>
bool readJsonText(const std::string& text, JsonSyntax syntax, Handler& handler) {
    jsondetail::DepthLimit<Handler> limited(handler);
    rapidjson::Reader reader;
    if (syntax == JsonSyntax::strict) {
        if (text.find('\0') != std::string::npos) return false;
        rapidjson::StringStream stream(text.c_str());
        return !reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, limited).IsError();
    }
    const char* start = text.c_str();
    if (std::strncmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
    rapidjson::StringStream stream(start);
    constexpr unsigned kLenient = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseCommentsFlag |
                                  rapidjson::kParseTrailingCommasFlag | rapidjson::kParseStopWhenDoneFlag;
    return !reader.Parse<kLenient>(stream, limited).IsError();
}

}  // namespace engine
