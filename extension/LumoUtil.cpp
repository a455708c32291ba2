/*
 * Gathers static helpers for node trees, layouts, geometry, time, random numbers and languages.
 * The tree searches run on two templates, findFirst and findAll, which take the test as a
 * callable. random_raw and the functions built on it draw from one shared generator, seeded from
 * the wall clock at its first use; seedRandom replaces that seed and makes the sequence
 * repeatable. A language code stored by setCurrentLanguageCode takes precedence over the device's
 * own.
 */
#include "LumoUtil.h"

#include <cstdlib>

#include "LumoLayoutLoaders.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Touchable.h"
#include "engine/platform/DeviceLocale.h"
#include "common/strutil.h"

using engine::Node;

namespace {

const int kSearchDepthLimit = 999999;
const char kSupportedLanguages[] = "en,zh,fr,it,de,es,ru,ko,ja,hu,pt,ar,nl";

// Depth-first: a node is tested before its children, and a child's whole subtree before the next
// sibling, so the match returned need not be the shallowest one. includeSelf concerns the starting
// node alone, since the recursion passes true.
template <class Match>
Node* findFirst(Node* node, bool includeSelf, const Match& match) {
    if (!node) return nullptr;
    if (includeSelf && match(node)) return node;
    for (const auto& child : node->getChildren()) {
        if (Node* found = findFirst(child.get(), true, match)) return found;
    }
    return nullptr;
}

// Visits in the same order as findFirst but goes on below a match. depth counts the levels under
// the node, 0 testing the node alone. Matches are appended, and out is not cleared first.
template <class Match>
void findAll(Node* node, int depth, std::vector<Node*>& out, const Match& match) {
    if (!node) return;
    if (match(node)) out.push_back(node);
    if (depth <= 0) return;
    for (const auto& child : node->getChildren()) findAll(child.get(), depth - 1, out, match);
}

// WELL1024a: 32 words of state.
struct Well1024a {
    uint32_t state[32] = {};
    unsigned index = 0;
    // next() only shifts and xors, so a state of zeros would yield zeros for ever; this flag makes
    // generator() fill it before the first draw.
    bool seeded = false;

    void seed(uint32_t seconds) {
        // The C library's 48-bit generator as srand48 would seed it, with
        // our own state so nobody else's draws interfere.
        unsigned short x[3] = {0x330E, static_cast<unsigned short>(seconds & 0xFFFF),
                               static_cast<unsigned short>(seconds >> 16)};
        // nrand48 gives 31 bits, so one draw would leave the top bit clear; the first draw shifted
        // by 16 reaches it. The same seconds value gives the same 32 words.
        for (uint32_t& word : state) {
            uint32_t first = static_cast<uint32_t>(nrand48(x));
            uint32_t second = static_cast<uint32_t>(nrand48(x));
            word = second ^ (first << 16);
        }
        index = 0;
        seeded = true;
    }

    uint32_t next() {
        // Offsets wrap around the 32 words, so at(31) is the slot just before index. The inputs
        // are all read into z0, z1 and z2 before the two writes, and index then steps back to the
        // slot written last: from 0 to 31.
        auto at = [this](unsigned offset) -> uint32_t& { return state[(index + offset) & 31u]; };
        uint32_t z0 = at(31);
        uint32_t z1 = at(0) ^ (at(3) ^ (at(3) >> 8));
        uint32_t z2 = (at(24) ^ (at(24) << 19)) ^ (at(10) ^ (at(10) << 14));
        at(0) = z1 ^ z2;
        at(31) = (z0 ^ (z0 << 11)) ^ (z1 ^ (z1 << 7)) ^ (z2 ^ (z2 << 13));
        index = (index + 31) & 31u;
        return state[index];
    }
};

Well1024a& generator() {
    static Well1024a g;
    if (!g.seeded) g.seed(static_cast<uint32_t>(engine::Clock::wallMillis() / 1000));
    return g;
}

std::string& specificLanguageCode() {
    static std::string code;
    return code;
}

}  // namespace

Node* LumoUtil::findFirstChildByTag(Node* node, int tag, bool includeSelf) {
    return findFirst(node, includeSelf, [tag](Node* n) { return n->getTag() == tag; });
}

Node* LumoUtil::findFirstChildByTag(Node* node, const std::string& tag, bool includeSelf) {
    return findFirst(node, includeSelf, [&tag](Node* n) { return n->hasStringTag(tag); });
}

// The starting node is tested too, despite the name.
void LumoUtil::findAllChildsByTag(Node* node, int tag, std::vector<Node*>& out) {
    findAll(node, kSearchDepthLimit, out, [tag](Node* n) { return n->getTag() == tag; });
}

