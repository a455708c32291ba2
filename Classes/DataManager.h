// The remote configuration: a flat set of string entries the content
// patcher hands over, read by the screens with a default for every key, so
// the app runs unchanged with an empty store. Keys are compared lower-cased
// and trimmed; an entry "key-<language>" is preferred for that language.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ConfigData {
    std::string valueType;  // "vt": "file" marks a downloaded-file entry
    std::string key;        // "k", lower-cased, then trimmed
    std::string value;      // "v", unchanged
};

class DataManager {
public:
    static DataManager* shareInstance();

    // Replaces the configuration with the document's "config" entries; an
    // empty text changes nothing; text that does not parse leaves it empty.
    void parseData(const std::string& text);
    // The JSON array of file descriptors to download for the current
    // language ("[]" when none). Valid until the next call.
    const char* parseDataToBeUpdatedFile(const std::string& text);

    const ConfigData* getConfigData(const std::string& key) const;
    std::string getConfigDataAsString(const std::string& key, const std::string& defaultValue) const;
    // An entry that does not read as a number gives 0, not the default.
    int getConfigDataAsInt(const std::string& key, int defaultValue) const;
    float getConfigDataAsFloat(const std::string& key, float defaultValue) const;
    std::vector<std::string> getConfigDataAsStringArray(const std::string& key) const;
    std::vector<int> getConfigDataAsIntArray(const std::string& key) const;
    // Where the patcher keeps the file a "file" entry describes; "" otherwise.
    std::string getConfigDataAsFilePath(const std::string& key) const;

    void clearDatas();
    // Tells the host to hide its banner and the running scene's main-menu
    // layers to reload.
    void refreshDatas();

private:
    DataManager() = default;

    std::map<std::string, ConfigData> entries_;
    std::string downloadAnswer_;
};
