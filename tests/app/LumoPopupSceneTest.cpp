// The popup scene: what it silences beneath it and gives back, stacking,
// the back key with and without the keypad block, closing twice.
#include <gtest/gtest.h>

#include "LumoPopupScene.h"
#include "LumoSceneFixture.h"
#include "engine/scene/LayerColor.h"

using engine::Layer;
using engine::RefPtr;
using lumotest::RecordingScene;

namespace {

using Events = std::vector<std::string>;

// Shows popups over a running scene and checks who still hears touches and the back key. The
// fixture builds a page with one button and two extra layers, one listening and one not; popup
// makes a popup that is ready but not yet shown. Showing it switches off the listeners beneath and
// remembers them, and closing it switches those back on. Tests look at both the enabled flags and
// the recorded clicks.
class RecordingPopup : public LumoPopupScene {
public:
    void onClickEvent(engine::Node* node, LumoCommand*, engine::Touch*) override {
        clicks.push_back(RecordingScene::name(node));
    }
    Events clicks;
};

class LumoPopupSceneTest : public lumotest::LumoSceneTest {
protected:
    void SetUp() override {
        LumoSceneTest::SetUp();
        // The page's button covers 0 to 400 and the popup's 500 to 700 on both axes, so a tap at
        // 100, 100 can only be meant for the page and one at 600, 600 only for a popup.
        writeLayout("page.ccbi", R"J({"class": "Layer", "children": [
            {"class": "LayerColor", "member": "@tag(btn) ; onClick()",
             "properties": {"position": [0, 0], "contentSize": [400, 400]}}]})J");
        writeLayout("popup.ccbi", R"J({"class": "Layer", "children": [
            {"class": "LayerColor", "member": "@tag(ok) ; onClick()",
             "properties": {"position": [500, 500], "contentSize": [200, 200]}}]})J");
        scene = RecordingScene::make("page.ccbi", 0);
        ASSERT_TRUE(scene);
        // Two layers with opposite states: on must be silenced and restored, while off must never
        // be switched on by a closing popup.
        on = Layer::create();
        on->setTouchEnabled(true);
        on->setKeypadEnabled(true);
        off = Layer::create();
        scene->getMainRootLayoutNode()->addChild(on.get());
        scene->getMainRootLayoutNode()->addChild(off.get());
        run(scene.get());
    }

    // The caller's reference keeps the popup alive after it has closed, so its clicks and parent
    // can still be read. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    RefPtr<RecordingPopup> popup(bool blockTouch = true, bool blockKeypad = true) {
        auto p = engine::makeRef<RecordingPopup>();
        EXPECT_TRUE(p->initWithConfig(blockTouch, blockKeypad));
        EXPECT_TRUE(p->setMainLayoutFile("popup.ccbi", 0));
        return p;
    }
    // Not the opposite of beneathOff: each asks for all four flags, so with only touch silenced
    // both are false.
    bool beneathOn() const { return scene->isTouchEnabled() && scene->isKeypadEnabled() && on->isTouchEnabled() && on->isKeypadEnabled(); }
    bool beneathOff() const { return !scene->isTouchEnabled() && !scene->isKeypadEnabled() && !on->isTouchEnabled() && !on->isKeypadEnabled(); }
    Events tapBeneath() {
        // Drops what earlier taps recorded, so the result holds this tap alone.
        scene->events.clear();
        fingers.tap(100, 100);
        return scene->events;
    }

    RefPtr<RecordingScene> scene;
    RefPtr<Layer> on, off;
};