void LumoUtil::findAllChildsByTag(Node* node, const std::string& tag, std::vector<Node*>& out) {
    findAll(node, kSearchDepthLimit, out, [&tag](Node* n) { return n->hasStringTag(tag); });
}

std::vector<Node*> LumoUtil::findAllTouchEnable(Node* node, bool includeSelf) {
    std::vector<Node*> out;
    auto enabled = [](Node* n) {
        auto* touchable = dynamic_cast<engine::Touchable*>(n);
        return touchable && touchable->isTouchEnabled();
    };
    if (!node) return out;
    // findAll tests the node it is given, so the starting node is handled here and the search
    // begins at its children.
    if (includeSelf && enabled(node)) out.push_back(node);
    for (const auto& child : node->getChildren()) findAll(child.get(), kSearchDepthLimit, out, enabled);
    return out;
}

std::vector<Node*> LumoUtil::findAllKeyPadEnable(Node* node, bool includeSelf) {
    std::vector<Node*> out;
    auto enabled = [](Node* n) {
        auto* keypad = dynamic_cast<engine::KeypadAble*>(n);
        return keypad && keypad->isKeypadEnabled();
    };
    if (!node) return out;
    if (includeSelf && enabled(node)) out.push_back(node);
    for (const auto& child : node->getChildren()) findAll(child.get(), kSearchDepthLimit, out, enabled);
    return out;
}

// Given the list findAllTouchEnable returned before a switch-off, this turns back on just those
// nodes and leaves alone the ones that were off already. The pointers are raw, so the nodes must
// still be alive; entries that are null or not Touchable are skipped.
void LumoUtil::setAllTouchEnable(const std::vector<Node*>& nodes, bool enabled) {
    for (Node* n : nodes) {
        if (auto* touchable = dynamic_cast<engine::Touchable*>(n)) touchable->setTouchEnabled(enabled);
    }
}

void LumoUtil::setAllKeyPadEnable(const std::vector<Node*>& nodes, bool enabled) {
    for (Node* n : nodes) {
        if (auto* keypad = dynamic_cast<engine::KeypadAble*>(n)) keypad->setKeypadEnabled(enabled);
    }
}

engine::RefPtr<Node> LumoUtil::loadLayout(const std::string& file, engine::Ref* owner, const engine::Size& parentSize) {
    LumoLayoutLoaders::install();
    engine::LayoutReader reader(engine::NodeLoaderRegistry::shared());
    return reader.readFile(file, owner, parentSize);
}

engine::RefPtr<Node> LumoUtil::loadLayout(const std::string& file, engine::Ref* owner) {
    return loadLayout(file, owner, engine::Director::getInstance()->getWinSize());
}

bool LumoUtil::runAnimationForSequenceName(Node* node, const std::string& name, bool) {
    engine::TimelineManager* manager = node ? engine::LayoutReader::timelineManagerOf(node) : nullptr;
    // An unknown name returns false before any timeline is started.
    if (!manager || !manager->findTimeline(name)) return false;
    return manager->runTimeline(name, 0.f);
}

