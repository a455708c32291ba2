// The popup layer on a real director with a tiny picture folder: the dim
// layer, the settings popup's buttons and what they change, and the kids
// lock's challenge, typing, attempts and reports, driven by fingers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ColoringApp.h"
#include "LocalUtil.h"
#include "LumoUtil.h"
#include "Popups.h"
#include "SoundManager.h"
#include "UserDataManager.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "common/strutil.h"
#include "support/AppEnvironment.h"
#include "support/GLTest.h"
#include "support/TouchDriver.h"
#include "unit/TempDir.h"

namespace {

using engine::RefPtr;

// Also the window size passed to the app environment, so the dim layer's expected size and the
// panel scale of 1080 / 1536 follow from it.
constexpr float kW = 1080, kH = 1920;

// Every byte is 255, so the picture is opaque white. The tests tell pictures apart by size or by
// file, never by colour.
std::string solidPng(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
    engine::Image image;
    image.initWithRawData(w, h, rgba.data(), false);
    std::vector<uint8_t> bytes;
    image.encodePNG(bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Word pictures are as wide as their folder's base plus the digit, so a
// sprite's width tells both which folder and which digit it came from.
struct Folder {
    const char* name;
    // Bases lie at least 10 apart, so with a digit of 0 to 9 added no two folders share a width:
    // 107 can only be the English 7, 117 only the Italian 7. A new folder has to keep that
    // spacing.
    int wordBase;
};
// Japanese and Chinese both take their words from jazh, which is why both expect base 60 in the
// lock line test.
const Folder kWordFolders[] = {{"en", 100}, {"jazh", 60}, {"ko", 80}, {"fr", 120}, {"ru", 140}, {"it", 110}};
// Separators and typed digits exist in an English and a Korean size only. The differing widths
// show which of the two folders a sprite was loaded from.
constexpr int kCommaEn = 40, kCommaKo = 30, kSelEn = 180, kSelKo = 150;
// Size of the kids lock's background. Children are placed in its coordinates, with y counted up
// from the bottom, so the tests write heights as kLockH minus a distance from the top.
constexpr int kLockW = 1790, kLockH = 1300;

// Records each request as a line of text, in order, and acts on none of them. A popup therefore
// stays in the scene until the test removes it, and a requested kids lock is never really opened.
struct Owner : PopupsDelegate {
    std::vector<std::string> calls;
    // The answer given to the popup when it asks whether a kids lock is open. Tests set it by
    // hand, since showKidsLock() only records.
    bool lockOpen = false;
    void closePopup(int kind) override { calls.push_back(strutil::format("close %d", kind)); }
    void closeKidsLock() override { calls.push_back("closeKidsLock"); }
    void kidsLockResult(bool success, bool cancelled, std::string purpose) override {
        // The flags print as 0 or 1: a passed lock opened for "share" gives "result 1 0 share", a
        // closed one "result 0 1 share".
        calls.push_back(strutil::format("result %d %d %s", success, cancelled, purpose.c_str()));
    }
    void showKidsLock(std::string purpose) override { calls.push_back("show " + purpose); }
    bool isKidsLockOpen() override { return lockOpen; }
};

// Notes every touch that reaches it.
class Beneath : public engine::Layer {
public:
    int began = 0;
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        // Declines the touch, so this layer only counts and takes part in nothing further.
        return false;
    }
};

// Draws new challenges on one open lock, without reopening it each time.
struct ChallengeDrawer : Popups {
    using Popups::makeLockNums;
};

class PopupsTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The pictures have to be on disk before the environment starts with this folder as its
        // search path and before a popup looks for them.
        writePictures();
        recording = testsupport::AppEnvironment{{dir.path()}, "", dir.path(), kW, kH}.start();
        UserDataManager::it()->setCurrentLanguageCode("en");
        LumoUtil::seedRandom(11);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        engine::Director::getInstance()->mainLoop(0.f);
    }
    void TearDown() override {
        // The test's own references go first, so popup and scene are not kept alive by the fixture
        // once the environment has stopped.
        popup = nullptr;
        scene = nullptr;
        testsupport::AppEnvironment::stop();
        // Store id and language are global and some tests change them; resetting them here keeps
        // the next test independent of the order of runs.
        LocalUtil::shareInstance()->resetForTesting();
        LocalUtil::shareInstance()->setAppCMSId("");
        UserDataManager::g_strSpecificLanguageCode.clear();
        GLTest::TearDown();
    }

