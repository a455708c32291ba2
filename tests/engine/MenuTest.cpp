// Menus driven through the host's touch entries: which item a finger
// presses, when it counts as a tap, and the pictures and toggles of buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "support/GLTest.h"
#include "support/TouchDriver.h"

using namespace engine;

namespace {

// Presses buttons with a simulated finger on a 100x100 window and checks which callbacks ran. The
// fixture puts a touch-taking layer at z 0 and a menu above it at z 1, so a touch the menu refuses
// raises the layer's count. Items made by addItem write their tag and address into two vectors
// that the tests read after the gesture. SetUp runs one host frame after handing over the scene,
// so that it is on the stage before a finger goes down.
constexpr int kWin = 100;

// Sees whatever touch the menu lets through.
class BelowLayer : public Layer {
public:
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Opaque white picture: w * h pixels of four bytes, each 255.
RefPtr<Sprite> solidSprite(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h) * 4, 255);
    Image img;
    EXPECT_TRUE(img.initWithRawData(w, h, rgba.data(), false));
    return Sprite::createWithTexture(Texture2D::createWithImage(img).get());
}

// The finger and its helpers sit at namespace scope because the gestures in the NoActivation table
// are captureless lambdas stored as plain function pointers, which cannot reach a fixture member.
const testsupport::TouchDriver finger(kWin);
void down(float x, float y) { finger.down(x, y); }
void move(float x, float y) { finger.move(x, y); }
void up(float x, float y) { finger.up(x, y); }
void cancel(float x, float y) { finger.cancel(x, y); }

class MenuTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        hostSetFrameSize(kWin, kWin);
        below = makeRef<BelowLayer>();
        below->init();
        below->setTouchEnabled(true);
        menu = Menu::create();
        // With the menu at the origin, item positions can be read directly as window coordinates.
        menu->setPosition(0, 0);
        scene = Scene::create();
        scene->addChild(below);
        scene->addChild(menu, 1);
        Director::getInstance()->runWithScene(scene.get());
        hostFrame(1.f / 60);
    }
    // The fixture object outlives TearDown, so its references are dropped here by hand; otherwise
    // the nodes would be destroyed after the director was reset and GL torn down.
    void TearDown() override {
        menu.reset();
        below.reset();
        scene.reset();
        Director::resetForTesting();
        GLTest::TearDown();
    }

    // A 20x20 item with its bottom-left corner at (x, y) that records its
    // activations by sender tag.
    RefPtr<MenuItem> addItem(int tag, float x, float y) {
        // The cast to Node is valid because the sender is the item itself.
        auto item = MenuItem::create([this](Ref* sender) {
            senders.push_back(sender);
            activations.push_back(static_cast<Node*>(sender)->getTag());
        });
        item->setContentSize(Size(20, 20));
        item->setAnchorPoint(Vec2(0, 0));
        item->setPosition(x, y);
        item->setTag(tag);
        menu->addChild(item.get());
        return item;
    }

    void tap(float x, float y) { finger.tap(x, y); }

    RefPtr<Scene> scene;
    RefPtr<BelowLayer> below;
    RefPtr<Menu> menu;
    std::vector<int> activations;
    // Raw addresses for identity checks; they keep no item alive.
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, TapActivatesTheItemOnceWithItselfAsSender) {
    auto a = addItem(7, 10, 10);
    addItem(8, 50, 10);
    tap(15, 15);
    // Must be fatal: with no activation, senders[0] below would read past the end of an empty
    // vector.
    ASSERT_EQ(activations, std::vector<int>{7});
    EXPECT_EQ(senders[0], a.get());
    EXPECT_EQ(below->began, 0) << "the menu swallows the touch it claims";
    EXPECT_FALSE(a->isSelected());
}

TEST_F(MenuTest, ItemFollowsTheFingerWhileItIsDown) {
    auto a = addItem(1, 10, 10);
    auto b = addItem(2, 50, 10);
    down(15, 15);
    EXPECT_TRUE(a->isSelected());
    // The items span x 10 to 30 and 50 to 70, so x = 40 lies on neither. The menu keeps the touch
    // it claimed and picks the item anew on a move.
    move(40, 15);  // between the two
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    move(55, 15);  // onto the second
    EXPECT_TRUE(b->isSelected());
    up(55, 15);
    EXPECT_EQ(activations, std::vector<int>{2});
    EXPECT_FALSE(b->isSelected());
}

// Each case sets something up, then a finger goes down on the item and,
// unless it says otherwise, lifts in the same place. Nothing may activate.
struct NoActivation {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Runs after the item is added at (10, 10)-(30, 30); null leaves it that way.
    void (*arrange)(Menu*, MenuItem*);
    // The finger's path after going down at (15, 15); null: lift there.
    void (*gesture)();
    bool reachesBelow;  // the menu does not claim the touch at all
};

class MenuNoActivationTest : public MenuTest, public ::testing::WithParamInterface<NoActivation> {};

