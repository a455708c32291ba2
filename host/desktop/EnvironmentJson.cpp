// Reading, checking and completing the environment JSON with RapidJSON.
#include "host/desktop/EnvironmentJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace host {
namespace {

// Turns an environment file or text into one compact JSON object that has the default members. The
// reader feeds MemberCollector, which rewrites each value of the root object and stores it under
// its name as finished JSON text. buildEnvironmentJson() then adds absent defaults and the start
// page to the same map, and compact() joins the entries. Values are never encoded again on the way
// out, so whatever enters the map must already be valid JSON, which is why plain strings go
// through quoted().
const char* const kDefaults[][2] = {
    {"cmsid", "coloring_google"},
    {"marketid", "org.coloringapp.desktop"},
    {"publishstore", "googlemarket"},
    {"camera_enable", "true"},
};

// The app refuses deeper documents, so the host says so first.
constexpr unsigned kMaxDepth = 256;

// Numbers go on as the file wrote them; RapidJSON 1.1's own RawNumber would
// put them in quotes.
class CompactWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    using Writer::Writer;
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return RawValue(text, length, rapidjson::kNumberType);
    }
};

// The members of the root object, each value as compact JSON text; a
// repeated name keeps its last value. Stops the read at a root that is not
// an object or at a value nested deeper than kMaxDepth (the root is level 1).
class MemberCollector {
public:
    // Being a sorted map, it gives the output in name order, whatever order the source had.
    std::map<std::string, std::string> members;
    bool rootNotObject = false;  // an array
    bool rootScalar = false;
    bool tooDeep = false;

    bool Null() { return scalar([&] { return writer_.Null(); }); }
    bool Bool(bool b) { return scalar([&] { return writer_.Bool(b); }); }
    bool Int(int) { return false; }  // numbers arrive as RawNumber
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        return scalar([&] { return writer_.RawNumber(s, n, true); });
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return scalar([&] { return writer_.String(s, n, true); });
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        // A root name is only remembered, not written, since the buffer is to hold the value
        // alone. The writer needs the reset because it has already finished one complete value and
        // takes no second root.
        if (depth_ == 1) {
            key_.assign(s, n);
            buffer_.Clear();
            writer_.Reset(buffer_);
            return true;
        }
        // Passing the length keeps names and strings whole even when they hold an escaped NUL.
        return writer_.Key(s, n, true);
    }
    bool StartObject() {
        if (depth_ == 0) {
            // The root's braces are not written here or at its end; compact() supplies them.
            depth_ = 1;
            return true;
        }
        return open() && writer_.StartObject();
    }
    bool StartArray() {
        // Returning false makes the reader stop, and the flag lets the caller give a clearer
        // message than the reader's.
        if (depth_ == 0) rootNotObject = true;
        return depth_ > 0 && open() && writer_.StartArray();
    }
    bool EndObject(rapidjson::SizeType) { return close([&] { return writer_.EndObject(); }); }
    bool EndArray(rapidjson::SizeType) { return close([&] { return writer_.EndArray(); }); }

private:
    template <typename Write>
    bool scalar(Write write) {
        if (depth_ == 0) {
            rootScalar = true;
            return false;
        }
        // depth_ counts the open containers, so a value inside is one level deeper. With 256 open
        // it would be level 257 and is refused; a container at level 256 can therefore only be
        // empty.
        if (depth_ >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        if (!write()) return false;
        keepIfWhole();
        return true;
    }
    bool open() {
        if (depth_ >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        ++depth_;
        return true;
    }
    template <typename Write>
    bool close(Write write) {
        // Only the root brings the depth to 0. A container that is a root member brings it from 2
        // to 1, so it is written out and then stored.
        if (--depth_ == 0) return true;  // the root's end
        if (!write()) return false;
        keepIfWhole();
        return true;
    }
    void keepIfWhole() {
        // At depth 1 a root member's value has just ended, whether a scalar or a closed container.
        // Inside a nested value the depth is higher and the text keeps growing. Assigning
        // overwrites an earlier value of the same name.
        if (depth_ == 1) members[key_].assign(buffer_.GetString(), buffer_.GetSize());
    }

    unsigned depth_ = 0;
    std::string key_;
    rapidjson::StringBuffer buffer_;
    CompactWriter writer_{buffer_};
};

std::string compact(const std::map<std::string, std::string>& members) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : members) {
        writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        // The text goes out unchanged, so numbers, objects and strings all take this path; the
        // type given here does not alter it.
        writer.RawValue(value.data(), value.size(), rapidjson::kStringType);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string quoted(const char* text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text);
    return buffer.GetString();
}

}  // namespace

std::string defaultEnvironmentJson() {
    std::map<std::string, std::string> members;
    for (const auto& member : kDefaults) members[member[0]] = quoted(member[1]);
    return compact(members);
}

bool buildEnvironmentJson(const std::string& file, const std::string& text, std::string& json, std::string& error,
                          const std::string& startPage) {
    // The text is used only when no file is named; a file replaces it below, along with the origin
    // shown in messages.
    std::string source = text;
    std::string origin = "--env-json";
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "cannot read the environment file " + file;
            return false;
        }
        std::ostringstream all;
        all << in.rdbuf();
        source = all.str();
        origin = file;
    }
    MemberCollector collector;
    if (!source.empty()) {
        // StringStream treats a NUL as the end of input, so anything after it would be dropped
        // without an error.
        if (source.find('\0') != std::string::npos) {
            error = origin + " is not valid JSON: it holds a NUL byte";
            return false;
        }
        const char* start = source.c_str();
        // Skips a UTF-8 byte order mark, which is not part of the JSON grammar.
        if (std::strncmp(start, "\xEF\xBB\xBF", 3) == 0) start += 3;
        rapidjson::StringStream stream(start);
        rapidjson::Reader reader;
        // Numbers as strings make the reader call RawNumber, the one number handler that does not
        // refuse. Comments and trailing commas are accepted in the source but never reach the
        // output, because the values are written anew.
        constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseCommentsFlag |
                                    rapidjson::kParseTrailingCommasFlag;
        rapidjson::ParseResult result = reader.Parse<kFlags>(stream, collector);
        if (collector.rootNotObject) {
            error = origin + " must be one JSON object";
            return false;
        }
        if (result.IsError()) {
            std::string why = rapidjson::GetParseError_En(result.Code());
            // When the collector stops the read, the reader knows only that it was terminated, so
            // the collector's flags supply the actual reason.
            if (collector.rootScalar) why = "the text must be an object";
            if (collector.tooDeep) why = "values nest deeper than " + std::to_string(kMaxDepth) + " levels";
            error = origin + " is not valid JSON: " + why + " (at byte " + std::to_string(result.Offset()) + ")";
            return false;
        }
    }
    for (const auto& member : kDefaults) {
        // Only absent names are filled in; a member the source sets to null or an empty string
        // keeps that value. With an empty source, every default is added.
        if (!collector.members.count(member[0])) collector.members[member[0]] = quoted(member[1]);
    }
    // The command line's page wins over the file's.
    if (!startPage.empty()) collector.members["start_page"] = quoted(startPage.c_str());
    // The output is assigned only after all checks, so a failed call leaves the caller's json as
    // it was.
    json = compact(collector.members);
    return true;
}

}  // namespace host