    void writePictures() {
        const std::string s = "images/popup/setting/";
        dir.write("images/white.png", solidPng(4, 4));
        dir.write("images/popup/popup_x.png", solidPng(150, 150));
        dir.write(s + "popup_bg.png", solidPng(1100, 1000));
        dir.write(s + "musicbg.png", solidPng(900, 300));
        dir.write(s + "music_en.png", solidPng(400, 100));
        for (const char* f : {"music_btn", "music_btn_t", "sound_btn", "sound_btn_t", "facebook_btn", "facebook_btn_t",
                              "weibo_btn", "weibo_btn_t", "weibo_btn_for_china", "weibo_btn_t_for_china"}) {
            dir.write(s + f + ".png", solidPng(150, 150));
        }
        for (int i = 1; i <= 3; ++i) {
            // Normal and pressed track pictures differ in size, 200x200 against 260x190, unlike
            // the other buttons' pairs.
            dir.write(strutil::format("%s%d_btn.png", s.c_str(), i), solidPng(200, 200));
            dir.write(strutil::format("%s%d_btn_t.png", s.c_str(), i), solidPng(260, 190));
        }
        dir.write(s + "info_btn.png", solidPng(120, 120));

        const std::string k = "images/popup/kidslock/";
        dir.write(k + "kidslock_bg.png", solidPng(kLockW, kLockH));
        dir.write(k + "title_en.png", solidPng(600, 120));
        for (int d = 0; d <= 9; ++d) {
            dir.write(strutil::format("%s%d_on.png", k.c_str(), d), solidPng(200, 200));
            dir.write(strutil::format("%s%d_off.png", k.c_str(), d), solidPng(200, 200));
            for (const Folder& f : kWordFolders)
                dir.write(strutil::format("%s%s/%d.png", k.c_str(), f.name, d), solidPng(f.wordBase + d, 140));
            // Only en and ko get typed-digit and comma pictures. The other languages have none of
            // their own here, so their cases expect the English widths.
            dir.write(strutil::format("%sen/sel_%d.png", k.c_str(), d), solidPng(kSelEn, kSelEn));
            dir.write(strutil::format("%sko/sel_%d.png", k.c_str(), d), solidPng(kSelKo, kSelKo));
        }
        dir.write(k + "en/comma.png", solidPng(kCommaEn, 140));
        dir.write(k + "ko/comma.png", solidPng(kCommaKo, 140));
        for (const char* sound : {"button_splash", "bgm1", "bgm2", "bgm3"})
            dir.write(std::string("sound/") + sound + ".mp3", "sound bytes");
    }

    // Replaces the fixture's popup but does not take the previous one out of the scene; a test
    // that opens several removes each one first. The returned pointer is not owning: the popup
    // member and the scene hold the references.
    Popups* open(int kind, float dimming = 0.3f) {
        // The object is always a ChallengeDrawer, which makes the later static_casts from Popups
        // valid. init() is called by hand because makeRef replaces Popups::create().
        auto made = engine::makeRef<ChallengeDrawer>();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(made->init());
        popup = made;
        EXPECT_TRUE(popup->initWithIndex(kind, dimming));
        popup->setPurpose("share");
        popup->setDelegate(&owner);
        scene->addChild(popup.get());
        engine::TextureCache::getInstance()->waitForAsyncIdle();
        // Past the fade and the pop-in.
        fingers.frames(30);
        return popup.get();
    }

