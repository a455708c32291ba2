// Localized strings: the base file, the language file over it, escapes and
// bad files.
#include <gtest/gtest.h>

#include "LumoLocalizedString.h"
#include "LumoUtil.h"
#include "R.h"
#include "engine/platform/FileUtils.h"
#include "unit/TempDir.h"

namespace {

using engine::testing::TempDir;

// Writes string files into a temporary folder, loads them into a table and checks what each key
// gives. This helper wraps entries in a resources document, the fixture makes the folder the
// search path, and text turns a lookup into something comparable. A load reads the base file and
// then the file whose name carries the language code, so later entries replace earlier ones. File
// lookup, the current language and the table behind R are shared by the whole process, which is
// why tests set them explicitly.
std::string xml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n" + body + "\n</resources>\n";
}

class LocalizedStrings : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        // The doubled backslashes put a backslash and a letter into the file, so turning them into
        // a newline, tab or quote is the table's work and not the compiler's. The &amp; entity, by
        // contrast, is XML's own escape.
        dir.write("string/strings.xml",
                  xml("<string name=\"both\">base both</string>\n"
                      "<string name=\"only_base\">base only</string>\n"
                      "<string name=\"lines\">one\\ntwo\\tthree \\'four\\'</string>\n"
                      "<string name=\"dup\">first</string><string name=\"dup\">second</string>\n"
                      "<string name=\"empty\"></string>\n"
                      "<string name=\"entity\">Tom &amp; Jerry</string>\n"
                      "<other name=\"ignored\">no</other>\n"
                      "<string name=\"korean\">\xEC\x95\x88\xEB\x85\x95</string>\n"));
        dir.write("string/strings-ko.xml", xml("<string name=\"both\">ko both</string>"
                                               "<string name=\"only_ko\">ko only</string>"));
    }
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }

    TempDir dir;
};

// Gives a missing key a visible name, since building a std::string from a null pointer is
// undefined.
std::string text(const LumoLocalizedString& table, const std::string& key) {
    const char* s = table.getString(key);
    return s ? s : "<null>";
}

TEST_F(LocalizedStrings, LanguageFileOverridesBase) {
    std::unique_ptr<LumoLocalizedString> ko(LumoLocalizedString::createFromXml("string/strings.xml", "ko"));
    EXPECT_EQ(text(*ko, "both"), "ko both");
    EXPECT_EQ(text(*ko, "only_base"), "base only");
    EXPECT_EQ(text(*ko, "only_ko"), "ko only");
    EXPECT_EQ(text(*ko, "lines"), "one\ntwo\tthree 'four'");
    // Within one file the later entry wins, just as the language file wins over the base.
    EXPECT_EQ(text(*ko, "dup"), "second");
    // An empty element counts as missing: the lookup gives null and not "".
    EXPECT_EQ(text(*ko, "empty"), "<null>");
    EXPECT_EQ(text(*ko, "entity"), "Tom & Jerry");
    EXPECT_EQ(text(*ko, "ignored"), "<null>");
    EXPECT_EQ(text(*ko, "korean"), "\xEC\x95\x88\xEB\x85\x95");
    EXPECT_EQ(ko->getString("missing"), nullptr);
}

TEST_F(LocalizedStrings, EmptyOrUnknownLanguageReadsBaseOnly) {
    // No file exists for "fr" or "zh-TW" at this point, so asking for them must leave the base
    // texts untouched.
    for (const char* language : {"", "fr", "zh-TW"}) {
        std::unique_ptr<LumoLocalizedString> t(LumoLocalizedString::createFromXml("string/strings.xml", language));
        EXPECT_EQ(text(*t, "both"), "base both") << language;
        EXPECT_EQ(text(*t, "only_ko"), "<null>") << language;
    }
    // The code goes into the file name unchanged, region included, between the stem and the
    // extension.
    dir.write("string/strings-zh-TW.xml", xml("<string name=\"both\">tw</string>"));
    std::unique_ptr<LumoLocalizedString> tw(LumoLocalizedString::createFromXml("string/strings.xml", "zh-TW"));
    EXPECT_EQ(text(*tw, "both"), "tw");
}

TEST_F(LocalizedStrings, OneArgumentLoadUsesCurrentLanguage) {
    LumoUtil::setCurrentLanguageCode("ko");
    LumoLocalizedString table;
    table.loadXml("string/strings.xml");
    EXPECT_EQ(text(table, "both"), "ko both");
    // The current language outlives this test, so it is cleared for those that run after it.
    LumoUtil::setCurrentLanguageCode("");
}

TEST_F(LocalizedStrings, BadFilesAddNothingAndNeverCrash) {
    struct Case { const char* name; std::string base; const char* both; };
    // The first two cases have the same empty text; the name alone decides below whether the base
    // file is written at all. Each case expects the Korean text, which shows that a bad base does
    // not stop the language file from being read.
    const Case cases[] = {
        {"missing base", "", "ko both"},
        {"empty base", "", "ko both"},
        {"not xml", "this is not xml at all", "ko both"},
        {"cut off", "<resources><string name=\"both\">cut", "ko both"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's base file from being found by the next.
        TempDir other;
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({other.path()});
        if (std::string(c.name) != "missing base") other.write("string/strings.xml", c.base);
        other.write("string/strings-ko.xml", xml("<string name=\"both\">ko both</string>"));
        std::unique_ptr<LumoLocalizedString> t(LumoLocalizedString::createFromXml("string/strings.xml", "ko"));
        EXPECT_EQ(text(*t, "both"), c.both) << c.name;
    }
    // No file at all: every key is missing.
    engine::FileUtils::getInstance()->reset();
    std::unique_ptr<LumoLocalizedString> none(LumoLocalizedString::createFromXml("nowhere/strings.xml", "ko"));
    EXPECT_EQ(none->getString("both"), nullptr);
    // A name without a dot has no extension to put the language code in front of; the load must
    // still return a table, only an empty one.
    std::unique_ptr<LumoLocalizedString> noDot(LumoLocalizedString::createFromXml("strings", "ko"));
    EXPECT_EQ(noDot->getString("both"), nullptr);
}

TEST_F(LocalizedStrings, SharedTextsThroughR) {
    dir.write("string/strings.xml", xml("<string name=\"btn_ok\">OK</string>"
                                        "<string name=\"alert_title_info\">Info</string>"));
    // The functions of R read this shared table, so it has to be loaded before they are called.
    // The file just written replaces the fixture's and lacks the camera text, hence the null
    // below.
    LumoLocalizedString::sharedInstance()->loadXml("string/strings.xml", "");
    EXPECT_STREQ(R::btn_ok(), "OK");
    EXPECT_STREQ(R::alert_title_info(), "Info");
    EXPECT_EQ(R::camera_access_denied(), nullptr);
}

}  // namespace
