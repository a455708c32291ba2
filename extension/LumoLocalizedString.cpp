/*
 * Loads texts from XML files into a map and looks them up by key. merge() parses one file through
 * StringsReader into a map of its own and moves the result over strings_. loadXml() calls it for
 * the base file and then for the language file, so the later one wins.
 */
#include "LumoLocalizedString.h"

#include "LumoUtil.h"
#include "engine/text/SAXParser.h"
#include "common/strutil.h"

namespace {

// Collects the text of every <string name="..."> element.
class StringsReader : public engine::SAXDelegate {
public:
    explicit StringsReader(std::map<std::string, std::string>& out) : out_(out) {}

    void onStartElement(const std::string& name, const engine::SAXAttributes& attributes) override {
        if (name != "string") return;
        const std::string* key = engine::findAttribute(attributes, "name");
        key_ = key ? *key : std::string();
        collecting_ = true;
    }

    void onEndElement(const std::string& name) override {
        if (name == "string") collecting_ = false;
    }

    void onText(const std::string& text) override {
        if (!collecting_) return;
        // In the file a line break is written as a backslash and an n, two characters, which
        // become one here; tabs and apostrophes likewise.
        std::string value = strutil::replaceAll(text, "\\n", "\n");
        value = strutil::replaceAll(value, "\\t", "\t");
        value = strutil::replaceAll(value, "\\'", "'");
        out_[key_] = value;
    }

private:
    std::map<std::string, std::string>& out_;
    std::string key_;
    bool collecting_ = false;
};

}  // namespace

LumoLocalizedString* LumoLocalizedString::sharedInstance() {
    static LumoLocalizedString* instance = new LumoLocalizedString();
    return instance;
}

LumoLocalizedString* LumoLocalizedString::createFromXml(const std::string& file, const std::string& language) {
    // The caller owns the table; nothing here keeps the pointer.
    auto* table = new LumoLocalizedString();
    table->loadXml(file, language);
    return table;
}

void LumoLocalizedString::merge(const std::string& file) {
    std::map<std::string, std::string> read;
    StringsReader reader(read);
    engine::SAXParser parser("UTF-8");
    parser.setDelegate(&reader);
    // A malformed file still contributes what was read before the fault.
    parser.parseFile(file);
    // Only the keys just read are replaced: with a=1, b=2 loaded, a file holding b=3 leaves a=1,
    // b=3.
    for (auto& entry : read) strings_[entry.first] = std::move(entry.second);
}

void LumoLocalizedString::loadXml(const std::string& file) { loadXml(file, LumoUtil::getCurrentLanguageCode()); }

void LumoLocalizedString::loadXml(const std::string& file, const std::string& language) {
    merge(file);
    if (language.empty()) return;
    // The last dot counts, so "a.b.xml" with "fr" gives "a.b-fr.xml"; a name without a dot gets no
    // language file.
    size_t dot = file.rfind('.');
    if (dot == std::string::npos) return;
    merge(strutil::format("%s-%s%s", file.substr(0, dot).c_str(), language.c_str(), file.substr(dot).c_str()));
}

const char* LumoLocalizedString::getString(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? nullptr : it->second.c_str();
}