    // Searches the popup's main menu only and gives null for an unknown tag. The close button sits
    // in a menu of its own and is reached through getCloseButton().
    engine::MenuItem* item(int tag) const {
        for (const auto& child : popup->getMenu()->getChildren()) {
            if (child->getTag() == tag) return static_cast<engine::MenuItem*>(child.get());
        }
        return nullptr;
    }
    // Aims at the node's middle in its own coordinates and converts that to world space, so the
    // panel's scale and position are taken into account. The ASSERT leaves only this helper; the
    // calling test goes on.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        fingers.tap(at.x, at.y);
    }
    // Works because each keypad key carries its digit as its tag. The taps are real touches, so a
    // disabled keypad ignores them.
    void type(const std::vector<int>& digits) {
        for (int d : digits) tap(item(d));
    }
    // Changes the first digit only, wrapping 9 to 0, so the entry is sure to be wrong: {9, 4, 4}
    // becomes {0, 4, 4}.
    std::vector<int> wrongFor(const std::vector<int>& right) const {
        return {(right[0] + 1) % 10, right[1], right[2]};
    }
    // Counts from the start of the test, so a check on one action compares with the count before
    // it.
    int splashes() const {
        int n = 0;
        for (const auto& call : recording->calls()) {
            if (call.rfind("play ", 0) == 0 && call.find("sound/button_splash.mp3") != std::string::npos) ++n;
        }
        return n;
    }

    engine::testing::TempDir dir;
    // Handed back by the environment's start() and not owned by the fixture.
    engine::RecordingAudioBackend* recording = nullptr;
    RefPtr<engine::Scene> scene;
    RefPtr<Popups> popup;
    // The popup is given this object's address, so the owner has to outlive it; TearDown drops the
    // popup before the fixture's members are destroyed.
    Owner owner;
    testsupport::TouchDriver fingers{kH};
};

TEST_F(PopupsTest, DimLayerCoversTheWindowAndFadesToTheDimming) {
    struct Case {
        int kind;
        float dimming;
        int opacity;
        bool panel;
    };
    // Opacity is the dimming times 255, rounded down: 0.3 gives 76.5 and so 76, 0.1 gives 25.5 and
    // so 25. Kind 2 has no panel, whatever its dimming.
    for (const Case& c : {Case{1, 0.3f, 76, true}, Case{2, 0.1f, 25, false}, Case{2, 0.f, 0, false},
                          Case{3, 0.3f, 76, true}}) {
        SCOPED_TRACE(c.kind);
        Popups* p = open(c.kind, c.dimming);
        ASSERT_NE(p->getDimLayer(), nullptr);
        EXPECT_EQ(p->getDimLayer()->getContentSize().width, kW);
        EXPECT_EQ(p->getDimLayer()->getContentSize().height, kH);
        EXPECT_EQ(p->getDimLayer()->getOpacity(), c.opacity);
        EXPECT_EQ(p->getPanel() != nullptr, c.panel);
        p->removeFromParent();
    }
}

TEST_F(PopupsTest, PanelScaleShrinksOnWideWindowsAndPopsIn) {
    struct Case {
        float w, h, scale;
    };
    // Narrow windows give width / 1536, for example 1300 / 1536 = 0.846. A width of 1536 would
    // give 1 but is held at 0.9, and the landscape window multiplies that by its height / width,
    // 0.75, for 0.675.
    for (const Case& c : {Case{1080, 1920, 1080.f / 1536}, Case{1300, 2000, 1300.f / 1536},
                          Case{1536, 2048, 0.9f}, Case{2048, 1536, 0.75f * 0.9f}}) {
        EXPECT_NEAR(Popups::panelScaleFor(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
    }
    // Built without open(), which steps 30 frames: the starting scale has to be read before the
    // pop-in has moved.
    popup = Popups::create();
    popup->initWithIndex(Popups::kSettings, 0.3f);
    scene->addChild(popup.get());
    EXPECT_NEAR(popup->getPanel()->getScale(), 0.3f, 1e-5);
    fingers.frames(30);
    EXPECT_NEAR(popup->getPanel()->getScale(), kW / 1536, 1e-4);
    EXPECT_NEAR(popup->getPanelScale(), kW / 1536, 1e-5);
}

TEST_F(PopupsTest, TouchesPassThroughThePopup) {
    auto beneath = engine::makeRef<Beneath>();
    beneath->init();
    beneath->setTouchEnabled(true);
    // Added before the popup and so beneath it. If the popup swallowed touches, the count would
    // stay 0.
    scene->addChild(beneath.get());
    open(Popups::kSettings);
    fingers.tap(10, 10);
    EXPECT_EQ(beneath->began, 1);
}

TEST_F(PopupsTest, CloseButtonAsksTheOwnerOrReportsCancelled) {
    open(Popups::kSettings);
    tap(popup->getCloseButton());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"close 1"});
    EXPECT_EQ(popup->getParent(), scene.get()) << "the owner removes the popup, not the popup itself";
    popup->removeFromParent();

    // Both halves share one owner, so the first half's record must go before the second is
    // compared.
    owner.calls.clear();
    open(Popups::kKidsLock);
    tap(popup->getCloseButton());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"result 0 1 share"});
}

