/*
 * Turns locale settings into hyphenated tags and into one language number. A list set by the host
 * or a test replaces the environment completely, even when it is empty; otherwise the environment
 * is read again at each query. The current language comes from the first tag of that list. One
 * mutex guards the replacement list, and callers receive copies.
 */
#include "engine/platform/DeviceLocale.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {

namespace {

std::mutex g_mutex;
std::optional<std::vector<std::string>> g_override;

std::vector<std::string> fromEnvironment() {
    std::vector<std::string> out;
    // LANGUAGE is a colon-separated preference list; the others name one.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string all(list);
        size_t start = 0;
        // For "ko:en", size 5, the passes cover "ko" (start 0, end 2) and "en" (start 3, end 5);
        // start then becomes 6 and the loop ends. Empty pieces, "C" and "POSIX" add nothing.
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos) end = all.size();
            std::string one = DeviceLocale::fromPosixLocale(all.substr(start, end - start));
            if (!one.empty()) out.push_back(one);
            start = end + 1;
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string one = DeviceLocale::fromPosixLocale(value);
        if (!one.empty()) out.push_back(one);
        // The first variable with a value decides, even if it gives no tag: LC_ALL=C hides
        // LANG=ko_KR.
        break;
    }
    if (out.empty()) out.push_back("en-US");
    return out;
}

}  // namespace

std::string DeviceLocale::fromPosixLocale(const std::string& posix) {
    // Cuts the encoding or modifier: "de_DE@euro" gives "de-DE". With neither, find_first_of
    // returns npos and the whole string stays.
    std::string s = posix.substr(0, posix.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return std::string();
    for (char& c : s) {
        if (c == '_') c = '-';
    }
    return s;
}

std::vector<std::string> DeviceLocale::getPreferredLocales() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_override) return *g_override;
    return fromEnvironment();
}

int DeviceLocale::languageOf(const std::string& locale) {
    // The index is the result, so this order must match the Language enum: "KO-KR" becomes "ko",
    // index 8, Korean.
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                                         "ru", "ko", "ja", "hu", "pt", "ar"};
    std::string language = locale.substr(0, locale.find('-'));
    for (char& c : language) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (int i = 0; i < static_cast<int>(sizeof kCodes / sizeof kCodes[0]); ++i) {
        if (language == kCodes[i]) return i;
    }
    return English;
}

int DeviceLocale::getCurrentLanguage() {
    std::vector<std::string> locales = getPreferredLocales();
    // The list is empty only when an empty one was set, since fromEnvironment falls back to
    // "en-US".
    return locales.empty() ? English : languageOf(locales.front());
}

void DeviceLocale::setPreferredLocales(const std::vector<std::string>& locales) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = locales;
}

void DeviceLocale::useSystem() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override.reset();
}

}  // namespace engine