TEST_P(MenuNoActivationTest, NothingIsActivated) {
    const NoActivation& c = GetParam();
    auto item = addItem(1, 10, 10);
    if (c.arrange) c.arrange(menu.get(), item.get());
    down(15, 15);
    if (c.gesture) c.gesture();
    else up(15, 15);
    EXPECT_TRUE(activations.empty());
    // One finger goes down per case, so the layer counts exactly one touch or none.
    EXPECT_EQ(below->began, c.reachesBelow ? 1 : 0);
    EXPECT_FALSE(item->isSelected());
}

// Sliding or cancelling happens after the menu has claimed the touch, hence false in those rows.
// In SlidOffAndBackOutside, (15, 60) is back within the item's x range but above its top at 30. In
// HiddenParentOfMenu the hidden node is the scene, which also holds the layer, and the layer is
// still expected to get the touch.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuNoActivationTest,
    ::testing::Values(
        NoActivation{"DisabledItem", [](Menu*, MenuItem* i) { i->setEnabled(false); }, nullptr, true},
        NoActivation{"DisabledMenu", [](Menu* m, MenuItem*) { m->setEnabled(false); }, nullptr, true},
        NoActivation{"HiddenItem", [](Menu*, MenuItem* i) { i->setVisible(false); }, nullptr, true},
        NoActivation{"HiddenMenu", [](Menu* m, MenuItem*) { m->setVisible(false); }, nullptr, true},
        NoActivation{"HiddenParentOfMenu", [](Menu* m, MenuItem*) { m->getParent()->setVisible(false); }, nullptr,
                     true},
        NoActivation{"SlidOffBeforeRelease", nullptr, [] { move(60, 60); up(60, 60); }, false},
        NoActivation{"SlidOffAndBackOutside", nullptr, [] { move(60, 60); move(15, 60); up(15, 60); }, false},
        NoActivation{"Cancelled", nullptr, [] { cancel(15, 15); }, false},
        NoActivation{"TouchMissesEveryItem", [](Menu*, MenuItem* i) { i->setPosition(40, 40); }, nullptr, true}),
    [](const ::testing::TestParamInfo<NoActivation>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, ItemDisabledWhileTheFingerIsDownIsNotActivated) {
    auto item = addItem(1, 10, 10);
    down(15, 15);
    // The press was valid when it began, so the enabled state has to be looked at again on
    // release.
    item->setEnabled(false);
    up(15, 15);
    EXPECT_TRUE(activations.empty());
}

TEST_F(MenuTest, TopmostOfOverlappingItemsWins) {
    // The squares are (10, 10)-(30, 30) and (20, 20)-(40, 40), so (25, 25) is in both. At equal z
    // the later child wins; at z -1 it falls behind the first.
    addItem(1, 10, 10);
    auto top = addItem(2, 20, 20);
    tap(25, 25);
    EXPECT_EQ(activations, std::vector<int>{2});
    top->setZOrder(-1);
    tap(25, 25);
    EXPECT_EQ(activations, (std::vector<int>{2, 1}));
}

TEST_F(MenuTest, MovedMenuAndScaledItemAreHitWhereTheyAreDrawn) {
    menu->setPosition(30, 30);
    auto item = addItem(1, 0, 0);
    item->setScale(2.f);  // covers (30, 30)-(70, 70) on screen
    // (65, 65) is hit only if the scale counts, since the unscaled item would end at 50. (25, 25)
    // would be hit if the menu's offset were ignored.
    tap(65, 65);
    tap(25, 25);
    EXPECT_EQ(activations, std::vector<int>{1});
}

TEST_F(MenuTest, ButtonOutsideAClippingViewCannotBePressed) {
    // A 40x40 view at (10, 10) holding a menu whose item pokes out of it.
    auto view = ScrollView::create(Size(40, 40));
    view->setPosition(10, 10);
    auto inner = Menu::create();
    inner->setPosition(0, 0);
    // The callback holds a reference to this local while the scene keeps the item until TearDown,
    // so no touch may be sent after the test body ends.
    int pressed = 0;
    auto item = MenuItem::create([&pressed](Ref*) { ++pressed; });
    item->setContentSize(Size(20, 60));
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(10, 10);  // world (20, 20)-(40, 80)
    inner->addChild(item.get());
    view->addChild(inner);
    scene->addChild(view, 2);
    // The item reaches up to y = 80 but the view ends at y = 50.
    tap(30, 70);  // on the item, outside the view
    EXPECT_EQ(pressed, 0);
    tap(30, 30);
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    auto item = MenuItem::create([this](Ref*) {
        activations.push_back(1);
        // The menu leaves the scene and loses the fixture's reference while its own touch is still
        // being handled, and the callback still uses its captured pointer afterwards.
        menu->removeFromParent();
        menu.reset();
    });
    item->setContentSize(Size(20, 20));
    item->setPosition(15, 15);
    menu->addChild(item.get());
    // From here the test holds the item through the menu alone.
    item.reset();
    tap(15, 15);
    EXPECT_EQ(activations, std::vector<int>{1});
    tap(15, 15);
    EXPECT_EQ(activations, std::vector<int>{1});
    EXPECT_EQ(below->began, 1) << "a removed menu no longer takes touches";
}

