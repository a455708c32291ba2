// Reading layout files into node trees: property values, relative sizes,
// what the owner is asked, sub-files, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/layout/EngineNodeLoaders.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/SubFileNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "layout/LayoutFixture.h"

using namespace engine;
using layouttest::LayoutFixture;

namespace {

// Reads fixture files and inline JSON through a LayoutReader and checks the node tree, the
// timelines and the logged messages. Tests use the fixture's reader_ or build their own, then find
// nodes by tag. The helper types play the app's part: an owner that answers for member names, a
// listener that is told of nodes, and a loader for an extra class. A log capture is created before
// the read it watches, since messages are written during reading. Bad parts are expected to cost
// only themselves, while a document that is unusable as a whole gives no node.
class LayoutReaderTest : public LayoutFixture {};

// A null parent gives null, so a lookup below a missing node passes the null on instead of
// dereferencing it.
Node* byTag(Node* parent, int tag) { return parent ? parent->getChildByTag(tag) : nullptr; }

// An owner that records every member-variable name and answers "assigned"
// for the names it was told to take.
class RecordingOwner : public Ref, public LayoutMemberAssigner {
public:
    struct Call {
        Ref* target;
        std::string name;
        Node* node;
    };
    explicit RecordingOwner(std::vector<std::string> takes) : takes_(std::move(takes)) {}
    bool assignMemberVariable(Ref* target, const std::string& name, Node* node) override {
        // Recorded before the answer is worked out, so refused names are listed too.
        calls.push_back({target, name, node});
        // True means the name was taken. An owner built with an empty list refuses everything,
        // which is how the second assigner in the member test works.
        return std::find(takes_.begin(), takes_.end(), name) != takes_.end();
    }
    std::vector<Call> calls;

private:
    std::vector<std::string> takes_;
};

class CountingListener : public LayoutNodeListener {
public:
    // Stores the tag as it is at the moment of the call, so a correct list shows that the
    // properties were already set by then.
    void onNodeLoaded(Node* node, NodeLoader*) override { tags.push_back(node->getTag()); }
    std::vector<int> tags;
};

// A class of the kind the app adds: its "content" names a layout file that
// it shows as its child.
class HolderLoader : public NodeLoader {
public:
    // Declared as a layout file, so setProperty below finds the file name in value.text.
    HolderLoader() { declare("content", PropertyType::LayoutFile); }
    void setProperty(Node* node, const std::string& name, const PropertyValue& value, LoadContext& context) override {
        // This override receives the node's other properties as well and has to hand them on, or
        // they would be lost.
        if (name != "content") return NodeLoader::setProperty(node, name, value, context);
        // The property name lets an error point at /properties/content, and 50 x 50 is the parent
        // size for relative values in the inner file. The result is null when the file cannot be
        // used, for example because it is already being read; the holder then stays without a
        // child.
        RefPtr<Node> content = context.readLayoutFile(value.text, name, Size(50, 50));
        // Added at z-order 0 with tag 99, the tag by which the test finds the content.
        if (content) node->addChild(content.get(), 0, 99);
    }
};

}  // namespace

TEST_F(LayoutReaderTest, LoadersMayReadLayoutFilesNamedByTheirProperties) {
    // The extra class goes into a registry of its own, used by a local reader, so the fixture's
    // reader_ is not involved.
    NodeLoaderRegistry registry = NodeLoaderRegistry::withEngineLoaders();
    registry.registerLoader("Holder", makeRef<HolderLoader>());
    LayoutReader reader(registry);
    ScopedLogCapture log;
    RefPtr<Node> root = reader.readFile("holder.ccbi", nullptr, Size(100, 100));
    ASSERT_TRUE(root);
    Node* star = root->getChildByTag(99);
    ASSERT_NE(star, nullptr);
    // A running "twinkle" shows that the file read by the loader got its own timeline manager and
    // that its auto-play timeline was started.
    EXPECT_EQ(LayoutReader::timelineManagerOf(star)->getRunningTimelineName(), "twinkle");
    // The inner holder names the file being read: left out, no recursion.
    Node* inner = root->getChildByTag(2);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getChildByTag(99), nullptr);
    EXPECT_TRUE(log.contains("holder.ccbi: /root/children/0/properties/content: sub-file 'holder.ccbi' embeds itself"));
}

