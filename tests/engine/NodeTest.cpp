// Node: child order, tags, user objects, transforms and conversions, bounding
// box, the clipping query, the lifecycle order and scheduling while on stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

namespace {

// Builds small node trees by hand and checks order, ownership, geometry and lifecycle without a
// scene or a GL context. Tests call onEnter, onExit and cleanup themselves, and advance time
// through the scheduler of the shared Director, which the fixture resets before and after each
// test. Child order is compared as lists of tags, and lifecycle order through a log that several
// nodes write to. A node whose timers should run must have entered the stage first.
RefPtr<Node> named(int tag, int z = 0) {
    auto n = Node::create();
    n->setTag(tag);
    n->setZOrder(z);
    return n;
}

// Lists children in their stored order; siblings need distinct tags for the result to tell them
// apart.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> out;
    for (const auto& c : parent.getChildren()) out.push_back(c->getTag());
    return out;
}

// A node that reports a clipping area over its content rectangle.
class ClippingNode : public Node {
public:
    // Overrides the yes-or-no answer alone; the rectangle itself still comes from Node.
    bool hasClippingArea() const override { return true; }
};

// Records lifecycle calls into a shared log.
class LoggingNode : public Node {
public:
    // The log is borrowed, not owned, and must outlive the node; tests declare it before the nodes
    // so that it is destroyed after them.
    LoggingNode(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Writes before calling Node, which passes the call on to the children, so a parent shows up
    // ahead of its children.
    void onEnter() override { log_->push_back(name_ + ".enter"); Node::onEnter(); }
    void onEnterTransitionDidFinish() override { log_->push_back(name_ + ".entered"); Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { log_->push_back(name_ + ".exiting"); Node::onExitTransitionDidStart(); }
    // Writes after calling Node, unlike the other hooks, so the log shows the children's exit
    // ahead of the parent's. Swapping the two statements would change the expected order in the
    // lifecycle test.
    void onExit() override { Node::onExit(); log_->push_back(name_ + ".exit"); }
    void cleanup() override { log_->push_back(name_ + ".cleanup"); Node::cleanup(); }
    void onVisibilityChanged(bool v) override { log_->push_back(name_ + (v ? ".shown" : ".hidden")); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class NodeTest : public ::testing::Test {
protected:
    // Timers live in the director's scheduler, so one left by another test would otherwise tick
    // here.
    void SetUp() override { engine::Director::resetForTesting(); }
    void TearDown() override { engine::Director::resetForTesting(); }
};

// Allows a small error because sines and cosines of a right angle are not exact in float. The
// label names the table row that failed.
void expectNear(const Vec2& got, const Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    auto parent = Node::create();
    // The z given here replaces the node's own. Sorted ascending, z -1 holds 2 and 5, z 0 holds 1
    // and 4, and z 5 holds 3.
    parent->addChild(named(1), 0);
    parent->addChild(named(2), -1);
    parent->addChild(named(3), 5);
    parent->addChild(named(4), 0);
    parent->addChild(named(5), -1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 1, 4, 3}));

    // A reordered child goes behind the siblings of its new z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 4, 1, 3}));
    // Changing z on the child itself also reorders the parent's list: 3 moves from the end to
    // behind 2 and 5, the earlier arrivals at -1.
    parent->getChildByTag(3)->setZOrder(-1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 5, 3, 4, 1}));
}

