// A LumoScene that records what reaches its hooks and its log, and a GL test
// fixture with a layout folder in a TempDir, a window of one point per pixel
// and the scene run on the director.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LumoScene.h"
#include "engine/director/Director.h"
#include "engine/platform/DeviceDisplay.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/StencilLevel.h"
#include "engine/render/TextureCache.h"
#include "support/GLTest.h"
#include "support/TouchDriver.h"
#include "unit/TempDir.h"

namespace lumotest {

class RecordingScene : public LumoScene {
public:
    static engine::RefPtr<RecordingScene> make(const std::string& file, int mode) {
        auto scene = engine::makeRef<RecordingScene>();
        return scene->initWithLayoutFile(file, mode) ? scene : nullptr;
    }
    void showLog(const std::string& text) override { log.push_back(text); }
    void onTouchEvent(engine::Node* node, engine::Touch*, int type) override {
        events.push_back(name(node) + " " + std::to_string(type));
    }
    void onTouchDownEvent(engine::Node* node, LumoCommand* command, engine::Touch*) override {
        events.push_back("down " + name(node) + params(command));
    }
    void onClickEvent(engine::Node* node, LumoCommand* command, engine::Touch*) override {
        events.push_back("click " + name(node) + params(command));
    }
    void onFlingEvent(engine::Node* node, LumoCommand* command, engine::Touch*) override {
        events.push_back("fling " + name(node) + params(command));
    }

    // A node's first string tag other than the scene's own marks, or "?".
    static std::string name(engine::Node* node) {
        if (!node) return "null";
        for (const std::string& tag : node->getStringTags())
            if (tag[0] != '#') return tag;
        return "?";
    }
    static std::string params(LumoCommand* command) {
        std::string out;
        for (const std::string& p : command->getParameters()) out += " " + p;
        return out;
    }

    std::vector<std::string> log;
    std::vector<std::string> events;
};

class LumoSceneTest : public testsupport::GLTest {
protected:
    static constexpr int kWidth = testsupport::HeadlessGL::kSurfaceWidth;
    static constexpr int kHeight = testsupport::HeadlessGL::kSurfaceHeight;

    void SetUp() override {
        GLTest::SetUp();
        engine::Director::resetForTesting();
        engine::Director::getInstance()->setFrameSize(kWidth, kHeight);
        engine::DeviceDisplay::reset();
        engine::StencilLevel::resetLayers();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    void TearDown() override {
        engine::Director::resetForTesting();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::DeviceDisplay::reset();
        GLTest::TearDown();
    }

    // A layout file around a root node object and its timelines.
    void writeLayout(const std::string& file, const std::string& root, const std::string& timelines = "[]") {
        dir.write(file, R"({"format": "layout", "version": 1, "root": )" + root + R"(, "timelines": )" + timelines +
                            "}");
    }

    // Runs the scene and steps the frames until its enter transition is over.
    void run(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        fingers.frames(2);
    }

    engine::testing::TempDir dir;
    testsupport::TouchDriver fingers;
};

}  // namespace lumotest