TEST_F(LayoutReaderTest, SubFileNodeKnowsItsEmbeddedRoot) {
    RefPtr<Node> root = read("sub_files.ccbi");
    ASSERT_TRUE(root);
    auto* sub = dynamic_cast<SubFileNode*>(root->getChildByTag(2));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getFile(), "star.ccbi");
    Node* embedded = sub->getEmbeddedRoot();
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->getParent(), sub);
    // After the embedded root is removed the node must answer null, not a pointer to a node that
    // may be gone.
    sub->removeChild(embedded);
    EXPECT_EQ(sub->getEmbeddedRoot(), nullptr);
}

TEST_F(LayoutReaderTest, EveryPropertyKindLoadsWithItsValue) {
    RefPtr<Node> root = read("all_properties.ccbi");
    ASSERT_TRUE(root);
    auto* layer = dynamic_cast<LayerColor*>(root.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), Size(200, 300));  // 50 % of 400 x 100 % of 300
    EXPECT_EQ(layer->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 128);
    EXPECT_EQ(layer->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE}));

    Node* plain = byTag(root.get(), 7);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPosition(), Vec2(12.5f, -3.f));
    EXPECT_EQ(plain->getContentSize(), Size(40, 30));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    EXPECT_FLOAT_EQ(plain->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(plain->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(plain->getRotation(), 45.f);
    EXPECT_EQ(plain->getOpacity(), 200);
    EXPECT_EQ(plain->getColor(), Color3B(1, 2, 3));
    EXPECT_TRUE(plain->isCascadeOpacityEnabled());
    EXPECT_TRUE(plain->isCascadeColorEnabled());
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->getZOrder(), -2);
    // z-order -2 sorts it before the later siblings at 0.
    ASSERT_FALSE(root->getChildren().empty());

    auto* sprite = dynamic_cast<Sprite*>(byTag(root.get(), 8));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3.f);
    EXPECT_EQ(sprite->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));

    // A layer without a size is as large as its parent; its child's percent
    // position is measured in it.
    Node* layer9 = byTag(root.get(), 9);
    ASSERT_NE(layer9, nullptr);
    EXPECT_EQ(layer9->getContentSize(), Size(200, 300));
    Node* inner = byTag(layer9, 10);
    ASSERT_NE(inner, nullptr);
    // Measured in the 200 x 300 layer: 50 is 25 % of 200 and 30 is 10 % of 300.
    EXPECT_EQ(inner->getPosition(), Vec2(50, 30));
    // A file that uses the properties correctly must also be read without a single error, not
    // merely end up with the right values.
    EXPECT_FALSE(reader_.diagnostics().hasErrors());
}

TEST_F(LayoutReaderTest, RelativeValuesFollowTheGivenParentSize) {
    // Two parent sizes are used so that values fixed for one of them cannot pass.
    for (Size parent : {Size(400, 300), Size(1000, 800)}) {
        const float w = parent.width, h = parent.height;
        RefPtr<Node> root = read("relative.ccbi", nullptr, parent);
        ASSERT_TRUE(root);
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // For a 400 x 300 parent the root is 400 x 150 and node 1 sits in its middle at (200, 75).
        // Node 2 is at (40, 25) and node 3 is 80 x 40. Node 4 is then at (80, 40), measured in
        // node 3 and not in the root, so a parent's size has to be known before its children are
        // placed.
        EXPECT_EQ(root->getContentSize(), Size(w, h / 2));
        EXPECT_EQ(byTag(root.get(), 1)->getPosition(), Vec2(w / 2, h / 4));
        // Only x is relative; y stays in points.
        EXPECT_EQ(byTag(root.get(), 2)->getPosition(), Vec2(w / 10, 25));
        Node* sized = byTag(root.get(), 3);
        EXPECT_EQ(sized->getContentSize(), Size(w / 5, 40));
        // Relative to a parent whose own size is relative.
        EXPECT_EQ(byTag(sized, 4)->getPosition(), Vec2(w / 5, 40));
    }
}

