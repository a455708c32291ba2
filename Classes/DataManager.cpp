#include "DataManager.h"

#include <set>

#include <json/writer.h>

#include "ConfigDataRefreshDelegate.h"
#include "bridge/HostClientProxy.h"
#include "JsonText.h"
#include "bridge/QxGamePatcher.h"
#include "UserDataManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "common/strutil.h"

namespace {

std::string normaliseKey(const std::string& key) { return strutil::trim(strutil::toLower(key)); }

std::string languageSuffix() { return "-" + strutil::toLower(UserDataManager::it()->getCurrentLanguageCode()); }

// One element of "config" as an entry; false for an element that is not an
// object or whose members are arrays or objects (the server sends strings).
bool readElement(const Json::Value& element, const std::string& document, ConfigData& out) {
    if (!element.isObject()) return false;
    std::string k, v, vt;
    if (!JsonText::scalarText(element.get("k", Json::Value()), document, k)) return false;
    if (!JsonText::scalarText(element.get("v", Json::Value()), document, v)) return false;
    if (!JsonText::scalarText(element.get("vt", Json::Value()), document, vt)) return false;
    out.valueType = vt;
    out.key = normaliseKey(k);
    out.value = v;
    return true;
}

const Json::Value* configArray(const Json::Value& root) {
    if (!root.isObject()) return nullptr;
    const Json::Value& config = root["config"];
    return config.isArray() ? &config : nullptr;
}

std::string urlOf(const Json::Value& descriptor) {
    if (!descriptor.isObject()) return std::string();
    const Json::Value& url = descriptor["url"];
    return url.isString() ? url.asString() : std::string();
}

}  // namespace

DataManager* DataManager::shareInstance() {
    static DataManager* instance = new DataManager();
    return instance;
}

void DataManager::parseData(const std::string& text) {
    if (text.empty()) return;
    clearDatas();
    Json::Value root;
    if (!JsonText::parse(text, root)) return;
    if (const Json::Value* config = configArray(root)) {
        for (const Json::Value& element : *config) {
            ConfigData entry;
            if (readElement(element, text, entry)) entries_[entry.key] = entry;
        }
    }
    refreshDatas();
}

const char* DataManager::parseDataToBeUpdatedFile(const std::string& text) {
    downloadAnswer_ = "[]";
    Json::Value root;
    if (text.empty() || !JsonText::parse(text, root)) return downloadAnswer_.c_str();
    const Json::Value* config = configArray(root);
    if (!config) return downloadAnswer_.c_str();

    std::map<std::string, Json::Value> descriptors;
    std::set<std::string> baseNames;
    for (const Json::Value& element : *config) {
        ConfigData entry;
        if (!readElement(element, text, entry) || entry.valueType != "file") continue;
        Json::Value descriptor;
        if (!JsonText::parse(entry.value, descriptor)) continue;
        descriptors[entry.key] = descriptor;
        baseNames.insert(entry.key.substr(0, entry.key.find('-')));
    }

    const std::string suffix = languageSuffix();
    std::vector<const Json::Value*> selected;
    for (const std::string& base : baseNames) {
        const Json::Value* pick = nullptr;
        if (auto it = descriptors.find(base); it != descriptors.end()) pick = &it->second;
        if (auto it = descriptors.find(base + suffix); it != descriptors.end()) pick = &it->second;
        if (pick) selected.push_back(pick);
    }

    std::map<std::string, const Json::Value*> retained;  // by url, ascending
    for (const Json::Value* descriptor : selected) {
        std::string url = urlOf(*descriptor);
        if (url.empty() || retained.count(url)) continue;
        retained[url] = descriptor;
    }
    if (retained.empty()) return downloadAnswer_.c_str();

    Json::Value answer(Json::arrayValue);
    for (const auto& entry : retained) answer.append(*entry.second);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    downloadAnswer_ = Json::writeString(writer, answer);
    return downloadAnswer_.c_str();
}

const ConfigData* DataManager::getConfigData(const std::string& key) const {
    const std::string normalised = normaliseKey(key);
    if (auto it = entries_.find(normalised + languageSuffix()); it != entries_.end()) return &it->second;
    if (auto it = entries_.find(normalised); it != entries_.end()) return &it->second;
    return nullptr;
}

std::string DataManager::getConfigDataAsString(const std::string& key, const std::string& defaultValue) const {
    const ConfigData* data = getConfigData(key);
    return data ? data->value : defaultValue;
}

int DataManager::getConfigDataAsInt(const std::string& key, int defaultValue) const {
    const ConfigData* data = getConfigData(key);
    return data ? strutil::parseString<int>(data->value) : defaultValue;
}

float DataManager::getConfigDataAsFloat(const std::string& key, float defaultValue) const {
    const ConfigData* data = getConfigData(key);
    return data ? strutil::parseString<float>(data->value) : defaultValue;
}

std::vector<std::string> DataManager::getConfigDataAsStringArray(const std::string& key) const {
    std::vector<std::string> pieces;
    const ConfigData* data = getConfigData(key);
    if (!data) return pieces;
    for (const std::string& piece : strutil::split(data->value, ",")) pieces.push_back(strutil::trim(piece));
    return pieces;
}

std::vector<int> DataManager::getConfigDataAsIntArray(const std::string& key) const {
    std::vector<int> numbers;
    for (const std::string& piece : getConfigDataAsStringArray(key)) numbers.push_back(strutil::parseString<int>(piece));
    return numbers;
}

std::string DataManager::getConfigDataAsFilePath(const std::string& key) const {
    const ConfigData* data = getConfigData(key);
    if (!data || data->valueType != "file") return std::string();
    Json::Value descriptor;
    if (!JsonText::parse(data->value, descriptor)) return std::string();
    std::string url = urlOf(descriptor);
    if (url.empty()) return std::string();
    return QxGamePatcher::sharedInstance()->getPatchFilePath(url.c_str());
}

void DataManager::clearDatas() { entries_.clear(); }

void DataManager::refreshDatas() {
    HostClientProxy::sharedInstance()->sendMessageToHost("hidead", "");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A copy: a refresh may change the scene's children.
    std::vector<engine::RefPtr<engine::Node>> children = scene->getChildren();
    for (const auto& child : children) {
        if (auto* layer = dynamic_cast<ConfigDataRefreshDelegate*>(child.get())) layer->refreshData();
    }
}
