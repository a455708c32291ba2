// Fixture for action tests: a fresh director, a root node on the stage with
// one child, and frames stepped through the director's scheduler.
#pragma once

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"

class ActionStage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTesting();
        root_ = engine::Node::create();
        root_->onEnter();
        node_ = engine::Node::create();
        root_->addChild(node_);
    }
    void TearDown() override {
        root_->onExit();
        root_->cleanup();
        node_.reset();
        root_.reset();
        engine::Director::resetForTesting();
    }
    static void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->getScheduler()->update(dt);
    }

    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<engine::Node> node_;
};