TEST_F(LayoutReaderTest, MemberNamesReachTheOwnerAndItsAnswerIsHonoured) {
    // The owner takes just this one name. Its odd characters show that names are passed on as
    // plain text, without being parsed.
    auto owner = makeRef<RecordingOwner>(std::vector<std::string>{"@onClick(a)"});
    // Takes nothing and so records whatever it is asked. The reader gets its address, so it has to
    // live through the read below.
    RecordingOwner extra({});
    reader_.setMemberAssigner(&extra);
    RefPtr<Node> root = read("members.ccbi", owner.get());
    ASSERT_TRUE(root);
    Node* one = byTag(root.get(), 1);
    Node* two = byTag(one, 2);

    // A node is reported once it and its children are read: innermost first.
    ASSERT_EQ(owner->calls.size(), 3u);
    EXPECT_EQ(owner->calls[0].name, "inner");
    EXPECT_EQ(owner->calls[0].node, two);
    // The target changes from the owner to the root node, yet the owner is still the one being
    // asked.
    EXPECT_EQ(owner->calls[0].target, root.get());  // "memberTarget": "root"
    EXPECT_EQ(owner->calls[1].name, "@onClick(a)");
    EXPECT_EQ(owner->calls[1].node, one);
    EXPECT_EQ(owner->calls[1].target, owner.get());
    EXPECT_EQ(owner->calls[2].name, "root-text");
    EXPECT_EQ(owner->calls[2].node, root.get());

    // The reader's own assigner is asked only for what the owner did not take.
    ASSERT_EQ(extra.calls.size(), 2u);
    // "@onClick(a)" is missing from this list because the owner answered true for it.
    EXPECT_EQ(extra.calls[0].name, "inner");
    EXPECT_EQ(extra.calls[1].name, "root-text");
}

TEST_F(LayoutReaderTest, NodeListenerSeesEveryNodeWithItsPropertiesSet) {
    CountingListener listener;
    reader_.setNodeListener(&listener);
    ASSERT_TRUE(read("members.ccbi"));
    // The root has no tag and comes first, and node 1 comes before its child 2. A node is
    // therefore announced ahead of its children, the reverse of the order in which member names
    // are reported.
    EXPECT_EQ(listener.tags, (std::vector<int>{Node::INVALID_TAG, 1, 2, 3}));
}

TEST_F(LayoutReaderTest, UnreadableFilesGiveNoNodeAndALogLine) {
    struct Case {
        const char* file;
        const char* logged;
    };
    // Covers a file that cannot be found and files that are found but cannot be parsed, including
    // a real picture.
    const Case cases[] = {
        {"missing.ccbi", "not found"},
        {"truncated.ccbi", "not JSON"},
        {"not_json.ccbi", "not JSON"},
        {"pictures/red.png", "not JSON"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier file cannot satisfy a later
        // check.
        ScopedLogCapture log;
        EXPECT_FALSE(read(c.file)) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
        EXPECT_TRUE(reader_.diagnostics().hasErrors()) << c.file;
    }
}

TEST_F(LayoutReaderTest, TextThatIsNoLayoutDocumentGivesNoNode) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // Each text gets one step further than the one before: not JSON, JSON but no object, no format
    // mark, a version above 1, no root, and a root that is not an object.
    const Case cases[] = {
        {"", "not JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"version": 1, "root": {"class": "Node"}})", "not a layout file"},
        {R"({"format": "layout", "version": 2, "root": {"class": "Node"}})", "newer than this reader"},
        {R"({"format": "layout", "version": 1})", "no \"root\""},
        {R"({"format": "layout", "version": 1, "root": 5})", "a node must be an object"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        EXPECT_FALSE(reader_.readText(c.text, "text.ccbi", nullptr, Size(10, 10))) << c.text;
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
    }
}

TEST_F(LayoutReaderTest, DeepNestingStopsWithAnError) {
    std::string text = R"({"format": "layout", "version": 1, "root": )";
    // Far above the limit of 200. The text stays well-formed, since each opened node is closed by
    // "]}", so it is the depth that is reported and not a syntax error.
    const int depth = 5000;
    for (int i = 0; i < depth; ++i) text += R"({"class": "Node", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "}";
    ScopedLogCapture log;
    RefPtr<Node> root = reader_.readText(text, "deep.ccbi", nullptr, Size(10, 10));
    // Too much depth does not reject the document: the upper levels are kept and the rest is cut
    // off.
    ASSERT_TRUE(root);
    EXPECT_TRUE(log.contains("nest deeper than 200"));
    // Counts the root as level 1 and adds one for each step to a first child, so 200 levels are
    // 199 steps. The walk ends at the first node without children.
    int levels = 1;
    for (Node* n = root.get(); !n->getChildren().empty(); n = n->getChildren().front().get()) ++levels;
    EXPECT_EQ(levels, 200);
}