TEST_F(NodeTest, AddAndRemoveChildren) {
    auto parent = Node::create();
    auto child = named(7);
    // The third argument is a tag and overwrites the 7 given at creation.
    parent->addChild(child, 0, 9);
    EXPECT_EQ(child->getTag(), 9);
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(9), child.get());
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    // A child with a parent cannot be added elsewhere; null is ignored.
    auto other = Node::create();
    // Refused without changing either parent; the child has to be removed from the first one
    // before it can move.
    other->addChild(child);
    other->addChild(static_cast<Node*>(nullptr));
    EXPECT_EQ(other->getChildrenCount(), 0u);

    parent->removeChildByTag(9);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->removeChildByTag(9);  // missing: logged, nothing happens

    // Accepted again because the removal above cleared the child's parent.
    parent->addChild(child);
    parent->addChild(named(1));
    child->removeFromParent();
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1}));
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, StringTags) {
    auto n = Node::create();
    n->addStringTag("#touchable#");
    // Tags behave as a set that remembers arrival: the second "a" and the tag already present are
    // dropped, and the rest keep their order.
    n->addStringTags({"a", "b", "a", "#touchable#"});
    EXPECT_EQ(n->getStringTags(), (std::vector<std::string>{"#touchable#", "a", "b"}));
    EXPECT_TRUE(n->hasStringTag("a"));
    n->removeStringTag("a");
    n->removeStringTag("missing");
    EXPECT_FALSE(n->hasStringTag("a"));
    EXPECT_EQ(n->getStringTags(), (std::vector<std::string>{"#touchable#", "b"}));
    n->clearStringTags();
    EXPECT_TRUE(n->getStringTags().empty());
}

TEST_F(NodeTest, UserObjectsAreKeptAliveUntilReplacedOrRemoved) {
    // Taken before anything is created, so the checks below count the objects of this test alone.
    const long base = engine::Ref::liveCount();
    {
        auto n = Node::create();
        {
            auto obj = engine::makeRef<engine::Ref>();
            n->setUserObject("#onClick", obj);
            // The slot without a key is separate from the named ones. When this block ends the
            // local reference is gone and the node alone keeps both objects alive, which makes
            // base + 3: the node and two objects.
            n->setUserObject(engine::makeRef<engine::Ref>());
        }
        EXPECT_EQ(engine::Ref::liveCount(), base + 3);
        EXPECT_NE(n->getUserObject("#onClick"), nullptr);
        EXPECT_NE(n->getUserObject(), nullptr);
        EXPECT_EQ(n->getUserObject("other"), nullptr);
        n->setUserObject("#onClick", nullptr);
        EXPECT_EQ(n->getUserObject("#onClick"), nullptr);
        EXPECT_EQ(engine::Ref::liveCount(), base + 2);
        int data = 0;
        // A plain address that is stored as it is; it does not enter the live count.
        n->setUserData(&data);
        EXPECT_EQ(n->getUserData(), &data);
    }
    // Destroying the node also released the object still in the keyless slot.
    EXPECT_EQ(engine::Ref::liveCount(), base);
}

TEST_F(NodeTest, PointConversions) {
    struct Case {
        const char* name;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 local, world;  // local point and where it lands in the parent
    };
    // A local point is taken relative to the anchor, scaled, rotated and then moved to the
    // position. For "anchor and scale", (0, 0) - (25, 20) = (-25, -20), times (2, 3) is (-50,
    // -60), plus (100, 100) is (50, 40). Ignoring the anchor adds its offset back at the end:
    // (-50, -30) times 2 is (-100, -60), plus (50, 30) is (-50, -30).
    const Case cases[] = {
        {"plain translation", {10, 20}, {0, 0}, {50, 40}, 1, 1, 0, false, {1, 2}, {11, 22}},
        {"anchor at the centre", {100, 100}, {0.5f, 0.5f}, {50, 40}, 1, 1, 0, false, {25, 20}, {100, 100}},
        {"anchor and scale", {100, 100}, {0.5f, 0.5f}, {50, 40}, 2, 3, 0, false, {0, 0}, {50, 40}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"rotation about the anchor", {100, 100}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, false, {20, 10}, {100, 90}},
        {"ignore anchor puts the origin at the position", {30, 40}, {0.5f, 0.5f}, {100, 60}, 1, 1, 0, true, {0, 0}, {30, 40}},
        {"ignore anchor still scales about the anchor", {0, 0}, {0.5f, 0.5f}, {100, 60}, 2, 2, 0, true, {0, 0}, {-50, -30}},
    };
    for (const Case& c : cases) {
        auto parent = Node::create();
        // An offset parent makes parent space differ from world space, so a conversion that
        // skipped the parent would fail.
        parent->setPosition(5, 7);
        auto n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        parent->addChild(n);
        Vec2 inParent = n->nodeToParentTransform().apply(c.local);
        expectNear(inParent, c.world, c.name);
        expectNear(n->parentToNodeTransform().apply(c.world), c.local, c.name);
        // The parent is neither scaled nor rotated, so its transform is a plain addition.
        Vec2 world = c.world + Vec2(5, 7);
        expectNear(n->convertToWorldSpace(c.local), world, c.name);
        expectNear(n->convertToNodeSpace(world), c.local, c.name);
        // The AR variants measure from the anchor instead of the corner: in the centred row, local
        // (25, 20) becomes (0, 0).
        expectNear(n->convertToNodeSpaceAR(world), c.local - n->getAnchorPointInPoints(), c.name);
        expectNear(n->convertToWorldSpaceAR(c.local - n->getAnchorPointInPoints()), world, c.name);
    }
}

