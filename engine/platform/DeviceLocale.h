// The device's language settings, as the host reports them: the preferred
// locales in the user's order ("ko-KR", "en-US") and the current language as
// one of the host's language numbers. On the desktop they come from the
// environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); a phone host sets them;
// tests set them directly.
#pragma once

#include <string>
#include <vector>

namespace engine {

class DeviceLocale {
public:
    // The host's language numbers.
    enum Language {
        English = 0, Chinese, French, Italian, German, Spanish, Dutch, Russian,
        Korean, Japanese, Hungarian, Portuguese, Arabic,
    };

    static std::vector<std::string> getPreferredLocales();
    static int getCurrentLanguage();

    static void setPreferredLocales(const std::vector<std::string>& locales);
    // Back to what the environment says.
    static void useSystem();

    // "ko_KR.UTF-8" -> "ko-KR"; "C" and "POSIX" -> "" (no preference).
    static std::string fromPosixLocale(const std::string& posix);
    // The host's number for a locale's language; English for any other.
    static int languageOf(const std::string& locale);
};

}  // namespace engine