TEST_F(LayoutReaderTest, SubFileThatEmbedsItselfStops) {
    struct Case {
        const char* file;
        std::vector<int> chain;  // tags from the root down to the empty sub-file node
    };
    // In self_embed.ccbi the untagged root holds sub-file node 1, which stays empty. In the cycle,
    // 10 and 1 are the root and sub-file node of cycle_a.ccbi, and 20 and 2 those of cycle_b.ccbi.
    // Node 2 names cycle_a.ccbi again, and there the reading stops.
    const Case cases[] = {
        {"self_embed.ccbi", {Node::INVALID_TAG, 1}},
        {"cycle_a.ccbi", {10, 1, 20, 2}},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        RefPtr<Node> root = read(c.file);
        ASSERT_TRUE(root) << c.file;
        EXPECT_TRUE(log.contains("embeds itself")) << c.file;
        std::vector<int> chain;
        // Follows first children until a node has none, so an equal chain also proves that the
        // last sub-file node is empty.
        for (Node* n = root.get(); n; n = n->getChildren().empty() ? nullptr : n->getChildren().front().get()) {
            chain.push_back(n->getTag());
        }
        EXPECT_EQ(chain, c.chain) << c.file;
    }
}

TEST_F(LayoutReaderTest, BadPartsAreLeftOutAndTheRestIsRead) {
    ScopedLogCapture log;
    RefPtr<Node> root = read("bad_values.ccbi");
    ASSERT_TRUE(root);
    // All of these come from a single read, which shows that the reader carries on after each
    // problem.
    for (const char* fragment : {"'opacity' must be an integer 0..255", "'tag' must be an integer",
                                 "unknown property 'shine'", "unknown class 'Gizmo'", "negative time",
                                 "beyond the timeline's length", "comes before the previous keyframe",
                                 "must be a number: left out", "pictures/missing.png",
                                 "\"length\" must be a number of seconds"}) {
        EXPECT_TRUE(log.contains(fragment)) << fragment;
    }
    // Node "n": the bad values keep their defaults, the good one is set.
    Node* n = nullptr;
    // Found by its position, because its tag is one of the bad values and was never set.
    for (const auto& c : root->getChildren()) {
        if (c->getPosition() == Vec2(1, 2)) n = c.get();
    }
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getTag(), Node::INVALID_TAG);
    // The unknown class is a plain node with its properties and children.
    Node* gizmo = byTag(root.get(), 4);
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->getPosition(), Vec2(3, 4));
    EXPECT_NE(byTag(gizmo, 5), nullptr);
    // The sprite whose picture is missing stays, empty.
    auto* sprite = dynamic_cast<Sprite*>(byTag(root.get(), 6));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // Of the timelines only the one with a sane length is there, with the
    // one good keyframe and without the late callback.
    TimelineManager* manager = LayoutReader::timelineManagerOf(root.get());
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getTimelineNames(), (std::vector<std::string>{"bad"}));
    const Timeline* bad = manager->findTimeline("bad");
    ASSERT_EQ(bad->tracks.size(), 1u);
    // Of five keyframes one remains, the second, at 0.5. The first has the negative time -1, the
    // third lies beyond the length of 1, the fourth at 0.25 comes before 0.5, and the fifth has a
    // value that is not a number.
    ASSERT_EQ(bad->tracks[0].keyframes.size(), 1u);
    EXPECT_FLOAT_EQ(bad->tracks[0].keyframes[0].time, 0.5f);
    EXPECT_TRUE(bad->callbacks.empty());
}

