// The manifest, written with sorted members and fixed indentation so it is
// byte-for-byte the same on every run, and read back with RapidJSON.
#include "content/src/core/Manifest.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/src/core/JsonValue.h"

namespace contentgen {

// Turns the map of pack files into JSON text and such text back into a map. Writing builds a
// JsonValue tree and hands it to styledJson; reading walks a RapidJSON tree through two small
// lookups, so a missing or damaged manifest gives fewer or barer entries instead of an error.
const char* const kManifestName = "manifest.json";

std::string manifestJson(const std::map<std::string, ManifestEntry>& entries) {
    JsonValue files = JsonValue::array();
    for (const auto& [path, entry] : entries) {
        JsonValue f = JsonValue::object();
        f.set("path", path);
        f.set("step", entry.step);
        f.set("bytes", entry.bytes);
        // Parallel work may record sources in a different order on each run, so a copy is sorted
        // here; the map already orders the paths.
        std::vector<std::string> sources = entry.sources;
        std::sort(sources.begin(), sources.end());
        JsonValue s = JsonValue::array();
        for (const std::string& src : sources) s.append(src);
        f.set("sources", s);
        files.append(f);
    }
    JsonValue root = JsonValue::object();
    root.set("files", files);
    return styledJson(root, 17) + "\n";
}

namespace {

// A missing or non-string value becomes an empty string, and the explicit length keeps embedded
// NULs.
std::string text(const rapidjson::Value* v) {
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

// The result points into the caller's tree and lasts no longer than it; null means there is no
// such member.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

std::map<std::string, ManifestEntry> readManifest(const std::filesystem::path& file) {
    std::map<std::string, ManifestEntry> out;
    std::ifstream in(file, std::ios::binary);
    if (!in) return out;
    std::ostringstream all;
    all << in.rdbuf();
    rapidjson::Document root;
    root.Parse<rapidjson::kParseIterativeFlag>(all.str().c_str());
    if (root.HasParseError() || !root.IsObject()) return out;
    const rapidjson::Value* files = member(root, "files");
    if (!files || !files->IsArray()) return out;
    for (const rapidjson::Value& f : files->GetArray()) {
        // The path is the map key, so an entry without one is skipped, while other missing fields
        // get defaults.
        if (!f.IsObject() || !member(f, "path") || !member(f, "path")->IsString()) continue;
        ManifestEntry e;
        e.step = text(member(f, "step"));
        const rapidjson::Value* bytes = member(f, "bytes");
        // A negative, fractional or missing size reads as 0.
        e.bytes = bytes && bytes->IsUint64() ? bytes->GetUint64() : 0;
        const rapidjson::Value* sources = member(f, "sources");
        if (sources && sources->IsArray()) {
            for (const rapidjson::Value& src : sources->GetArray()) e.sources.push_back(text(&src));
        }
        // When a path occurs twice, the later entry wins.
        out[text(member(f, "path"))] = e;
    }
    return out;
}

}  // namespace contentgen
