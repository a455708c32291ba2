// The layout command language: parsing command strings into sets, and what
// every verb writes to the scene's log when it cannot do its work.
#include <gtest/gtest.h>

#include "LumoCommandAction.h"
#include "LumoCommandSet.h"
#include "LumoSceneFixture.h"
#include "LumoUtil.h"
#include "engine/base/RefValue.h"
#include "engine/layout/TimelineManager.h"

using engine::Node;
using engine::RefPtr;
using lumotest::RecordingScene;

namespace {

// "name:p1|p2" per command.
std::vector<std::string> describe(const LumoCommandSet* set) {
    // No set gives an empty list, the same as the empty commands of a case that expects none.
    std::vector<std::string> out;
    if (!set) return out;
    for (const auto& command : set->getCommands()) {
        std::string text = command->getName() + ":";
        // The bar goes only between parameters, so a command without parameters and one with a
        // single empty parameter both read "tag:".
        for (size_t i = 0; i < command->getParameterCount(); ++i) text += (i ? "|" : "") + command->getParameter(i);
        out.push_back(text);
    }
    return out;
}

TEST(LumoCommandSet, ParsesCommandStringsAndKeepsTheirBadPieces) {
    const struct {
        const char* text;
        std::vector<std::string> commands;  // empty: no set
        // The pieces between semicolons that could not be read, with their spaces kept but without
        // the string's leading "@". A bad piece does not stop the others: "play(a) ; bogus ; tag(
        // x ,, y )" still gives two commands. Empty pieces are no error, and empty parameters
        // between commas are dropped.
        std::vector<std::string> errors;
    } cases[] = {
        {"  @onClick(menu) ; tag(a, b)  ", {"onClick:menu", "tag:a|b"}, {}},
        {"onClick(menu) ; tag(a, b)", {}, {}},  // no "@": not a command string
        {"@onClick(menu", {}, {"onClick(menu"}},
        {"@)(", {}, {")("}},
        {"@play(a) ; bogus ; tag( x ,, y )", {"play:a", "tag:x|y"}, {" bogus "}},
        {"@ tag ( a b ) trailing", {"tag:a b"}, {}},
        {"@tag(a)(b)", {"tag:a"}, {}},  // only up to the first ")"
        {"@tag()", {"tag:"}, {}},
        {"@@tag(x)", {"tag:x"}, {}},  // a name's own "@" is dropped
        {"@motion(anim/hop.ccbi#jump, kids)", {"motion:anim/hop.ccbi#jump|kids"}, {}},
        {"@;;", {}, {}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        // A new list for each case, so errors cannot carry over from the one before.
        std::vector<std::string> errors;
        RefPtr<LumoCommandSet> set = LumoCommandSet::createFromLumoCommandText(c.text, &errors, nullptr);
        // A set exists only if at least one command was read; otherwise the result is null and not
        // an empty set.
        EXPECT_EQ(set != nullptr, !c.commands.empty()) << c.text;
        EXPECT_EQ(describe(set.get()), c.commands) << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
    }
}

TEST(LumoCommandSet, CommandsAreBoundToTheirNodeAndCopiedActionsShareTheSet) {
    RefPtr<Node> node = Node::create();
    // The error list may be null, in which case bad pieces are simply not reported.
    RefPtr<LumoCommandSet> set = LumoCommandSet::createFromLumoCommandText("@tag(a);tag(b)", nullptr, node.get());
    ASSERT_TRUE(set);
    for (const auto& command : set->getCommands()) EXPECT_EQ(command->getNode(), node.get());

    RefPtr<LumoCommandAction> action = LumoCommandAction::create(nullptr, set.get());
    RefPtr<engine::Action> copy = action->clone();
    auto* typed = dynamic_cast<LumoCommandAction*>(copy.get());
    ASSERT_NE(typed, nullptr);
    // The clone holds the very same set and does not parse the text again, so a change to a set is
    // seen by all copies of the action.
    EXPECT_EQ(typed->getCommandSet(), set.get());
}

// Runs command strings against a small scene whose log is kept, so that a test can compare exactly
// what was written.
class LumoCommandRun : public lumotest::LumoSceneTest {
protected:
    void SetUp() override {
        LumoSceneTest::SetUp();
        // The member strings are commands themselves and give the children their tags as the
        // layout loads. The timeline "wiggle" turns two nodes, which makes this file unfit for
        // motion, while hop.ccbi moves a single node and can be used.
        writeLayout("main.ccbi", R"J({"class": "Node", "children": [
            {"class": "Node", "member": "@tag(kid)"},
            {"class": "Node", "id": "a", "member": "@tag(pair)"},
            {"class": "Node", "id": "b", "member": "@tag(pair)"}]})J",
                    R"J([{"id": 0, "name": "wiggle", "length": 1, "tracks": [
                          {"node": "a", "property": "rotation", "keyframes": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
                          {"node": "b", "property": "rotation", "keyframes": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}]}])J");
        writeLayout("hop.ccbi", R"J({"class": "Node", "id": "me"})J",
                    R"J([{"id": 0, "name": "hop", "length": 1, "autoPlay": true, "tracks": [
                          {"node": "me", "property": "position", "keyframes": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 50]}]}]}])J");
        // The files have to be written first, as the scene loads its layout here.
        scene = RecordingScene::make("main.ccbi", 0);
        ASSERT_TRUE(scene);
    }

    // Runs a command string at once, without the director: the action is started by hand and one
    // step of zero time is enough. It is the clone that runs, so every test also covers a copied
    // action. Without a node the commands are bound to the scene itself.
    std::vector<std::string> runText(const std::string& text, Node* node = nullptr) {
        // Cleared before the action is made, so that whatever is written from parsing to running
        // ends up in the result.
        scene->log.clear();
        RefPtr<LumoCommandAction> action = LumoCommandAction::create(scene.get(), text, node ? node : scene.get());
        RefPtr<engine::Action> copy = action->clone();
        copy->startWithTarget(scene.get());
        copy->step(0);
        return scene->log;
    }

    RefPtr<RecordingScene> scene;
};

