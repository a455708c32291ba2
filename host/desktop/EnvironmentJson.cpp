// Reading, checking and completing the environment JSON with jsoncpp.
#include "host/desktop/EnvironmentJson.h"

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace host {
namespace {

const char* const kDefaults[][2] = {
    {"cmsid", "coloring_google"},
    {"marketid", "org.coloringapp.desktop"},
    {"publishstore", "googlemarket"},
    {"camera_enable", "true"},
};

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, value);
}

}  // namespace

std::string defaultEnvironmentJson() {
    Json::Value object(Json::objectValue);
    for (const auto& member : kDefaults) object[member[0]] = member[1];
    return compact(object);
}

bool buildEnvironmentJson(const std::string& file, const std::string& text, std::string& json, std::string& error,
                          const std::string& startPage) {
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
    Json::Value object(Json::objectValue);
    if (!source.empty()) {
        Json::CharReaderBuilder reader;
        reader["strictRoot"] = true;
        reader["failIfExtra"] = true;
        std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
        std::string why;
        if (!parser->parse(source.data(), source.data() + source.size(), &object, &why)) {
            error = origin + " is not valid JSON: " + why;
            while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
            return false;
        }
        if (!object.isObject()) {
            error = origin + " must be one JSON object";
            return false;
        }
    }
    for (const auto& member : kDefaults) {
        if (!object.isMember(member[0])) object[member[0]] = member[1];
    }
    // The command line's page wins over the file's.
    if (!startPage.empty()) object["start_page"] = startPage;
    json = compact(object);
    return true;
}

}  // namespace host
