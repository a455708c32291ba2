// Key-value store: lazy load, flat JSON text, atomic rewrite on every set.
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Holds settings as text in one in-memory map that mirrors a JSON file. Typed getters go through
// lookup, which loads the file on first use, then convert the text or fall back to the caller's
// default. Typed setters turn the value into text and pass it to set, which updates the map and
// calls flush. parse and serialize translate between file text and map and touch no instance
// state.
const char* kTag = "UserDefault";
const char* kFileName = "UserDefault.json";

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "1.5x" stops at the x and is refused, as are overflow and
    // the "inf" and "nan" that strtod itself accepts.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

// Values gather in a local map and are swapped in only at the end, so a failure halfway leaves out
// empty, never partly filled.
bool UserDefault::parse(const std::string& text, std::map<std::string, std::string>& out) {
    out.clear();
    rapidjson::Document doc;
    if (!parseJsonText(text, JsonSyntax::strict, doc) || !doc.IsObject()) return false;
    std::map<std::string, std::string> values;
    for (const auto& member : doc.GetObject()) {
        // Hand-edited files may hold bare numbers or booleans; their text is
        // kept. Null, arrays and objects make the file unreadable.
        std::string value;
        if (member.value.IsNull() || !jsonScalarText(member.value, value)) return false;
        values[std::string(member.name.GetString(), member.name.GetStringLength())] = value;
    }
    out.swap(values);
    return true;
}

std::string UserDefault::serialize(const std::map<std::string, std::string>& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    for (const auto& kv : values) {
        // Explicit lengths keep a key or value whole even if it contains a zero byte. The map's
        // order makes equal content give equal text.
        writer.Key(kv.first.data(), static_cast<rapidjson::SizeType>(kv.first.size()));
        writer.String(kv.second.data(), static_cast<rapidjson::SizeType>(kv.second.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::resetForTesting(const std::string& directory) {
    UserDefault* u = getInstance();
    u->directory_ = directory;
    // getFilePath simply joins directory and name, so the slash is added here: "tmp" becomes
    // "tmp/" and then "tmp/UserDefault.json".
    if (!u->directory_.empty() && u->directory_.back() != '/') u->directory_ += '/';
    u->loaded_ = false;
    u->values_.clear();
}

std::string UserDefault::getFilePath() {
    std::string dir = directory_.empty() ? FileUtils::getInstance()->getWritablePath() : directory_;
    return dir + kFileName;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or corrupt file is not tried again on each access.
    loaded_ = true;
    values_.clear();
    std::string path = getFilePath();
    auto& fs = FileUtils::getInstance()->backend();
    if (!fs.fileExists(path)) return;
    std::vector<uint8_t> data;
    if (!fs.readFile(path, data) ||
        !parse(std::string(data.begin(), data.end()), values_)) {
        logDebug(kTag, "ignoring unreadable or corrupt store %s", path.c_str());
        values_.clear();
    }
}

bool UserDefault::lookup(const std::string& key, std::string& out) {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    out = it->second;
    return true;
}

void UserDefault::set(const std::string& key, const std::string& value) {
    ensureLoaded();
    values_[key] = value;
    flush();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::string v;
    if (!lookup(key, v)) return defaultValue;
    // "1" and "0" also count, so a stored integer 1 reads as true, while 2 or "yes" gives the
    // default.
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::string v;
    // strtol would take an empty text for a complete 0, hence the separate test.
    if (!lookup(key, v) || v.empty()) return defaultValue;
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(v.c_str(), &end, 10);
    // Where long is 64 bits, 3000000000 parses without ERANGE but does not fit an int. "0.75"
    // stops at the point and gives the default.
    if (*end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return defaultValue;
    return static_cast<int>(n);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    double d = 0;
    std::string v;
    // 1e39 is a finite double but beyond FLT_MAX, so it must be caught before the cast.
    if (!lookup(key, v) || !parseDouble(v, d) || std::fabs(d) > FLT_MAX) return defaultValue;
    return static_cast<float>(d);
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    double d = 0;
    std::string v;
    if (!lookup(key, v) || !parseDouble(v, d)) return defaultValue;
    return d;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::string v;
    return lookup(key, v) ? v : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
    char buf[32];
    // Nine significant digits bring any finite float back exactly: 0.1f is stored as 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    set(key, buf);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    char buf[32];
    // A double needs seventeen significant digits for the same exact round trip.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    set(key, buf);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

bool UserDefault::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    // Removing an absent key leaves the file unwritten.
    if (values_.erase(key)) flush();
}

bool UserDefault::flush() {
    // Without this load, a flush before the first read would replace the stored file with an empty
    // object.
    ensureLoaded();
    return writeFileAtomically(getFilePath(), serialize(values_));
}

}  // namespace engine
