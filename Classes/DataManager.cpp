/*
 * Keeps the remote configuration in entries_ and answers typed lookups from it. parseData replaces
 * the entries from one JSON document, after which refreshDatas tells the host and the running
 * scene. The getters go through getConfigData, which prefers the entry for the current language.
 * parseDataToBeUpdatedFile works beside this store: it reads its own text, leaves entries_ alone
 * and keeps its reply in downloadAnswer_. Stored and looked-up keys both pass through
 * normaliseKey, so different spellings of a key meet.
 */
#include "DataManager.h"

#include <set>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "ConfigDataRefreshDelegate.h"
#include "bridge/HostClientProxy.h"
#include "bridge/QxGamePatcher.h"
#include "UserDataManager.h"
#include "engine/base/JsonText.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "common/strutil.h"

namespace {

// " ShareMsg-EN " becomes "sharemsg-en". Storing and looking up must use the same rule, or entries
// could not be found.
std::string normaliseKey(const std::string& key) { return strutil::trim(strutil::toLower(key)); }

// Lower-cased to match the normalised keys: language "KO" gives "-ko".
std::string languageSuffix() { return "-" + strutil::toLower(UserDataManager::it()->getCurrentLanguageCode()); }

bool parse(const std::string& text, rapidjson::Document& doc) {
    return engine::parseJsonText(text, engine::JsonSyntax::lenient, doc);
}

// A missing member reads as null, that is as "".
bool memberText(const rapidjson::Value& object, const char* name, std::string& out) {
    const rapidjson::Value* value = engine::jsonMember(object, name);
    if (!value) {
        out.clear();
        return true;
    }
    return engine::jsonScalarText(*value, out);
}

// One element of "config" as an entry; false for an element that is not an
// object or whose members are arrays or objects (the server sends strings).
bool readElement(const rapidjson::Value& element, ConfigData& out) {
    if (!element.IsObject()) return false;
    std::string k, v, vt;
    if (!memberText(element, "k", k) || !memberText(element, "v", v) || !memberText(element, "vt", vt)) return false;
    out.valueType = vt;
    out.key = normaliseKey(k);
    out.value = v;
    return true;
}

// The pointer leads into root's document and is valid only as long as that document lives.
const rapidjson::Value* configArray(const rapidjson::Value& root) {
    const rapidjson::Value* config = engine::jsonMember(root, "config");
    return config && config->IsArray() ? config : nullptr;
}

std::string urlOf(const rapidjson::Value& descriptor) {
    const rapidjson::Value* url = engine::jsonMember(descriptor, "url");
    return url && url->IsString() ? std::string(url->GetString(), url->GetStringLength()) : std::string();
}

// A "file" entry's value that is JSON, with its url ("" when it has none).
bool readDescriptor(const std::string& text, std::string& url) {
    rapidjson::Document descriptor;
    // JSON without a url still succeeds, with url empty, so callers test the url separately.
    if (!parse(text, descriptor)) return false;
    url = urlOf(descriptor);
    return true;
}

}  // namespace

DataManager* DataManager::shareInstance() {
    static DataManager* instance = new DataManager();
    return instance;
}

void DataManager::parseData(const std::string& text) {
    if (text.empty()) return;
    clearDatas();
    rapidjson::Document root;
    // Text that does not parse ends here, after the clearing and before refreshDatas, so the
    // layers are not told. A document that parses but has no "config" array does reach the
    // refresh.
    if (!parse(text, root)) return;
    if (const rapidjson::Value* config = configArray(root)) {
        for (const rapidjson::Value& element : config->GetArray()) {
            ConfigData entry;
            // Elements whose keys are equal after normalising share one slot, and the last one
            // wins.
            if (readElement(element, entry)) entries_[entry.key] = entry;
        }
    }
    refreshDatas();
}

// Works in two passes: collect the usable "file" entries with their base names, then pick one
// descriptor for each base. With language "en" and the keys "bg", "bg-en" and "bg-ko", the base
// "bg" yields the descriptor of "bg-en". If "bg-ko" is the sole entry, neither lookup matches and
// nothing is picked.
const char* DataManager::parseDataToBeUpdatedFile(const std::string& text) {
    // Reset first, so each early return below hands back an empty array and not the previous
    // answer.
    downloadAnswer_ = "[]";
    rapidjson::Document root;
    if (text.empty() || !parse(text, root)) return downloadAnswer_.c_str();
    const rapidjson::Value* config = configArray(root);
    if (!config) return downloadAnswer_.c_str();

    struct Descriptor {
        std::string text;
        std::string url;
    };
    std::map<std::string, Descriptor> descriptors;
    std::set<std::string> baseNames;
    for (const rapidjson::Value& element : config->GetArray()) {
        ConfigData entry;
        if (!readElement(element, entry) || entry.valueType != "file") continue;
        Descriptor descriptor{entry.value, std::string()};
        if (!readDescriptor(descriptor.text, descriptor.url)) continue;
        descriptors[entry.key] = descriptor;
        // The base is what stands before the first hyphen; a key without one is taken whole,
        // because substr accepts npos as a length.
        baseNames.insert(entry.key.substr(0, entry.key.find('-')));
    }

    const std::string suffix = languageSuffix();
    std::map<std::string, const Descriptor*> retained;  // by url, ascending
    for (const std::string& base : baseNames) {
        const Descriptor* pick = nullptr;
        if (auto it = descriptors.find(base); it != descriptors.end()) pick = &it->second;
        // Comes second so that the language's own entry overrides the plain one.
        if (auto it = descriptors.find(base + suffix); it != descriptors.end()) pick = &it->second;
        // The map's values point into descriptors, which must not change from here on. When two
        // bases name the same url, the alphabetically first base keeps it, so a file is listed
        // once.
        if (pick && !pick->url.empty() && !retained.count(pick->url)) retained[pick->url] = pick;
    }
    if (retained.empty()) return downloadAnswer_.c_str();

    // Each descriptor passed on whole, as strict JSON with its numbers as
    // the server wrote them.
    rapidjson::StringBuffer buffer;
    engine::JsonNumberTextWriter<rapidjson::PrettyWriter<rapidjson::StringBuffer>> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartArray();
    for (const auto& entry : retained) engine::readJsonText(entry.second->text, engine::JsonSyntax::lenient, writer);
    writer.EndArray();
    downloadAnswer_.assign(buffer.GetString(), buffer.GetSize());
    return downloadAnswer_.c_str();
}

// The language is read at each call, so a language change takes effect without parsing again. The
// pointer leads into entries_ and dies with clearDatas or the next parseData that replaces the
// entries.
const ConfigData* DataManager::getConfigData(const std::string& key) const {
    const std::string normalised = normaliseKey(key);
    if (auto it = entries_.find(normalised + languageSuffix()); it != entries_.end()) return &it->second;
    if (auto it = entries_.find(normalised); it != entries_.end()) return &it->second;
    return nullptr;
}

std::string DataManager::getConfigDataAsString(const std::string& key, const std::string& defaultValue) const {
    const ConfigData* data = getConfigData(key);
    // An entry that exists with an empty value gives "", not the default.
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
    std::string url;
    // The file path is looked up by the descriptor's url, so an entry without one gives "".
    if (!readDescriptor(data->value, url) || url.empty()) return std::string();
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
        // Only direct children of the scene are asked; a layer nested deeper is not told. The
        // copied references keep a child alive even if an earlier refresh removed it from the
        // scene.
        if (auto* layer = dynamic_cast<ConfigDataRefreshDelegate*>(child.get())) layer->refreshData();
    }
}