TEST_F(LumoPopupSceneTest, SilencesWhatWasOnBeneathAndGivesBackExactlyThat) {
    RefPtr<RecordingPopup> p = popup();
    p->showPopup(nullptr, 10);
    EXPECT_EQ(p->getParent(), scene.get()) << "no parent: the running scene";
    EXPECT_TRUE(beneathOff());
    EXPECT_TRUE(tapBeneath().empty());
    // Its own content still answers.
    fingers.tap(600, 600);
    EXPECT_EQ(p->clicks, (Events{"ok"}));

    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_EQ(p->getParent(), nullptr) << "the back key closes it";
    EXPECT_TRUE(beneathOn());
    EXPECT_FALSE(off->isTouchEnabled()) << "what was off stays off";
    EXPECT_FALSE(off->isKeypadEnabled());
    // Closing also empties the remembered lists, which is why the second close further down has
    // nothing left to switch.
    EXPECT_EQ(p->suspendedTouchCount() + p->suspendedKeypadCount(), 0u);
    EXPECT_EQ(tapBeneath(), (Events{"btn 0", "btn 2", "click btn"}));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene.get()) << "only the popup heard the back key";

    // Closing again, by hand and by the back key, changes nothing.
    p->closePopup();
    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_TRUE(beneathOn());
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(LumoPopupSceneTest, StackedPopupsGiveEverythingBackInOrder) {
    RefPtr<RecordingPopup> first = popup();
    first->showPopup(scene.get(), 10);
    RefPtr<RecordingPopup> second = popup();
    second->showPopup(scene.get(), 20);
    EXPECT_FALSE(first->isTouchEnabled()) << "the first popup is beneath the second";
    EXPECT_FALSE(first->isKeypadEnabled());
    // Both popups have their button at this same spot, so the tap shows which of the two is
    // listening.
    fingers.tap(600, 600);
    EXPECT_TRUE(first->clicks.empty());
    EXPECT_EQ(second->clicks, (Events{"ok"}));

    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), scene.get()) << "one back key closes one popup";
    EXPECT_TRUE(first->isTouchEnabled());
    // The scene was already off when the second popup opened, so that one remembered only the
    // first popup and gives back no more than that.
    EXPECT_TRUE(beneathOff()) << "the first popup still holds the scene";
    fingers.tap(600, 600);
    EXPECT_EQ(first->clicks, (Events{"ok"}));

    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(beneathOn());
    EXPECT_EQ(tapBeneath(), (Events{"btn 0", "btn 2", "click btn"}));
}

TEST_F(LumoPopupSceneTest, WithoutTheKeypadBlockTheBackKeyBeneathKeepsWorking) {
    // The test pops a scene, so another has to lie under it. The scene started by the fixture is
    // replaced by base and then pushed on top of it; the fixture's reference keeps it alive in
    // between.
    RefPtr<engine::Scene> base = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(base.get());
    fingers.frames(2);
    director->pushScene(scene.get());
    fingers.frames(2);
    // Touch is blocked but the keypad is not, so the back key still reaches the scene under the
    // popup, which answers by leaving.
    RefPtr<RecordingPopup> p = popup(true, false);
    p->showPopup(nullptr, 10);
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_TRUE(scene->isKeypadEnabled());
    EXPECT_TRUE(tapBeneath().empty());
    engine::hostBackKey();
    fingers.frames(2);
    EXPECT_EQ(director->getRunningScene(), base.get()) << "the scene beneath was popped";
}

TEST_F(LumoPopupSceneTest, ALayerInsideThePopupKeepsItsTouch) {
    RefPtr<RecordingPopup> p = popup();
    RefPtr<Layer> inner = Layer::create();
    inner->setTouchEnabled(true);
    // Added before the popup is shown, so the layer is already in the tree when listeners are
    // looked for; those inside the popup itself must be passed over.
    p->addChild(inner.get());
    p->showPopup(scene.get(), 10);
    EXPECT_TRUE(inner->isTouchEnabled());
    EXPECT_TRUE(p->isTouchEnabled());
    // The layer off is not counted, because it was not listening to begin with.
    EXPECT_EQ(p->suspendedTouchCount(), 2u) << "the scene and the layer beneath";
    p->closePopup();
    EXPECT_TRUE(inner->isTouchEnabled());
}

TEST_F(LumoPopupSceneTest, APopupDroppedWhileShownSwitchesNothingOn) {
    RefPtr<RecordingPopup> p = popup();
    p->showPopup(scene.get(), 10);
    // Forgets the remembered nodes without switching them on, so the close that follows removes
    // the popup but restores nothing.
    p->releaseBackupTouchableAndKeypadable();
    p->closePopup();
    EXPECT_TRUE(beneathOff()) << "released lists are not restored";
}

}  // namespace
