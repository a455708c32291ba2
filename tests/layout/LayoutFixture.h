// Shared set-up of the layout tests: a headless GL context (sprites load
// textures), a fresh director, the fixture folder as the only search path,
// and a way to step a loaded tree's timelines with a fixed dt.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "support/GLTest.h"

namespace layouttest {

class LayoutFixture : public testsupport::GLTest {
protected:
    void SetUp() override {
        testsupport::GLTest::SetUp();
        engine::Director::resetForTesting();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({COLORING_TEST_DATA});
        engine::TimelineManager::setSoundHook({});
    }
    void TearDown() override {
        engine::TimelineManager::setSoundHook({});
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->reset();
        engine::Director::resetForTesting();
        testsupport::GLTest::TearDown();
    }

    engine::RefPtr<engine::Node> read(const std::string& file, engine::Ref* owner = nullptr,
                                      engine::Size parent = engine::Size(400, 300)) {
        return reader_.readFile(file, owner, parent);
    }

    // Puts the tree on the stage (timelines only move there).
    static void enterStage(engine::Node* root) {
        root->onEnter();
        root->onEnterTransitionDidFinish();
    }

    static void step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->getScheduler()->update(dt);
    }

    engine::LayoutReader reader_;
};

}  // namespace layouttest