TEST_F(LumoCommandRun, EveryProblemIsWrittenToTheLogWithItsOwnMessage) {
    using Log = std::vector<std::string>;
    // A string that cannot be read, an unknown verb, missing parameters, and a file or timeline
    // that motion cannot use are written down. A tag that no node carries, or a timeline name that
    // play does not find, is passed over without a message.
    const struct {
        const char* text;
        Log log;
    } cases[] = {
        {"@play()", {"error: play has no params. ex) play(tag,[timeline name]) "}},
        {"@jump(high)", {"Unknown command : jump"}},
        {"@tag(x) ; oops", {" oops"}},
        {"no command at all", {"!!! runLumoCommandSet : pCmdSet is null!!"}},
        {"@motion(hop.ccbi)", {"error: motion needs a file and a tag. ex) motion(file[#timeline name],tag)"}},
        {"@motion(gone.ccbi, kid)", {"gone.ccbi : not exist"}},
        {"@motion(gone.ccbi#hop, kid)", {"gone.ccbi#hop : not exist"}},
        {"@motion(hop.ccbi#skip, kid)", {"hop.ccbi has no \"skip\" timeline"}},
        {"@motion(main.ccbi, kid)", {"main.ccbi motion map failed"}},  // animates two nodes
        {"@motion(hop.ccbi, nobody)", {}},
        {"@play(pair, nothing) ; play(nobody)", {}},
    };
    // The whole log is compared, so an extra message fails a case just as a missing one does.
    for (const auto& c : cases) EXPECT_EQ(runText(c.text), c.log) << c.text;
}

TEST_F(LumoCommandRun, VerbNamesMatchIgnoringCase) {
    RefPtr<Node> node = Node::create();
    EXPECT_TRUE(runText("@ONCLICK(go) ; Tag(big, red) ; OnFling() ; onTOUCHdown(x)", node.get()).empty());
    EXPECT_TRUE(node->hasStringTag(LumoScene::kTouchableTag));
    EXPECT_TRUE(node->hasStringTag("big") && node->hasStringTag("red"));
    // The touch verbs do no work when they run. Each leaves its command on the node as a user
    // object under its own key, with the parameters there for when the touch comes.
    auto* click = dynamic_cast<LumoCommand*>(node->getUserObject(LumoScene::kOnClick));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->getParameters(), std::vector<std::string>{"go"});
    EXPECT_NE(node->getUserObject(LumoScene::kOnFling), nullptr);
    EXPECT_NE(node->getUserObject(LumoScene::kOnTouchDown), nullptr);

    // A tag bound to the scene itself is not set.
    runText("@tag(scenetag)");
    EXPECT_FALSE(scene->hasStringTag("scenetag"));
}