TEST_F(PopupsTest, TrackPressHighlightsExactlyOneButton) {
    // Set before the popup is built, so the first round, track 2, checks the highlight the popup
    // opens with and taps nothing.
    SoundManager::it()->setBGMType(2);
    open(Popups::kSettings);
    for (int track : {2, 3, 1, 1, 2}) {
        // The repeated 1 in the list is not tapped either: that round checks that the highlight
        // stays as it was.
        if (SoundManager::it()->getBGMType() != track) tap(item(Popups::trackButtonTag(track)));
        SCOPED_TRACE(track);
        EXPECT_EQ(SoundManager::it()->getBGMType(), track);
        for (int t = 1; t <= 3; ++t) {
            auto* b = static_cast<engine::MenuItemSprite*>(item(Popups::trackButtonTag(t)));
            EXPECT_EQ(b->isSelected(), t == track) << t;
            EXPECT_EQ(b->getSelectedImage()->isVisible(), t == track) << t;
            EXPECT_EQ(b->getNormalImage()->isVisible(), t != track) << t;
        }
    }
}

TEST_F(PopupsTest, TogglesShowAndChangeTheSoundSettings) {
    // The two settings start out different, so a toggle wired to the wrong one would show. Index 1
    // means on, 0 means off.
    SoundManager::it()->setBGMenable(true);
    SoundManager::it()->setEffectenable(false);
    open(Popups::kSettings);
    EXPECT_EQ(popup->getMusicToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(popup->getSoundToggle()->getSelectedIndex(), 0u);

    tap(popup->getMusicToggle());
    EXPECT_FALSE(SoundManager::it()->returnBGMenable());
    tap(popup->getSoundToggle());
    EXPECT_TRUE(SoundManager::it()->returnEffectenable());
    // Effects were off until this tap, and the music toggle's tap before it added no splash, so
    // the total is exactly 1.
    EXPECT_EQ(splashes(), 1) << "switching effects on plays the splash once";
    tap(popup->getSoundToggle());
    EXPECT_FALSE(SoundManager::it()->returnEffectenable());
    tap(popup->getMusicToggle());
    EXPECT_TRUE(SoundManager::it()->returnBGMenable());
}

TEST_F(PopupsTest, SocialAndInformationButtonsByStoreLanguageAndEdition) {
    struct Case {
        const char* cms;
        const char* language;
        bool partner;
        const char* socialPicture;
        float socialX;
        bool socialShown, infoShown;
    };
    // The store id decides the picture and its place: qihoo360 gets the one for China at x 185
    // even in English. The language code counts in either case, as "KO" shows the information
    // button. The partner edition hides both buttons, although Korean alone would show them.
    const Case cases[] = {
        {"", "en", false, "facebook_btn.png", 845, true, false},
        {"", "KO", false, "facebook_btn.png", 845, true, true},
        {"xiaomi", "zh", false, "weibo_btn.png", 845, true, false},
        {"baidu", "zh", false, "weibo_btn_for_china.png", 185, true, false},
        {"qihoo360", "en", false, "weibo_btn_for_china.png", 185, true, false},
        {"", "ko", true, "facebook_btn.png", 845, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cms) + "/" + c.language + (c.partner ? "/partner" : ""));
        LocalUtil::shareInstance()->resetForTesting();
        LocalUtil::shareInstance()->setAppCMSId(c.cms);
        UserDataManager::it()->setCurrentLanguageCode(c.language);
        // Lives until the end of the loop body, so the popup is built and checked while the app
        // and its store key exist.
        auto app = std::make_unique<ColoringApp>();
        if (c.partner) app->setKey2Str("publishstore", "ondrik");
        open(Popups::kSettings);
        auto* social = static_cast<engine::MenuItemSprite*>(item(Popups::kTagSocial));
        ASSERT_NE(social, nullptr);
        auto* picture = static_cast<engine::Sprite*>(social->getNormalImage());
        const std::string expected = dir / (std::string("images/popup/setting/") + c.socialPicture);
        // The social pictures all measure 150x150, so size cannot tell them apart; the sprite's
        // texture is compared with the cache entry for the expected file instead.
        EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->textureForKey(expected));
        EXPECT_EQ(social->getPositionX(), c.socialX);
        EXPECT_EQ(social->isVisible(), c.socialShown);
        EXPECT_EQ(item(Popups::kTagInfo)->isVisible(), c.infoShown);
        popup->removeFromParent();
        popup = nullptr;
    }
}

