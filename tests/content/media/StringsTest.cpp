// The strings files, read through the app's own loader: every key the
// screens read has a text in the base file and in each of the thirteen
// languages, without escapes left undecoded, and the language files really
// are translations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PackFiles.h"
#include "extension/LumoLocalizedString.h"

namespace media_test {
namespace {

// Both loops over the keys use this table, so a key added here is at once required in each
// language and compared between the base and English texts.
const char* const kKeys[] = {"alert_title_info", "btn_ok", "camera_access_denied", "exit_program", "required_camera",
                             "title_confirm", "review_dlg_msg", "review_dlg_later", "review_dlg_rate",
                             "photo_saved_success_msg", "photo_access_denied_msg", "fb_notinstalled_for_aos",
                             "tw_notinstalled_for_aos", "ig_notinstalled_for_aos", "ks_notinstalled_for_aos",
                             "gp_notinstalled_for_aos", "sw_notinstalled"};
// The same thirteen codes name the strings files that mediaFiles() lists.
const char* const kLanguages[] = {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar", "nl"};

// The search paths are set first because the file name is relative to the pack. The caller owns
// the table, and texts got from it should not be used after it is gone.
std::unique_ptr<LumoLocalizedString> load(const std::string& language) {
    usePackSearchPaths();
    return std::unique_ptr<LumoLocalizedString>(LumoLocalizedString::createFromXml("string/strings.xml", language));
}

TEST(PackStrings, EveryKeyHasACleanTextInEveryLanguage) {
    for (const std::string language : kLanguages) {
        SCOPED_TRACE(language);
        auto table = load(language);
        ASSERT_TRUE(table);
        for (const char* key : kKeys) {
            const char* text = table->getString(key);
            // Asserted before the copy below, since a std::string cannot be built from a null
            // pointer.
            ASSERT_NE(text, nullptr) << key;
            const std::string s = text;
            EXPECT_FALSE(s.empty()) << key;
            EXPECT_EQ(s.find('\\'), std::string::npos) << key << ": an escape was not decoded: " << s;
            // A leftover "&amp;" means that the ampersand was escaped twice or never decoded.
            EXPECT_EQ(s.find("&amp;"), std::string::npos) << key;
        }
    }
}

TEST(PackStrings, TheBaseFileIsEnglishAndEachLanguageFileTranslatesIt) {
    auto base = load("");
    auto english = load("en");
    ASSERT_TRUE(base && english);
    // Compares the characters, not the pointers, as the two texts come from separate tables.
    for (const char* key : kKeys) EXPECT_STREQ(base->getString(key), english->getString(key)) << key;
    for (const std::string language : kLanguages) {
        if (language == "en") continue;
        auto table = load(language);
        ASSERT_TRUE(table);
        // Only these four messages have to differ from English; a short label can rightly read the
        // same in two languages.
        for (const char* key : {"exit_program", "camera_access_denied", "review_dlg_msg", "photo_saved_success_msg"})
            EXPECT_STRNE(table->getString(key), english->getString(key)) << language << " " << key;
    }
}

TEST(PackStrings, ApostrophesSurviveTheRoundTrip) {
    auto french = load("fr");
    ASSERT_TRUE(french);
    // The plain form is searched for, so a backslash left before the apostrophe would break the
    // match and fail the test.
    EXPECT_NE(std::string(french->getString("exit_program")).find("l'application"), std::string::npos);
}

}  // namespace
}  // namespace media_test