bool LumoUtil::isPositionInsideNode(Node* node, const engine::Vec2& point) {
    if (!node) return false;
    const engine::Size& size = node->getContentSize();
    // The point is expected in the node's own coordinates, and the edges count as inside: a node
    // of 100 by 50 contains (100, 50).
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

engine::Rect LumoUtil::getViewRect(const Node* node, const engine::Size& size) {
    if (!node) return engine::Rect();
    const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0, 0));
    float sx = 1, sy = 1;
    // The scales of the node and its ancestors multiply: a node scaled by 2 under a parent scaled
    // by 0.5 keeps its size. Only scale enters the size.
    for (const Node* n = node; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    engine::Rect rect(origin.x, origin.y, size.width * sx, size.height * sy);
    // A mirrored node has a negative scale, so its extent runs backwards from the origin. An x of
    // 300 with width -100 becomes x 200 with width 100.
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

engine::Vec2 LumoUtil::getCenterOfContentSize(Node* node) {
    if (!node) return engine::Vec2();
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

engine::RefPtr<engine::Sprite> LumoUtil::newResizedSprite(engine::Sprite* sprite, float width, float height) {
    // A side below 1 would be cut to 0 pixels when the target is created.
    if (!sprite || !sprite->getTexture() || width < 1 || height < 1) return nullptr;
    const engine::Rect& rect = sprite->getTextureRect();
    if (rect.size.width <= 0 || rect.size.height <= 0) return nullptr;
    auto copy = engine::Sprite::createWithTexture(sprite->getTexture(), rect);
    auto target = engine::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    if (!copy || !target) return nullptr;
    // Anchored and placed at the corner, so the scaled copy fills the target exactly: a region 200
    // wide drawn at width 50 gets scale 0.25. The caller's sprite is not altered.
    copy->setAnchorPoint(engine::Vec2(0, 0));
    copy->setPosition(0, 0);
    copy->setScaleX(width / rect.size.width);
    copy->setScaleY(height / rect.size.height);
    target->begin();
    copy->visit();
    target->end();
    // The render texture's sprite keeps the texture alive after the target
    // itself is gone; render targets come out upside down, hence the flip.
    engine::RefPtr<engine::Sprite> result(target->getSprite());
    result->removeFromParent();
    result->setScaleY(1);
    result->setFlipY(true);
    return result;
}

int64_t LumoUtil::getMillisecondNow() {
    // 32-bit arithmetic that wraps, done unsigned so the wrap is defined;
    // nearby readings still differ by the time between them.
    int64_t micros = engine::Clock::wallMicros();
    uint32_t seconds = static_cast<uint32_t>(static_cast<uint64_t>(micros / 1000000));
    uint32_t subMillis = static_cast<uint32_t>((micros % 1000000) / 1000);
    // The product wraps at 4294967296: 4294968 seconds and 5 ms give 709. Values above 2147483647
    // come out negative, so a reading is good for differences, not as a date.
    uint32_t wrapped = seconds * 1000u + subMillis;
    return static_cast<int64_t>(static_cast<int32_t>(wrapped));
}

// The factor is 2 to the power -32, which maps the 32-bit draw to a range from 0 up to but not
// including x. A draw of 2147483648 with x = 10 gives 5.
double LumoUtil::random_raw(double x) { return generator().next() * 2.32830643653869628906e-10 * x; }

float LumoUtil::random(float x) { return static_cast<float>(random_raw(x)); }

float LumoUtil::random(float a, float b) { return a + static_cast<float>(random_raw(b - a)); }

// The cast drops the fraction, so random_int(6) yields 0 to 5 and random_int(0) yields 0.
int LumoUtil::random_int(int n) { return static_cast<int>(random_raw(n)); }

uint64_t LumoUtil::random_int_from_time(uint64_t n) {
    // Guards the modulo against zero. The value comes from the clock, not the generator, so
    // seedRandom has no effect on it and two calls within one microsecond agree.
    if (n == 0) return 0;
    return static_cast<uint64_t>(engine::Clock::wallMicros()) % n;
}

void LumoUtil::seedRandom(uint32_t seconds) { generator().seed(seconds); }

void LumoUtil::setCurrentLanguageCode(const std::string& code) { specificLanguageCode() = code; }

std::string LumoUtil::getCurrentLanguageCode() {
    // The stored code is returned as it was set, without a check against a list; storing an empty
    // one brings the device's language back.
    if (!specificLanguageCode().empty()) return specificLanguageCode();
    // Indexed by the number DeviceLocale returns, so the order must match the engine's numbering;
    // it differs from that of kSupportedLanguages. Numbers outside the table fall back to "en".
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl",
                                         "ru", "ko", "ja", "hu", "pt", "ar"};
    int language = engine::DeviceLocale::getCurrentLanguage();
    if (language < 0 || language >= static_cast<int>(sizeof kCodes / sizeof kCodes[0])) return "en";
    return kCodes[language];
}

std::vector<std::string> LumoUtil::getPreferredLanguageAndRegions() {
    std::vector<std::string> out;
    for (const std::string& locale : engine::DeviceLocale::getPreferredLocales()) {
        // "zh-Hant-TW" gives "zh"; without a dash, find() returns npos and the whole string is
        // taken.
        std::string language = locale.substr(0, locale.find('-'));
        if (language.empty() || std::string(kSupportedLanguages).find(language) != std::string::npos) {
            out.push_back(locale);
        } else {
            // Replaced in place rather than dropped, so the order and count of the preferences
            // hold: "sv-SE", "fr-FR" becomes "en-US", "fr-FR". "en-US" may therefore appear more
            // than once.
            out.push_back("en-US");
        }
    }
    return out;
}

bool LumoUtil::isTranditionalChinese(const std::string& language, const std::string& region) {
    std::string r = strutil::toLower(region);
    // The region decides, in any letter case; a script tag is not consulted. "zh-Hant" with "TW"
    // is true, with "CN" false.
    return strutil::startsWith(strutil::toLower(language), "zh") && (r == "hk" || r == "tw" || r == "mo");
}