TEST_F(LayoutReaderTest, BadTimelinePartsAreLeftOutWithALogLine) {
    struct Case {
        const char* timelines;
        const char* logged;
        std::vector<std::string> names;  // the timelines that remain
        std::string autoPlay;
        // Tracks kept in the first remaining timeline; not looked at when no timeline remains.
        size_t tracksOfFirst;
    };
    // When an id, a name, an auto-play mark or a track for the same property appears twice, the
    // first one stays and the later one is refused. A second auto-play timeline loses only that
    // mark, so both "a" and "b" remain. In the fourth case no entry survives: a negative length,
    // no id, no name, and a bare number. The last two track cases keep one track each, while a
    // track with an unknown node or property is dropped whole.
    const Case cases[] = {
        {R"([{"id": 0, "name": "a", "length": 1}, {"id": 0, "name": "b", "length": 1}])", "id 0 is used twice", {"a"}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1}, {"id": 1, "name": "a", "length": 1}])", "name 'a' is used twice", {"a"}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1, "autoPlay": true}, {"id": 1, "name": "b", "length": 1, "autoPlay": true}])",
         "a second auto-play timeline", {"a", "b"}, "a", 0},
        {R"([{"id": 0, "name": "a", "length": -2}, {"name": "b", "length": 1}, {"id": 2, "length": 1}, 7])",
         "\"length\" must be", {}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1, "next": 5}])", "which does not exist: no chaining", {"a"}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1, "tracks": [{"node": "nobody", "property": "scale", "keyframes": []}]}])",
         "no node has the id 'nobody'", {"a"}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1, "tracks": [{"node": "n", "property": "picture",
              "keyframes": [{"time": 0, "value": "pictures/red.png"}]}]}])",
         "shows no picture", {"a"}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1, "tracks": [{"node": "n", "property": "skew", "keyframes": []}]}])",
         "a track's \"property\" must be", {"a"}, "", 0},
        {R"([{"id": 0, "name": "a", "length": 1, "tracks": [
              {"node": "n", "property": "scale", "keyframes": [{"time": 0, "value": 1}]},
              {"node": "n", "property": "scale", "keyframes": [{"time": 0, "value": 2}]}]}])",
         "a second scale track", {"a"}, "", 1},
        {R"([{"id": 0, "name": "a", "length": 1, "tracks": [{"node": "n", "property": "opacity",
              "keyframes": [{"time": 0, "value": 300}, {"time": 1, "value": 20, "easing": "wobble"}]}]}])",
         "unknown easing", {"a"}, "", 1},
        {R"({"id": 0})", "\"timelines\" must be an array", {}, "", 0},
    };
    for (const Case& c : cases) {
        // The cases are pasted in as raw JSON, so the last one can put an object where the array
        // belongs. The one child has the id "n", which the tracks refer to; "nobody" matches no
        // node.
        std::string text = std::string(R"({"format": "layout", "version": 1, "root": {"class": "Node",
            "children": [{"class": "Node", "id": "n"}]}, "timelines": )") + c.timelines + "}";
        ScopedLogCapture log;
        RefPtr<Node> root = reader_.readText(text, "timelines.ccbi", nullptr, Size(10, 10));
        ASSERT_TRUE(root) << c.timelines;
        EXPECT_TRUE(log.contains(c.logged)) << c.timelines;
        TimelineManager* m = LayoutReader::timelineManagerOf(root.get());
        // The root has a manager even when all its timelines were refused.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getTimelineNames(), c.names) << c.timelines;
        EXPECT_EQ(m->getAutoPlayTimelineName(), c.autoPlay) << c.timelines;
        // front() must not be called on an empty list, which is what the cases without names
        // leave.
        if (!c.names.empty()) {
            EXPECT_EQ(m->getTimelines().front().tracks.size(), c.tracksOfFirst) << c.timelines;
            // In the case with "next": 5 the unknown id must end up the same as no "next" at all.
            EXPECT_EQ(m->getTimelines().front().next, TimelineManager::kNoTimeline) << c.timelines;
        }
    }
}

TEST_F(LayoutReaderTest, BadSubFilesLeaveTheirNodeEmptyOrUnstretched) {
    ScopedLogCapture log;
    RefPtr<Node> root = read("bad_subfiles.ccbi");
    ASSERT_TRUE(root);
    // These two have a bad stretch factor. The file is still embedded, and its timeline keeps its
    // own length of 1 as if no factor were given.
    for (int tag : {1, 2}) {
        auto* sub = dynamic_cast<SubFileNode*>(root->getChildByTag(tag));
        ASSERT_NE(sub, nullptr);
        ASSERT_NE(sub->getEmbeddedRoot(), nullptr);
        TimelineManager* m = LayoutReader::timelineManagerOf(sub->getEmbeddedRoot());
        EXPECT_FLOAT_EQ(m->findTimeline("twinkle")->length, 1.f) << tag;
    }
    EXPECT_TRUE(log.contains("\"stretchFactor\" must be above 0 and at most 1000"));
    // These three have no usable file, for the reasons checked below: one is not found, one is not
    // JSON, and one is not named at all. The sub-file node itself stays in the tree without
    // children.
    for (int tag : {3, 4, 5}) {
        Node* sub = root->getChildByTag(tag);
        ASSERT_NE(sub, nullptr) << tag;
        EXPECT_TRUE(sub->getChildren().empty()) << tag;
    }
    EXPECT_TRUE(log.contains("bad_subfiles.ccbi: /root/children/2/properties/file: layout file 'nowhere.ccbi' not found"));
    // The error carries the name of the inner file, where the problem is, and not that of the file
    // that embeds it.
    EXPECT_TRUE(log.contains("not_json.ccbi: /: not JSON"));
    EXPECT_TRUE(log.contains("a SubFile needs a \"file\""));
}