TEST_F(MenuTest, MenuLeavingTheStageLetsGoOfItsPressedItem) {
    auto item = addItem(1, 10, 10);
    down(15, 15);
    // The fixture's reference keeps the menu alive, so this is about leaving the stage, not about
    // destruction.
    menu->removeFromParent();
    EXPECT_FALSE(item->isSelected());
    up(15, 15);
    EXPECT_TRUE(activations.empty());
}

TEST_F(MenuTest, ImageButtonShowsOnePictureForEachState) {
    auto normal = solidSprite(30, 20), pressed = solidSprite(30, 20), disabled = solidSprite(30, 20);
    // With the button's corner at (50, 50), this offset puts the picture's corner at (50 - 34, 50
    // - 10) = (16, 40).
    pressed->setPosition(-34, -10);
    auto button = MenuItemSprite::create(normal.get(), pressed.get(), disabled.get(), [this](Ref* s) {
        activations.push_back(static_cast<Node*>(s)->getTag());
    });
    ASSERT_TRUE(button);
    button->setTag(3);
    button->setAnchorPoint(Vec2(0, 0));
    button->setPosition(50, 50);
    menu->addChild(button.get());
    EXPECT_EQ(button->getContentSize(), Size(30, 20));

    // One letter for each visible picture, so a state that left two showing would read "np" rather
    // than pass.
    auto shown = [&] {
        return std::string(normal->isVisible() ? "n" : "") + (pressed->isVisible() ? "p" : "") +
               (disabled->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    down(55, 55);
    EXPECT_EQ(shown(), "p");
    // The pressed picture sits at its own offset inside the button.
    EXPECT_EQ(pressed->convertToWorldSpace(Vec2(0, 0)), Vec2(16, 40));
    up(55, 55);
    EXPECT_EQ(shown(), "n");
    EXPECT_EQ(activations, std::vector<int>{3});
    button->setEnabled(false);
    EXPECT_EQ(shown(), "d");
    button->setEnabled(true);
    EXPECT_EQ(shown(), "n");
}

TEST_F(MenuTest, ImageButtonWithoutPressedOrDisabledPictureKeepsTheNormalOne) {
    auto normal = solidSprite(10, 10);
    auto button = MenuItemSprite::create(normal.get(), nullptr);
    ASSERT_TRUE(button);
    // Called directly, without a menu or a touch. The item is still selected when it is disabled
    // below, so both fallbacks are exercised in turn.
    button->selected();
    EXPECT_TRUE(normal->isVisible());
    button->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(MenuItemSprite::create(nullptr, normal.get())) << "a button needs a normal picture";
    EXPECT_FALSE(MenuItemImage::create("no/such/picture.png", "")) << "a missing file gives no button";
}

TEST_F(MenuTest, MenuOpacityReachesTheButtonsPictures) {
    auto normal = solidSprite(10, 10);
    auto button = MenuItemSprite::create(normal.get(), nullptr);
    menu->addChild(button.get());
    // The value passes through two levels, menu to button to picture. The picture's own opacity is
    // full, so it displays exactly the menu's value.
    menu->setOpacity(0);
    EXPECT_EQ(normal->getDisplayedOpacity(), 0);
    menu->setOpacity(128);
    EXPECT_EQ(normal->getDisplayedOpacity(), 128);
}

TEST_F(MenuTest, ToggleFlipsItsSelectedEntryBeforeTheCallback) {
    auto off = MenuItem::create(), on = MenuItem::create();
    off->setContentSize(Size(20, 20));
    on->setContentSize(Size(20, 20));
    std::vector<unsigned> seen;
    auto toggle = MenuItemToggle::create({off.get(), on.get()}, [&seen](Ref* sender) {
        // Read inside the callback: the first tap must already see 1 and the second 0.
        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
    });
    toggle->setAnchorPoint(Vec2(0, 0));
    toggle->setPosition(10, 10);
    menu->addChild(toggle.get());
    EXPECT_EQ(toggle->getSelectedItem(), off.get());
    EXPECT_EQ(off->getParent(), toggle.get());

    tap(15, 15);
    EXPECT_EQ(toggle->getSelectedItem(), on.get());
    EXPECT_EQ(on->getParent(), toggle.get());
    EXPECT_EQ(off->getParent(), nullptr) << "only the selected entry is shown";
    tap(15, 15);
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));

    toggle->setSelectedIndex(1);
    toggle->setSelectedIndex(5);  // refused
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    // Pressing and disabling reach the shown entry.
    down(15, 15);
    EXPECT_TRUE(on->isSelected());
    // This release flips the toggle from 1 back to 0, so the entry that was pressed must be
    // deselected although it is no longer the shown one, and disabling then reaches the other
    // entry.
    up(15, 15);
    EXPECT_FALSE(on->isSelected());
    toggle->setEnabled(false);
    EXPECT_FALSE(off->isEnabled());
    tap(15, 15);
    // Three taps flipped it; setSelectedIndex added nothing, so changing the index from code does
    // not run the callback.
    EXPECT_EQ(seen.size(), 3u) << "a disabled toggle does not flip";
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
}

}  // namespace