TEST_F(NodeTest, BoundingBoxIsInTheParentsSpace) {
    auto n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 50);
    // The anchor is the centre, so the corner is (100 - 20, 50 - 10). Doubling the scale keeps the
    // centre and gives (100 - 40, 50 - 20) with size 80x40.
    EXPECT_EQ(n->boundingBox(), Rect(80, 40, 40, 20));
    n->setScale(2.f);
    EXPECT_EQ(n->boundingBox(), Rect(60, 30, 80, 40));
    n->setScale(1.f);
    n->setRotation(90);
    // A quarter turn swaps the sides to 20x40 about the same centre, giving the corner (100 - 10,
    // 50 - 20).
    Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.origin.x, 90, 1e-3);
    EXPECT_NEAR(r.origin.y, 30, 1e-3);
    EXPECT_NEAR(r.size.width, 20, 1e-3);
    EXPECT_NEAR(r.size.height, 40, 1e-3);
}

TEST_F(NodeTest, PointIsClippedOutsideAClippingAncestor) {
    auto root = Node::create();
    auto clip = engine::makeRef<ClippingNode>();
    clip->setPosition(100, 100);
    clip->setContentSize(Size(50, 50));
    auto inner = Node::create();
    // Relative to the clip, so the node begins at (140, 140) in the world. Its own rectangle plays
    // no part in the answer; the clip's (100, 100)-(150, 150) decides.
    inner->setPosition(40, 40);
    inner->setContentSize(Size(100, 100));
    root->addChild(clip);
    clip->addChild(inner);

    struct Case { Vec2 world; bool clipped; };
    const Case cases[] = {
        {{120, 120}, false},  // inside both
        {{150, 150}, false},  // on the clip's edge: inside
        {{160, 160}, true},   // inside the child, outside the clip
        {{90, 120}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(inner->isPointClipped(c.world), c.clipped) << c.world.x << "," << c.world.y;
    // Without a clipping ancestor nothing is clipped.
    EXPECT_FALSE(root->isPointClipped(Vec2(1000, 1000)));
    EXPECT_EQ(clip->getClippingRect(), Rect(100, 100, 50, 50));
}

TEST_F(NodeTest, CascadingOpacityAndColour) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64. The child's own value stays as set, so turning the cascade on
    // loses nothing.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setColor(engine::Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(true);
    // Set after the cascade is on, so the child must combine again with the parent's colour. White
    // times a channel gives that channel back.
    child->setColor(engine::Color3B(255, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
}

TEST_F(NodeTest, LifecycleOrderAndVisibilityHook) {
    std::vector<std::string> log;
    auto parent = engine::makeRef<LoggingNode>("p", &log);
    auto child = engine::makeRef<LoggingNode>("c", &log);
    parent->addChild(child);
    parent->onEnter();
    parent->onEnterTransitionDidFinish();
    EXPECT_TRUE(child->isRunning());
    parent->onExitTransitionDidStart();
    parent->onExit();
    parent->cleanup();
    EXPECT_FALSE(child->isRunning());
    // Entering, finishing, starting to leave and cleanup go parent first; exit goes child first.
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "c.enter", "p.entered", "c.entered", "p.exiting",
                                             "c.exiting", "c.exit", "p.exit", "p.cleanup", "c.cleanup"}));

    // Adding to and removing from a running parent runs the same steps.
    log.clear();
    parent->onEnter();
    auto late = engine::makeRef<LoggingNode>("l", &log);
    parent->addChild(late);
    // Removal runs the cleanup as well, so the child's timers would not survive it.
    parent->removeChild(late);
    EXPECT_EQ(log, (std::vector<std::string>{"p.enter", "c.enter", "l.enter", "l.entered", "l.exiting",
                                             "l.exit", "l.cleanup"}));

    log.clear();
    child->setVisible(false);
    // Already hidden, so the hook must stay silent; the log expects one entry for each real
    // change.
    child->setVisible(false);
    child->setVisible(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.hidden", "c.shown"}));
    // Balances the second onEnter, so the nodes are not destroyed while still running.
    parent->onExit();
}

TEST_F(NodeTest, TimersRunOnlyWhileOnStageAndStopAtCleanup) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    auto n = Node::create();
    int calls = 0;
    // An interval of 0 fires on each scheduler update. Scheduling is allowed before the node
    // enters, but the timer waits until it does.
    n->schedule([&](float) { ++calls; }, "tick", 0.f);
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 0);  // not running yet
    n->onEnter();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 1);
    n->pauseSchedulerAndActions();
    scheduler->update(0.1f);
    n->resumeSchedulerAndActions();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 2);
    // Leaving the stage pauses the timer; cleanup after the next onEnter is what removes it for
    // good.
    n->onExit();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 2);
    n->onEnter();
    n->cleanup();
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(n->isScheduled("tick"));
    n->onExit();
}

