// The engine's permission requests through the Java host: JNI_OnLoad makes
// the host their back end, a request reaches "requestPermission" with its
// id, kind and texts, and the host's answer through its native method
// reaches the asker in the next delivery. A host that cannot be asked
// refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/HostClientProxy.h"
#include "engine/platform/PermissionService.h"
#include "engine/platform/TestPermissionBackend.h"
#include "support/JvmFixture.h"

namespace {

const std::string kProxy = "org/coloringapp/host/appkit/HostClientProxy";

engine::PermissionRequest storage() {
    engine::PermissionRequest r;
    r.requestCode = 5;
    r.kind = engine::kPermissionStorage;
    r.permission = "android.permission.WRITE_EXTERNAL_STORAGE";
    r.title = "Photos";
    r.message = "To keep your picture";
    return r;
}

class PermissionBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        hosttest::vmEnv();
        hosttest::resetRecorder();
        service->deliverAnswers();  // nothing left from an earlier test
    }
    engine::PermissionService* service = engine::PermissionService::getInstance();
    engine::RecordingPermissionDelegate delegate;
};

TEST_F(PermissionBridgeTest, TheHostAsksAndItsAnswerArrivesInTheNextDelivery) {
    EXPECT_EQ(service->backend(), HostClientProxy::permissionBackend());
    hosttest::answer("HostClientProxy.requestPermission", "true");
    engine::PermissionRequestHandle h = service->requestPermission(storage(), &delegate);
    EXPECT_EQ(hosttest::recordedCalls(),
              std::vector<std::string>{"HostClientProxy.requestPermission(" + std::to_string(h.id()) +
                                       ", 3, android.permission.WRITE_EXTERNAL_STORAGE, Photos, To keep your picture)"});
    service->deliverAnswers();
    EXPECT_TRUE(delegate.answers.empty());  // the host has not answered

    hosttest::callStatic(kProxy, "nativeOnRequestPermissionResult", "(IZZ)V", h.id(), JNI_FALSE, JNI_TRUE);
    EXPECT_TRUE(delegate.answers.empty());  // waits for the frame
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, std::vector<std::string>{"5 refused permanently"});
}

TEST_F(PermissionBridgeTest, AHostThatCannotBeAskedRefuses) {
    // It declines, it throws, it lacks the method, it lacks the class.
    hosttest::answer("HostClientProxy.requestPermission", "false");
    engine::PermissionRequestHandle declined = service->requestPermission(storage(), &delegate);
    hosttest::failOn("HostClientProxy.requestPermission");
    engine::PermissionRequestHandle threw = service->requestPermission(storage(), &delegate);
    engine::PermissionRequestHandle noMethod, noClass;
    hosttest::runAgainst(hosttest::HostClasses::WithoutMethods,
                         [&] { noMethod = service->requestPermission(storage(), &delegate); });
    hosttest::runAgainst(hosttest::HostClasses::None,
                         [&] { noClass = service->requestPermission(storage(), &delegate); });
    EXPECT_FALSE(hosttest::takePendingException());
    EXPECT_TRUE(delegate.answers.empty());
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, std::vector<std::string>(4, "5 refused"));
}

}  // namespace
