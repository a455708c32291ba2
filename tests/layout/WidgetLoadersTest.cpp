// Menus, picture buttons, labels and particle systems from a layout file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "layout/LayoutFixture.h"

using namespace engine;
using layouttest::LayoutFixture;

namespace {

// Adds nothing to the base; TEST_F takes the suite's name from the class, so these tests need one
// of their own.
class WidgetLoadersTest : public LayoutFixture {};

// Answers "onHome" with a call-back that counts, "onPress" as a control.
class SelectorOwner : public Ref, public LayoutSelectorResolver {
public:
    // Notes every request before deciding, so unanswered names are seen as well. The empty
    // callback returned for other names is how the owner says it has no answer.
    SelectorCallback resolveMenuItemSelector(Ref* target, Node*, const std::string& name) override {
        asked.push_back("menu:" + name);
        targets.push_back(target);
        if (name == "onHome") return [this](Ref*) { ++homes; };
        return {};
    }
    // Answers every name, unlike the menu version, and does not store the target.
    SelectorCallback resolveControlSelector(Ref*, Node*, const std::string& name) override {
        asked.push_back("control:" + name);
        return [this](Ref*) { ++presses; };
    }
    std::vector<std::string> asked;
    // Filled by menu requests only, so its indexes do not run parallel to those of asked.
    std::vector<Ref*> targets;
    int homes = 0;
    int presses = 0;
};

}  // namespace

TEST_F(WidgetLoadersTest, MenuButtonsGetTheirPicturesAndTheOwnersCallbacks) {
    auto owner = makeRef<SelectorOwner>();
    RefPtr<Node> root = read("widgets.ccbi", owner.get());
    ASSERT_TRUE(root);
    auto* menu = dynamic_cast<Menu*>(root->getChildByTag(1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    // Has the same size in the file's terms as the area it covers, so buttons are placed from the
    // corner at (0, 0).
    EXPECT_EQ(menu->getContentSize(), Size(300, 200));

    auto* home = dynamic_cast<MenuItemImage*>(menu->getChildByTag(11));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), Vec2(40, 50));
    ASSERT_NE(home->getNormalImage(), nullptr);
    ASSERT_NE(home->getSelectedImage(), nullptr);
    // The two pictures have different sizes, 4 by 2 and 2 by 6, so mixing up normal and selected
    // would fail here.
    EXPECT_EQ(home->getContentSize(), Size(4, 2));  // the normal picture's
    EXPECT_EQ(home->getSelectedImage()->getContentSize(), Size(2, 6));
    home->activate();
    // Activating the item goes through the callback the owner handed out at load, which raises the
    // count from 0 to 1.
    EXPECT_EQ(owner->homes, 1);

    auto* disabled = dynamic_cast<MenuItemImage*>(menu->getChildByTag(12));
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->isEnabled());
    // Being disabled and having a callback are separate: the loader still connects the button, so
    // enabling it later needs no new lookup.
    EXPECT_TRUE(disabled->hasCallback());

    // Asked even when nobody answers: the button then has no call-back.
    auto* unknown = dynamic_cast<MenuItemImage*>(menu->getChildByTag(13));
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->hasCallback());
    // One request per button, in this order. The middle one went to the control resolver instead
    // of the menu resolver.
    EXPECT_EQ(owner->asked, (std::vector<std::string>{"menu:onHome", "control:onPress", "menu:unknown"}));
    EXPECT_EQ(owner->targets[0], root.get());   // "selectorTarget": "root"
    // This is the target of "unknown", the third request but the second one for a menu item;
    // "onPress" left no entry in targets.
    EXPECT_EQ(owner->targets[1], owner.get());  // the default target
}

