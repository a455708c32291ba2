// The layout files the screens load have the child tags and timelines the
// screens look for: a missing tag or a misspelt timeline name would leave a
// screen without its animation, silently.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PackFiles.h"

namespace media_test {
namespace {

using Json = rapidjson::Value;

// Null when the file is missing or not JSON.
std::shared_ptr<rapidjson::Document> readLayout(const std::string& relPath) {
    // A missing file needs no check of its own: the stream inserts nothing, the text stays empty,
    // and rapidjson reports an empty document as a parse error, which the null document below
    // stands for.
    std::ifstream in(packDir() + "/" + relPath);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(text.str().c_str());
    if (doc->HasParseError()) doc->SetNull();
    return doc;
}

// at() returns this by reference, so it has to outlive each lookup. It also lets lookups be
// nested: at(at(v, "properties"), "tag") on a node without properties ends here instead of
// failing.
const Json kNull;

// A member, or null when it is missing or `v` is not an object.
const Json& at(const Json& v, const char* name) {
    if (!v.IsObject()) return kNull;
    // FindMember is used because rapidjson's operator[] asserts when the name is missing.
    auto it = v.FindMember(name);
    return it == v.MemberEnd() ? kNull : it->value;
}

std::string text(const Json& v) { return v.IsString() ? v.GetString() : ""; }

// The elements of an array; none for anything else.
std::vector<const Json*> elements(const Json& v) {
    // The pointers lead into the parsed document and own nothing, so the document must stay alive
    // while they are in use.
    std::vector<const Json*> out;
    if (v.IsArray()) {
        for (const Json& e : v.GetArray()) out.push_back(&e);
    }
    return out;
}

// The child with the integer tag among a node's children; null when none.
const Json* childWithTag(const Json& node, int tag) {
    for (const Json* child : elements(at(node, "children"))) {
        // The tag sits under the child's "properties". A child without one, or with a tag that is
        // not an integer, gives a value that fails IsInt() and is passed over; of two children
        // with the same tag the first wins.
        const Json& t = at(at(*child, "properties"), "tag");
        if (t.IsInt() && t.GetInt() == tag) return child;
    }
    return nullptr;
}

// Follows a path of tags down from the root, one level for each number: {1, 24} is the child
// tagged 24 of the child tagged 1. An empty path gives the root itself, and a missing root has no
// children, so a path with any tag gives null.
const Json* nodeAt(const Json& root, const std::vector<int>& tags) {
    const Json* node = &root;
    for (int tag : tags) {
        node = childWithTag(*node, tag);
        if (!node) return nullptr;
    }
    return node;
}

// The name must match exactly, including case and spaces. A document that is null or has no
// "timelines" array gives false.
bool hasTimeline(const Json& doc, const std::string& name) {
    for (const Json* t : elements(at(doc, "timelines")))
        if (text(at(*t, "name")) == name) return true;
    return false;
}

// An auto-played timeline that ends (no chaining): the screens wait for its
// end to remove a closing animation.
std::string finishingAutoPlay(const Json& doc) {
    for (const Json* t : elements(at(doc, "timelines"))) {
        const Json& autoPlay = at(*t, "autoPlay");
        const Json& next = at(*t, "next");
        // A missing or negative "next" means that nothing follows: autoPlay true with next -1
        // counts, while next 0 names a follower and is skipped. The first match decides, and no
        // match gives an empty name.
        if (autoPlay.IsBool() && autoPlay.GetBool() && (next.IsNull() || (next.IsInt() && next.GetInt() < 0)))
            return text(at(*t, "name"));
    }
    return {};
}

struct Case {
    std::string file;
    // Each inner list is one path for nodeAt(). {{1}, {2}} asks for two children of the root,
    // while {{1, 2}} would ask for one child inside another.
    std::vector<std::vector<int>> tags;
    std::vector<std::string> timelines;
    std::string finishes;  // "" : none needed; "*": any name
};

std::string fmt(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::vector<Case> cases() {
    std::vector<Case> list = {
        {"animation/particle.ccbi", {{1}}, {}, ""},
        {"animation/play_particle_02.ccbi", {{1}}, {}, ""},
        {"animation/done_btn.ccbi", {{1}}, {}, ""},
        {"animation/play_crayon_t.ccbi", {}, {"hand"}, ""},
        {"animation/done_crayon.ccbi", {{1}, {2}, {10}, {11}}, {"doneCrayon"}, ""},
        {"animation/done_curtain.ccbi", {}, {"doneCurtain"}, ""},
        {"animation/done_share_popup_open.ccbi", {{1}, {2}}, {"popupOpen"}, ""},
        {"animation/done_share_popup_close.ccbi", {{1}, {2}}, {}, "*"},
        {"animation/done_share_popup02_open.ccbi", {}, {}, ""},
        {"animation/done_share_popup02_open_zh.ccbi", {}, {}, ""},
        {"animation/done_share_popup02_close.ccbi", {}, {}, "*"},
        {"animation/done_share_popup02_close_zh.ccbi", {}, {}, "*"},
        {"animation/main_camera_popup_open.ccbi", {{1}}, {}, ""},
        {"animation/main_camera_popup_close.ccbi", {{1}}, {}, "popupClose"},
        {"animation/main_dev_popup_open.ccbi", {{1}}, {}, ""},
        {"animation/main_dev_popup_close.ccbi", {{1}}, {}, "creditClose"},
        {"animation/main_crayon_01.ccbi", {}, {"mainCrayon"}, ""},
        {"animation/main_crayon_02.ccbi", {}, {"mainCrayon"}, ""},
    };
    // %02d pads to two digits, so these are play_crayon_eye_01 to play_crayon_eye_04.
    for (int v = 1; v <= 4; ++v) list.push_back({fmt("animation/play_crayon_eye_%02d.ccbi", v), {}, {"eye"}, ""});
    for (int c = 1; c <= 11; ++c) list.push_back({fmt("animation/main/main_icon_%02d.ccbi", c), {{1}, {2}}, {"mainIcon"}, ""});
    Case zoom{"animation/main/main_icon_t.ccbi", {}, {}, "*"};
    // Paths /1/1 to /7/1: each of the seven children of the root must itself hold a child tagged
    // 1.
    for (int i = 1; i <= 7; ++i) zoom.tags.push_back({i, 1});
    list.push_back(zoom);
    for (const char* burst : {"animation/play_crayon_t_effect.ccbi", "animation/list_t_effect.ccbi"}) {
        Case c{burst, {}, {"effect"}, ""};
        // Here the fixed tag comes first: /1/1 to /1/24, all inside the one child tagged 1.
        for (int i = 1; i <= 24; ++i) c.tags.push_back({1, i});
        list.push_back(c);
    }
    return list;
}

TEST(PackLayouts, EveryFileHasTheTagsAndTimelinesItsScreenUses) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.file);
        // Held in a variable for the whole pass, because doc and the nodes found through it point
        // into this document.
        const auto file = readLayout(c.file);
        const Json& doc = *file;
        // An assertion ends the whole test, so files after a missing one are not looked at; the
        // expectations below let the loop go on.
        ASSERT_TRUE(doc.IsObject()) << "missing or not JSON";
        EXPECT_EQ(text(at(doc, "format")), "layout");
        for (const auto& path : c.tags) {
            std::string shown;
            for (int t : path) shown += "/" + std::to_string(t);
            EXPECT_NE(nodeAt(at(doc, "root"), path), nullptr) << "no child tagged " << shown;
        }
        for (const std::string& name : c.timelines) EXPECT_TRUE(hasTimeline(doc, name)) << "no timeline " << name;
        // "*" accepts a timeline of any name as long as it has one; another non-empty value must
        // be the name of the first timeline that finishes.
        if (c.finishes == "*") {
            EXPECT_FALSE(finishingAutoPlay(doc).empty()) << "nothing plays to an end";
        } else if (!c.finishes.empty()) {
            EXPECT_EQ(finishingAutoPlay(doc), c.finishes);
        }
    }
}