TEST_F(PopupsTest, SettingsButtonsDoNothingWhileAKidsLockCoversThem) {
    SoundManager::it()->setBGMType(1);
    SoundManager::it()->setBGMenable(true);
    SoundManager::it()->setEffectenable(true);
    open(Popups::kSettings);
    tap(item(Popups::kTagSocial));
    // The social button does not follow its link itself. It asks the owner for a kids lock, with
    // the link as the purpose, and disables the toggles meanwhile.
    EXPECT_EQ(owner.calls, std::vector<std::string>{"show link_facebook"});
    EXPECT_FALSE(popup->getMusicToggle()->isEnabled());
    EXPECT_FALSE(popup->getSoundToggle()->isEnabled());

    // From here the popup is told that a lock lies over it. Each button tapped below, the close
    // button included, must leave settings, sounds and the owner's record untouched.
    owner.lockOpen = true;
    const int before = splashes();
    for (int tag : {int(Popups::kTagTrack3), int(Popups::kTagMusic), int(Popups::kTagSound), int(Popups::kTagSocial)})
        tap(item(tag));
    tap(popup->getCloseButton());
    EXPECT_EQ(SoundManager::it()->getBGMType(), 1);
    EXPECT_TRUE(SoundManager::it()->returnBGMenable());
    EXPECT_TRUE(SoundManager::it()->returnEffectenable());
    EXPECT_EQ(splashes(), before);
    // Still only the first "show link_facebook".
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(PopupsTest, ChallengeNeverRepeatsOneDigitThreeTimes) {
    std::set<int> seen;
    bool pairSeen = false;
    open(Popups::kKidsLock);
    // Seeding before each draw makes every challenge repeatable, so the seed named in a failure is
    // enough to reproduce it.
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        LumoUtil::seedRandom(seed);
        static_cast<ChallengeDrawer*>(popup.get())->makeLockNums();
        const std::vector<int> d = popup->getExpectedDigits();
        ASSERT_EQ(d.size(), 3u);
        // Only three of a kind is ruled out; {4, 4, 7} is a valid challenge.
        EXPECT_FALSE(d[0] == d[1] && d[1] == d[2]) << "seed " << seed;
        for (int x : d) {
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 9);
            seen.insert(x);
        }
        pairSeen = pairSeen || d[0] == d[1] || d[1] == d[2] || d[0] == d[2];
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_TRUE(pairSeen) << "two equal digits are allowed";
}