TEST_F(WidgetLoadersTest, LabelTakesItsTextAndStyle) {
    // Read without an owner: the label needs no selectors, and the buttons in the same file must
    // load without a resolver too.
    RefPtr<Node> root = read("widgets.ccbi");
    ASSERT_TRUE(root);
    auto* label = dynamic_cast<Label*>(root->getChildByTag(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30.f);
    EXPECT_EQ(label->getDimensions(), Size(200, 50));
    // Right and Bottom are checked as a pair, since the two alignments are separate settings and
    // one may be read correctly while the other is not.
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(label->getColor(), Color3B(40, 40, 120));
}

TEST_F(WidgetLoadersTest, ParticleSystemTakesEveryParameter) {
    RefPtr<Node> root = read("widgets.ccbi");
    ASSERT_TRUE(root);
    auto* ps = dynamic_cast<ParticleSystem*>(root->getChildByTag(3));
    ASSERT_NE(ps, nullptr);
    // The u suffix keeps both sides unsigned and avoids a signed/unsigned comparison warning.
    EXPECT_EQ(ps->getTotalParticles(), 60u);
    ASSERT_NE(ps->getTexture(), nullptr);
    // Each parameter has its own value in the file, so a crossed wire shows.
    const std::vector<std::pair<const char*, float>> floats = {
        {"emissionRate", ps->getEmissionRate()},
        {"duration", ps->getDuration()},
        {"life", ps->getLife()},
        {"lifeVariance", ps->getLifeVar()},
        {"angle", ps->getAngle()},
        {"angleVariance", ps->getAngleVar()},
        {"speed", ps->getSpeed()},
        {"speedVariance", ps->getSpeedVar()},
        {"radialAccel", ps->getRadialAccel()},
        {"radialAccelVariance", ps->getRadialAccelVar()},
        {"tangentialAccel", ps->getTangentialAccel()},
        {"tangentialAccelVariance", ps->getTangentialAccelVar()},
        {"startRadius", ps->getStartRadius()},
        {"startRadiusVariance", ps->getStartRadiusVar()},
        {"endRadius", ps->getEndRadius()},
        {"endRadiusVariance", ps->getEndRadiusVar()},
        {"rotatePerSecond", ps->getRotatePerSecond()},
        {"rotatePerSecondVariance", ps->getRotatePerSecondVar()},
        {"startSize", ps->getStartSize()},
        {"startSizeVariance", ps->getStartSizeVar()},
        {"endSize", ps->getEndSize()},
        {"endSizeVariance", ps->getEndSizeVar()},
        {"startSpin", ps->getStartSpin()},
        {"startSpinVariance", ps->getStartSpinVar()},
        {"endSpin", ps->getEndSpin()},
        {"endSpinVariance", ps->getEndSpinVar()},
    };
    // The expected value is the row's index plus one: "emissionRate" at index 0 must be 1,
    // "startRadius" at index 12 must be 13, "endSpinVariance" at index 25 must be 26. The order of
    // the rows therefore has to match the numbers in the file. The name is printed on failure, as
    // the index alone would say little.
    for (size_t i = 0; i < floats.size(); ++i) EXPECT_FLOAT_EQ(floats[i].second, i + 1.f) << floats[i].first;
    // Checked although the mode below is Radius: the loader fills in gravity whichever mode is
    // chosen.
    EXPECT_EQ(ps->getGravity(), Vec2(0, -100));
    EXPECT_EQ(ps->getPosVar(), Vec2(500, 10));
    EXPECT_EQ(ps->getStartColor(), Color4F(1, 0.5f, 0, 1));
    // The parts of these colours are 0, 1 or binary fractions such as 0.25 and 0.125, which a
    // float holds exactly, so plain equality is enough.
    EXPECT_EQ(ps->getStartColorVar(), Color4F(0, 0, 0.25f, 0));
    EXPECT_EQ(ps->getEndColor(), Color4F(0, 0, 1, 0));
    EXPECT_EQ(ps->getEndColorVar(), Color4F(0.125f, 0, 0, 0));
    // The outer parentheses are needed: the preprocessor would otherwise split the braced list at
    // its comma and pass the macro too many arguments.
    EXPECT_EQ(ps->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(ps->getMode(), ParticleSystem::Mode::Radius);
    EXPECT_TRUE(ps->isAutoRemoveOnFinish());
}