namespace {
// Counts calls separately for two timer methods and the per-frame update, so a mix-up between them
// shows.
class Ticker : public Node {
public:
    void tick(float) { ++ticks; }
    void tock(float) { ++tocks; }
    void update(float) override { ++updates; }
    int ticks = 0, tocks = 0, updates = 0;
};
}  // namespace

TEST_F(NodeTest, MemberTimersAreKeyedByMethod) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    auto n = engine::makeRef<Ticker>();
    n->onEnter();
    n->schedule(&Ticker::tick);
    // Interval 0 with 0 repeats: fires once and is done, so tocks stays at 1 over several updates.
    n->schedule(&Ticker::tock, 0.f, 0);
    n->scheduleUpdate();
    EXPECT_TRUE(n->isScheduled(&Ticker::tick));
    for (int i = 0; i < 3; ++i) scheduler->update(0.1f);
    n->unschedule(&Ticker::tick);
    n->unscheduleUpdate();
    // A fourth update after unscheduling; ticks and updates must stay at 3.
    scheduler->update(0.1f);
    EXPECT_EQ(n->ticks, 3);
    EXPECT_EQ(n->tocks, 1);
    EXPECT_EQ(n->updates, 3);
    n->onExit();
}

TEST_F(NodeTest, DroppingANodeUnschedulesIt) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    int calls = 0;
    {
        auto n = Node::create();
        n->onEnter();
        n->schedule([&](float) { ++calls; }, "tick", 0.f);
        n->onExit();
        // Re-entering leaves the timer active when the block ends and the last reference goes,
        // with neither onExit nor cleanup called. The timer must not keep the node alive, or calls
        // would reach 1.
        n->onEnter();
    }
    scheduler->update(0.1f);  // would touch freed memory if the timer stayed
    EXPECT_EQ(calls, 0);
}