TEST_F(LumoCommandRun, PlayRunsTheNamedOrFirstTimelineOnTaggedNodesWithTimelines) {
    Node* root = scene->getMainRootLayoutNode();
    ASSERT_NE(root, nullptr);
    // Play looks for nodes by tag, and the timelines of this layout belong to its root.
    root->addStringTag("main");
    engine::TimelineManager* manager = scene->getRootTimelineManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(runText("@play(main, nothing)").empty());
    // An unknown name starts nothing; it does not fall back to the first timeline as a missing
    // name does.
    EXPECT_EQ(manager->getRunningTimelineName(), "");
    EXPECT_TRUE(runText("@play(main)").empty());
    EXPECT_EQ(manager->getRunningTimelineName(), "wiggle");
    // Stopped first, so that the name checked below can only come from the new play command.
    manager->stopAllTimelines();
    EXPECT_TRUE(runText("@PLAY(main, wiggle)").empty());
    EXPECT_EQ(manager->getRunningTimelineName(), "wiggle");

    // A manager without timelines is passed over when no name is given.
    RefPtr<Node> bare = Node::create();
    bare->addStringTag("bare");
    bare->setUserObject(engine::makeRef<engine::TimelineManager>(bare.get()));
    scene->addChild(bare.get());
    EXPECT_TRUE(runText("@play(bare)").empty());
}

TEST_F(LumoCommandRun, MotionMovesTheFilesTimelineOntoEveryTaggedNode) {
    // The motion takes time, so here the scene has to run under the director for the frames to
    // move it on.
    run(scene.get());
    std::vector<Node*> pair;
    LumoUtil::findAllChildsByTag(scene.get(), std::string("pair"), pair);
    ASSERT_EQ(pair.size(), 2u);
    pair[0]->setPosition(10, 0);
    pair[1]->setPosition(20, 0);
    EXPECT_TRUE(runText("@motion(hop.ccbi#hop, pair)").empty());
    fingers.frames(70);  // past the one-second hop
    // Both nodes started at height 0 and end at the track's last value, 50, which shows that each
    // tagged node got the motion and not just the first one found.
    EXPECT_FLOAT_EQ(pair[0]->getPositionY(), 50);
    EXPECT_FLOAT_EQ(pair[1]->getPositionY(), 50);
}

TEST_F(LumoCommandRun, MenuItemsRunTheirCommandTextOnTheScene) {
    run(scene.get());
    RefPtr<Node> item = Node::create();
    // An item without command text must be harmless, so this call comes before the text is set.
    scene->onMenuItemSector2LumoCommandAction(item.get());  // no text: nothing
    item->setUserObject(LumoScene::kMenuCommand, engine::RefString::create("@tag(pressed) ; junk"));
    scene->onMenuItemSector2LumoCommandAction(item.get());
    // The command runs as an action on the running scene, so its tag is checked after a frame.
    fingers.frames(1);
    EXPECT_TRUE(item->hasStringTag("pressed"));
    EXPECT_TRUE(scene->log.empty()) << "menu command errors are not reported";
}

TEST_F(LumoCommandRun, AMemberNameThatIsNoCommandStringIsNotAssigned) {
    RefPtr<Node> node = Node::create();
    // False tells the caller that the name was not taken as commands. Here the "@" is absent,
    // though the rest would parse.
    EXPECT_FALSE(scene->assignMemberVariable(scene.get(), "onClick(menu) ; tag(a, b)", node.get()));
    EXPECT_TRUE(scene->assignMemberVariable(scene.get(), "  @onClick(menu) ; tag(a, b)  ", node.get()));
    EXPECT_TRUE(node->hasStringTag("a") && node->hasStringTag("b"));
    EXPECT_FALSE(scene->assignMemberVariable(scene.get(), "@onClick(menu", node.get()));
    // The log covers all three calls: the name without "@" was refused silently, and only the
    // broken command string was written down.
    EXPECT_EQ(scene->log, std::vector<std::string>{"onClick(menu"});
}

}  // namespace
