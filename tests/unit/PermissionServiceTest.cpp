// Permission requests: answers come in a later delivery, once per request,
// to the asker that made them; a request dropped by its asker is never
// answered; refusals reach the asker.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PermissionService.h"
#include "engine/platform/TestPermissionBackend.h"

namespace engine {
namespace {

PermissionRequest request(int code, int kind) {
    PermissionRequest r;
    r.requestCode = code;
    r.kind = kind;
    return r;
}

// Runs a call-back once, at its next answer: it may ask again.
class RecordingDelegate : public RecordingPermissionDelegate {
public:
    void onRequestPermissionResult(const PermissionRequest& r, bool granted, bool permanently) override {
        RecordingPermissionDelegate::onRequestPermissionResult(r, granted, permanently);
        if (std::function<void()> once = std::move(onAnswer)) {
            onAnswer = nullptr;
            once();
        }
    }
    std::function<void()> onAnswer;
};

class PermissionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        service->resetForTesting();
        service->setBackend(&backend);
    }
    void TearDown() override { service->resetForTesting(); }

    PermissionService* service = PermissionService::getInstance();
    TestPermissionBackend backend;
    RecordingDelegate delegate;
};

TEST_F(PermissionServiceTest, AnAnswerGivenAtOnceWaitsForTheNextDeliveryAndComesOnce) {
    PermissionRequest asked = request(4660, kPermissionCamera);
    asked.permission = "android.permission.CAMERA";
    PermissionRequestHandle handle = service->requestPermission(asked, &delegate);
    // The back end answered inside the call; the asker has not heard it.
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(backend.requests()[0].id, handle.id());
    EXPECT_EQ(backend.requests()[0].request.permission, "android.permission.CAMERA");
    EXPECT_TRUE(delegate.answers.empty());
    EXPECT_TRUE(handle.isPending());

    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"4660 granted"}));
    EXPECT_FALSE(handle.isPending());
    // A second answer from the host to the same request finds nothing.
    service->answer(handle.id(), false, false);
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers.size(), 1u);
}

TEST_F(PermissionServiceTest, RequestCodesAndAskersAreKeptApart) {
    backend.setHolding(true);
    RecordingDelegate other;
    PermissionRequestHandle camera = service->requestPermission(request(4660, kPermissionCamera), &delegate);
    PermissionRequestHandle storage = service->requestPermission(request(7, kPermissionStorage), &delegate);
    // Another asker with the same code as the first.
    PermissionRequestHandle same = service->requestPermission(request(4660, kPermissionCamera), &other);
    EXPECT_EQ(service->pendingCount(), 3u);

    // Answered out of order, across two frames.
    EXPECT_TRUE(backend.answerHeld(storage.id(), true));
    EXPECT_TRUE(backend.answerHeld(same.id(), false, true));
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"7 granted"}));
    EXPECT_EQ(other.answers, (std::vector<std::string>{"4660 refused permanently"}));
    EXPECT_TRUE(camera.isPending());

    EXPECT_TRUE(backend.answerHeld(camera.id(), false));
    EXPECT_FALSE(backend.answerHeld(camera.id(), true));  // once only
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"7 granted", "4660 refused"}));
    EXPECT_EQ(service->pendingCount(), 0u);
}

TEST_F(PermissionServiceTest, ARefusedKindIsRefusedAndOthersGranted) {
    backend.refuse(kPermissionStorage);
    PermissionRequestHandle a = service->requestPermission(request(1, kPermissionStorage), &delegate);
    PermissionRequestHandle b = service->requestPermission(request(2, kPermissionCamera), &delegate);
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"1 refused permanently", "2 granted"}));
}

TEST_F(PermissionServiceTest, ARequestDroppedByItsAskerIsNeverAnswered) {
    backend.setHolding(true);
    int firstId = 0;
    {
        PermissionRequestHandle gone = service->requestPermission(request(1, kPermissionStorage), &delegate);
        firstId = gone.id();
    }  // the asker went away
    EXPECT_EQ(service->pendingCount(), 0u);
    backend.answerHeld(firstId, true);

    // Cancelled after the answer arrived, before it was delivered.
    PermissionRequestHandle late = service->requestPermission(request(2, kPermissionStorage), &delegate);
    backend.answerHeld(late.id(), true);
    late.cancel();

    // A handle given a new request drops the one it held.
    PermissionRequestHandle reused = service->requestPermission(request(3, kPermissionStorage), &delegate);
    const int replaced = reused.id();
    reused = service->requestPermission(request(4, kPermissionStorage), &delegate);
    backend.answerHeld(replaced, true);
    backend.answerHeld(reused.id(), true);

    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"4 granted"}));
    // An empty or moved-from handle cancels nothing.
    PermissionRequestHandle moved = std::move(reused);
    EXPECT_EQ(reused.id(), 0);
    reused.cancel();
}

TEST_F(PermissionServiceTest, ADelegateThatAsksAgainOrCancelsHearsTheRestInOrder) {
    backend.setHolding(true);
    PermissionRequestHandle first = service->requestPermission(request(1, kPermissionCamera), &delegate);
    PermissionRequestHandle second = service->requestPermission(request(2, kPermissionCamera), &delegate);
    PermissionRequestHandle again;
    delegate.onAnswer = [&] {
        second.cancel();  // its answer is in this very batch
        backend.setHolding(false);
        again = service->requestPermission(request(3, kPermissionCamera), &delegate);
    };
    backend.answerHeld(first.id(), true);
    backend.answerHeld(second.id(), true);
    service->deliverAnswers();
    // The new request was answered at once but is not heard re-entrantly.
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"1 granted"}));
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"1 granted", "3 granted"}));
}

TEST_F(PermissionServiceTest, WithoutABackEndEveryRequestIsGrantedInTheNextDelivery) {
    service->setBackend(nullptr);
    PermissionRequestHandle h = service->requestPermission(request(9, kPermissionStorage), &delegate);
    EXPECT_TRUE(delegate.answers.empty());
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers, (std::vector<std::string>{"9 granted"}));
}

TEST_F(PermissionServiceTest, AnswersMayComeFromAnotherThread) {
    backend.setHolding(true);
    std::vector<PermissionRequestHandle> handles;
    for (int code = 0; code < 50; ++code)
        handles.push_back(service->requestPermission(request(code, kPermissionCamera), &delegate));
    std::vector<int> ids;
    for (const PermissionRequestHandle& h : handles) ids.push_back(h.id());
    // The GL thread delivers while the host thread answers.
    std::thread host([&] {
        for (int id : ids) service->answer(id, true, false);
    });
    while (delegate.answers.size() < 50u && service->pendingCount() > 0) service->deliverAnswers();
    host.join();
    service->deliverAnswers();
    EXPECT_EQ(delegate.answers.size(), 50u);
    EXPECT_EQ(delegate.answers.front(), "0 granted");
    EXPECT_EQ(delegate.answers.back(), "49 granted");
}

}  // namespace
}  // namespace engine
