// gtest fixture for tests that draw: makes the headless context current and
// starts every test from a known GL state and draw counter.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "support/HeadlessGL.h"

namespace testsupport {

class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HeadlessGL::ensure()) << HeadlessGL::error();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, HeadlessGL::kSurfaceWidth, HeadlessGL::kSurfaceHeight);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        engine::GLStateCache::invalidate();
        engine::GLStateCache::resetDrawCalls();
        engine::MatrixStack::reset();
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

}  // namespace testsupport