// The screens run "Default Timeline" on children 1-24 of child 1, and
// "doneParticle" on child 1 of the celebration: those children embed files
// that have these timelines.
TEST(PackLayouts, EmbeddedFilesCarryTheTimelinesTheScreensRunOnThem) {
    struct Embedded { std::string file; std::vector<int> tags; std::string timeline; };
    // The first entry has a path of one step and the 48 added below have two: 24 children in each
    // of the two burst files.
    std::vector<Embedded> list = {{"animation/done_crayon.ccbi", {1}, "doneParticle"}};
    for (const char* burst : {"animation/play_crayon_t_effect.ccbi", "animation/list_t_effect.ccbi"})
        for (int i = 1; i <= 24; ++i) list.push_back({burst, {1, i}, "Default Timeline"});
    for (const Embedded& e : list) {
        SCOPED_TRACE(e.file + " child " + std::to_string(e.tags.back()));
        const auto doc = readLayout(e.file);
        const Json* child = nodeAt(at(*doc, "root"), e.tags);
        // Both assertions guard the next step: the child is dereferenced, and only a "SubFile"
        // node is expected to name a file to open.
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(text(at(*child, "class")), "SubFile");
        // The embedded name is taken relative to the pack folder, like the names in the list. If
        // that file is missing, the null document has no timelines and the expectation fails.
        const auto embedded = readLayout(text(at(at(*child, "properties"), "file")));
        EXPECT_TRUE(hasTimeline(*embedded, e.timeline));
    }
}

TEST(PackLayouts, ParticleEffectsHaveAParticleSystemTaggedOne) {
    // The table in cases() asks only for a child tagged 1 in these two files; this test also fixes
    // its class.
    for (const char* file : {"animation/particle.ccbi", "animation/play_particle_02.ccbi"}) {
        const auto doc = readLayout(file);
        const Json* system = nodeAt(at(*doc, "root"), {1});
        ASSERT_NE(system, nullptr) << file;
        EXPECT_EQ(text(at(*system, "class")), "ParticleSystem") << file;
    }
}

}  // namespace
}  // namespace media_test