TEST_F(PopupsTest, LockLineUsesTheLanguageFoldersAndAdjustments) {
    struct Case {
        const char* language;
        int wordBase, comma, typed;
        // Distance of the lock line below the panel's top edge: 470 puts it at y = 1300 - 470 =
        // 830.
        float lineDown;
    };
    const Case cases[] = {
        {"en", 100, kCommaEn, kSelEn, 470}, {"ja", 60, kCommaEn, kSelEn, 470}, {"zh", 60, kCommaEn, kSelEn, 470},
        {"ko", 80, kCommaKo, kSelKo, 500},  {"fr", 120, kCommaEn, kSelEn, 470}, {"it", 110, kCommaEn, kSelEn, 470},
        {"ru", 140, kCommaEn, kSelEn, 450},
        // No words of its own: English ones, so the lock can still be read.
        {"sv", 100, kCommaEn, kSelEn, 470},
    };
    for (const Case& c : cases) {
        UserDataManager::it()->setCurrentLanguageCode(c.language);
        open(Popups::kKidsLock);
        // The vertical shifts depend on the digit, so each language is checked with many
        // challenges.
        for (uint32_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE(std::string(c.language) + " seed " + std::to_string(seed));
            LumoUtil::seedRandom(seed);
            static_cast<ChallengeDrawer*>(popup.get())->makeLockNums();
            ASSERT_EQ(popup->getLockLine()->getParent(), popup->getPanel());
            const std::vector<int> expected = popup->getExpectedDigits();
            const auto& parts = popup->getLockLine()->getChildren();
            ASSERT_EQ(parts.size(), 5u);
            const std::string lang = c.language;
            // Walks the line as word, comma, word, comma, word with gaps of 20. English 1, 8, 3
            // has widths 101, 40, 108, 40, 103 and so positions 0, 121, 181, 309, 369.
            float x = 0;
            for (size_t i = 0; i < parts.size(); ++i) {
                const engine::Node* part = parts[i].get();
                EXPECT_FLOAT_EQ(part->getPositionX(), x);
                const float w = part->getContentSize().width;
                x += w + 20;
                if (i % 2 == 1) {
                    EXPECT_EQ(w, c.comma);
                    EXPECT_FLOAT_EQ(part->getPositionY(), -12);
                    continue;
                }
                // Recovers the digit from the width. A word from another folder gives a number
                // outside 0 to 9 and fails the comparison.
                const int d = static_cast<int>(w) - c.wordBase;
                EXPECT_EQ(d, expected[i / 2]);
                float y = 0;
                // The shift goes by language, not by folder: Swedish borrows the English words,
                // yet its 8 is expected at 0.
                if (lang == "en" && d == 8) y = -32;
                if ((lang == "fr" && (d == 4 || d == 5 || d == 7)) || (lang == "it" && (d == 4 || d == 5))) y = -18;
                if (lang == "ru") y = 70;
                EXPECT_FLOAT_EQ(part->getPositionY(), y) << "digit " << d;
                // Russian words hang from their top edge, the others stand on their bottom edge,
                // hence the 70 for Russian above.
                EXPECT_FLOAT_EQ(part->getAnchorPoint().y, lang == "ru" ? 1.f : 0.f);
            }
            // Takes off the gap added after the last word. In the example x ends at 492, the line
            // is 472 wide and starts at (1790 - 472) / 2 = 659.
            const float width = x - 20;
            EXPECT_FLOAT_EQ(popup->getLockLine()->getPositionX(), (1790 - width) * 0.5f);
            EXPECT_FLOAT_EQ(popup->getLockLine()->getPositionY(), kLockH - c.lineDown);

            // Typed once per language. The digit stays on the panel through the other 39
            // challenges, which is why the count after the loop includes it.
            if (seed == 0) {
                type({expected[0]});
                auto* typed = popup->getPanel()->getChildByTag(Popups::kTagTypedDigit);
                ASSERT_NE(typed, nullptr);
                EXPECT_EQ(typed->getContentSize().width, c.typed);
                EXPECT_EQ(typed->getPosition(), engine::Vec2(650, kLockH - 610));
            }
        }
        // Forty challenges must leave a single line, so each new draw has to remove the one
        // before.
        EXPECT_EQ(popup->getPanel()->getChildrenCount(), 5u) << "title, keypad, close menu, one line, one typed digit";
        popup->removeFromParent();
        popup = nullptr;
    }
}

