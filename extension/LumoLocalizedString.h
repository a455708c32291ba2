// The user-visible texts, looked up by key: a base strings file in the
// Android resource style, overridden key by key by a per-language file next
// to it ("string/strings.xml" + "ko" -> "string/strings-ko.xml").
#pragma once

#include <map>
#include <string>

class LumoLocalizedString {
public:
    static LumoLocalizedString* sharedInstance();
    // A separate table, loaded with loadXml.
    static LumoLocalizedString* createFromXml(const std::string& file, const std::string& language);

    // Merges the base file, then the language file (the current language
    // code when none is given; an empty code reads the base file only).
    // Missing or unreadable files add nothing.
    void loadXml(const std::string& file);
    void loadXml(const std::string& file, const std::string& language);
    // Null when neither file has the key. Valid until the key is loaded again.
    const char* getString(const std::string& key) const;

private:
    void merge(const std::string& file);

    std::map<std::string, std::string> strings_;
};
