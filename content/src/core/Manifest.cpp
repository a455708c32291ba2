// The manifest in jsoncpp, written with sorted members and fixed indentation
// so it is byte-for-byte the same on every run.
#include "content/src/core/Manifest.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace contentgen {

const char* const kManifestName = "manifest.json";

std::string manifestJson(const std::map<std::string, ManifestEntry>& entries) {
    Json::Value root(Json::objectValue);
    Json::Value files(Json::arrayValue);
    for (const auto& [path, entry] : entries) {
        Json::Value f(Json::objectValue);
        f["path"] = path;
        f["step"] = entry.step;
        f["bytes"] = Json::UInt64(entry.bytes);
        std::vector<std::string> sources = entry.sources;
        std::sort(sources.begin(), sources.end());
        Json::Value s(Json::arrayValue);
        for (const std::string& src : sources) s.append(src);
        f["sources"] = s;
        files.append(f);
    }
    root["files"] = files;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, root) + "\n";
}

std::map<std::string, ManifestEntry> readManifest(const std::filesystem::path& file) {
    std::map<std::string, ManifestEntry> out;
    std::ifstream in(file, std::ios::binary);
    if (!in) return out;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return out;
    for (const Json::Value& f : root["files"]) {
        if (!f.isObject() || !f["path"].isString()) continue;
        ManifestEntry e;
        e.step = f["step"].asString();
        e.bytes = f["bytes"].asUInt64();
        for (const Json::Value& s : f["sources"]) e.sources.push_back(s.asString());
        out[f["path"].asString()] = e;
    }
    return out;
}

}  // namespace contentgen
