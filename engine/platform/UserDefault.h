// The persistent key-value store for settings and one-time flags.
//
// Stored as one JSON object of string values, "UserDefault.json" in the
// writable directory, e.g. {"music_on": "true", "volume": "0.75"}. Values are
// kept as text, so reading a key with another type than it was written with
// converts (or gives the default when the text does not fit the type).
// Every set writes the whole file atomically at once, so nothing is lost
// when the app is killed; flush() only rewrites the same content. A file
// that cannot be parsed is treated as empty (logged once) and replaced by a
// clean file on the next write. GL thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int getIntForKey(const std::string& key, int defaultValue = 0) {
        return getIntegerForKey(key, defaultValue);
    }
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setIntForKey(const std::string& key, int value) { setIntegerForKey(key, value); }
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Writes the current content; false when the write failed.
    bool flush();

    // Full path of the backing file.
    std::string getFilePath();

    // Forgets what was loaded and reads from `directory` from now on (empty:
    // the writable directory again). Lets tests model a fresh start.
    static void resetForTesting(const std::string& directory);

    // Text form used in the file; exposed for tests of the parser.
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);
    static std::string serialize(const std::map<std::string, std::string>& values);

private:
    UserDefault() = default;
    void ensureLoaded();
    bool lookup(const std::string& key, std::string& out);
    void set(const std::string& key, const std::string& value);

    bool loaded_ = false;
    std::string directory_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
