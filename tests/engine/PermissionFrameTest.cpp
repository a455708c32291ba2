// Permission answers reach their askers inside the director's frame, and
// wait while the animation is stopped (the host paused the app).
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/TestPermissionBackend.h"
#include "support/GLTest.h"

namespace engine {
namespace {

// One storage request is driven through the permission service, a test backend set to refuse it,
// and the director's main loop. The delegate counts what comes back, so the test can tell a held
// answer from a delivered one and from one delivered twice.
class CountingDelegate : public PermissionDelegate {
public:
    void onRequestPermissionResult(const PermissionRequest&, bool granted, bool) override {
        ++answers;
        lastGranted = granted;
    }
    int answers = 0;
    bool lastGranted = false;
};

class PermissionFrameTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        PermissionService::getInstance()->resetForTesting();
        // The service is handed the address of a fixture member, so TearDown resets it while that
        // member still exists.
        PermissionService::getInstance()->setBackend(&backend);
        Director::getInstance()->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth,
                                              testsupport::HeadlessGL::kSurfaceHeight);
    }
    void TearDown() override {
        PermissionService::getInstance()->resetForTesting();
        Director::resetForTesting();
        GLTest::TearDown();
    }
    TestPermissionBackend backend;
    CountingDelegate delegate;
};

TEST_F(PermissionFrameTest, TheFrameDeliversAnswersButNotWhileStopped) {
    Director* d = Director::getInstance();
    backend.refuse(kPermissionStorage);
    PermissionRequest r;
    r.requestCode = 1;
    r.kind = kPermissionStorage;
    PermissionRequestHandle h = PermissionService::getInstance()->requestPermission(r, &delegate);

    // Stopping comes before the first frame, so the answer has had no running frame to arrive in.
    d->stopAnimation();
    d->mainLoop(1.f / 60);
    EXPECT_EQ(delegate.answers, 0);
    d->startAnimation();
    d->mainLoop(1.f / 60);
    EXPECT_EQ(delegate.answers, 1);
    EXPECT_FALSE(delegate.lastGranted);
    // A further frame must not deliver the same answer again.
    d->mainLoop(1.f / 60);
    EXPECT_EQ(delegate.answers, 1);
}

}  // namespace
}  // namespace engine
