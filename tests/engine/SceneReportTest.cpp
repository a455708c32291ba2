// The scene report: one line per scene and state shown, once it has
// settled, naming the layer a plain scene holds; transitions never report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/SceneReport.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/GLTest.h"

using namespace engine;

namespace {

// Steps a director on a headless surface and checks which lines the scene report writes to the
// log. Each frame runs the main loop first and the report second, with the same time step, so the
// report sees the scene as that frame left it. Lines are read back from a log capture and filtered
// by tag. A layer with a settable state string lets a test change the state without touching the
// scene.
class ModeLayer : public Layer {
public:
    std::string reportState() const override { return mode; }
    std::string mode = "menu";
};

class SceneReportTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        d = Director::getInstance();
        d->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth, testsupport::HeadlessGL::kSurfaceHeight);
        report = SceneReport();
    }
    void TearDown() override {
        Director::resetForTesting();
        GLTest::TearDown();
    }
    // Frames of `dt` for `seconds`, each followed by the report's step.
    void run(float seconds, float dt = 0.1f) {
        // The counter is a running float sum, so the number of frames can differ by one from
        // seconds / dt.
        for (float t = 0; t < seconds; t += dt) {
            d->mainLoop(dt);
            report.afterFrame(dt);
        }
    }
    std::vector<std::string> reports() {
        std::vector<std::string> out;
        for (const LogLine& l : capture.sink().lines())
            if (l.tag == "SceneReport") out.push_back(l.message);
        return out;
    }
    ScopedLogCapture capture;
    Director* d = nullptr;
    SceneReport report;
};

TEST_F(SceneReportTest, OneLinePerSettledSceneAndStateNamingTheLayerAPlainSceneHolds) {
    auto scene = Scene::create();
    auto layer = makeRef<ModeLayer>();
    layer->init();
    scene->addChild(layer.get());
    d->runWithScene(scene.get());

    run(1.0f);
    EXPECT_TRUE(reports().empty()) << "reported before it settled";
    run(2.0f);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_NE(reports()[0].find("ModeLayer [menu] textures "), std::string::npos) << reports()[0];
    // The two nodes are the scene and its one layer.
    EXPECT_NE(reports()[0].find(", nodes 2, rss "), std::string::npos) << reports()[0];

    layer->mode = "list 3";
    run(3.0f);
    layer->mode = "menu";
    run(3.0f);
    // Going back to "menu" gives a third line although "menu" was reported before.
    ASSERT_EQ(reports().size(), 3u);
    EXPECT_NE(reports()[1].find("[list 3]"), std::string::npos);
    EXPECT_NE(reports()[2].find("[menu]"), std::string::npos);
}

TEST_F(SceneReportTest, ATransitionIsNotReportedAndTheSceneAfterItIs) {
    auto first = Scene::create();
    d->runWithScene(first.get());
    run(2.0f);
    auto second = Scene::create();
    d->replaceScene(TransitionCrossFade::create(1.0f, second.get()).get());
    // Outlasts the 1 s cross-fade but leaves the second scene only about 0.2 s on its own.
    run(1.2f);
    for (const std::string& r : reports()) EXPECT_EQ(r.find("Transition"), std::string::npos) << r;
    run(2.0f);
    ASSERT_EQ(reports().size(), 2u);
    // This scene holds no layer, so the line names the scene and the state is empty.
    EXPECT_NE(reports()[1].find("scene engine::Scene []"), std::string::npos) << reports()[1];
}

}  // namespace