TEST_F(PopupsTest, ThreeWrongEntriesFailAfterTheThirdShake) {
    open(Popups::kKidsLock);
    const std::vector<int> right = popup->getExpectedDigits();
    // The shake moves the panel, so its place is noted here to check that it comes back exactly.
    const engine::Vec2 rest = popup->getPanel()->getPosition();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        type(wrongFor(right));
        EXPECT_FALSE(popup->getMenu()->isEnabled()) << "judging";
        EXPECT_EQ(popup->getEnteredCount(), 3);
        // A fourth key while judging changes nothing.
        type({right[0]});
        // The extra key neither lengthens the entry nor replaces a digit.
        EXPECT_EQ(popup->getEnteredDigits(), wrongFor(right));
        EXPECT_TRUE(owner.calls.empty());
        // 30 frames are 0.5 s, just past the end of the shake, when the verdict takes effect: a
        // reset keypad after attempts 1 and 2, the report after the third.
        fingers.frames(30);  // the shake takes 0.49 s
        EXPECT_EQ(popup->getPanel()->getPosition(), rest);
        EXPECT_EQ(popup->getExpectedDigits(), right) << "the same challenge every attempt";
        if (attempt < 3) {
            EXPECT_TRUE(owner.calls.empty());
            EXPECT_EQ(popup->getWrongAttempts(), attempt);
            EXPECT_EQ(popup->getEnteredCount(), 0);
            EXPECT_TRUE(popup->getMenu()->isEnabled());
            for (int t = 0; t < 3; ++t) EXPECT_EQ(popup->getPanel()->getChildByTag(Popups::kTagTypedDigit + t), nullptr);
        }
    }
    EXPECT_EQ(owner.calls, std::vector<std::string>{"result 0 0 share"});
}

TEST_F(PopupsTest, RightEntryPassesHalfASecondLater) {
    // Once at the first try and once on the third and last attempt, since two wrong entries must
    // not spoil a right one.
    for (int wrongFirst : {0, 2}) {
        SCOPED_TRACE(wrongFirst);
        owner.calls.clear();
        open(Popups::kKidsLock);
        const std::vector<int> right = popup->getExpectedDigits();
        for (int i = 0; i < wrongFirst; ++i) {
            type(wrongFor(right));
            // Lets the shake finish; until then the keypad is disabled and the next digits would
            // be lost.
            fingers.frames(30);
        }
        type(right);
        // 25 frames are about 0.42 s and the 10 below bring it to about 0.58 s, so the report has
        // to fall between the two checks.
        fingers.frames(25);
        EXPECT_TRUE(owner.calls.empty()) << "not before 0.5 s";
        fingers.frames(10);
        EXPECT_EQ(owner.calls, std::vector<std::string>{"result 1 0 share"});
        popup->removeFromParent();
        popup = nullptr;
    }
}

TEST_F(PopupsTest, OwnerRemovingTheLockFromItsReportIsSafe) {
    struct Removing : Owner {
        RefPtr<Popups>* slot = nullptr;
        void kidsLockResult(bool s, bool c, std::string purpose) override {
            // Records first, then drops both the scene's reference and the fixture's, so the popup
            // can lose its last owner while its own report is still running.
            Owner::kidsLockResult(s, c, purpose);
            (*slot)->removeFromParent();
            *slot = nullptr;
        }
    } removing;
    removing.slot = &popup;
    open(Popups::kKidsLock);
    // open() has already set the fixture's owner as the delegate, so the replacement has to come
    // after it.
    popup->setDelegate(&removing);
    type(popup->getExpectedDigits());
    fingers.frames(40);
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(removing.calls, std::vector<std::string>{"result 1 0 share"});
    // Steps the director on after the removal, so anything still scheduled for the popup would run
    // here.
    fingers.frames(2);
}

TEST_F(PopupsTest, LockWithoutItsPanelShowsOnlyTheDimLayer) {
    ::remove((dir / "images/popup/kidslock/kidslock_bg.png").c_str());
    // SetUp has written the background and the line above deletes it again, so this lock is built
    // with its main picture missing.
    open(Popups::kKidsLock);
    EXPECT_EQ(popup->getPanel(), nullptr);
    EXPECT_NE(popup->getDimLayer(), nullptr);
    // There is no result to compare: the touch only has to get through a popup that has no panel.
    fingers.tap(500, 500);
}

}  // namespace
