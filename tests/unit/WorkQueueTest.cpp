// The background work queue: order, completions only where they are
// drained, waiting until idle, stopping with work pending, work posted from
// a completion, and queues that go away while the frame drains them.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/WorkQueue.h"

namespace engine {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Holds the worker inside a job until the test opens it.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void pass() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Records the thread that destroys it.
struct Witness {
    explicit Witness(std::thread::id* diedOn) : diedOn_(diedOn) {}
    Witness(Witness&& o) noexcept : diedOn_(o.diedOn_) { o.diedOn_ = nullptr; }
    Witness(const Witness&) = delete;
    ~Witness() {
        if (diedOn_) *diedOn_ = std::this_thread::get_id();
    }
    std::thread::id* diedOn_;
};

TEST(WorkQueue, WorkRunsInOrderOnTheWorkerAndCompletionsOnlyWhereTheyAreDrained) {
    WorkQueue queue("test");
    const std::thread::id here = std::this_thread::get_id();
    std::vector<int> worked, done;
    std::vector<std::thread::id> workThreads, doneThreads;
    std::thread::id resultDiedOn, completionStateDiedOn;
    for (int i = 0; i < 20; ++i) {
        if (i == 7) {
            // A typed result, handed over and destroyed where it is drained;
            // so is what the completion holds.
            ASSERT_TRUE(queue.post(
                [&, i] {
                    worked.push_back(i);
                    workThreads.push_back(std::this_thread::get_id());
                    return std::make_shared<Witness>(&resultDiedOn);
                },
                [&, i, keep = std::make_shared<Witness>(&completionStateDiedOn)](std::shared_ptr<Witness> result) {
                    EXPECT_NE(result, nullptr);
                    done.push_back(i);
                    doneThreads.push_back(std::this_thread::get_id());
                }));
            continue;
        }
        ASSERT_TRUE(queue.post(
            [&, i] {
                worked.push_back(i);
                workThreads.push_back(std::this_thread::get_id());
            },
            [&, i] {
                done.push_back(i);
                doneThreads.push_back(std::this_thread::get_id());
            }));
    }
    ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));
    EXPECT_TRUE(queue.isIdle());
    EXPECT_TRUE(done.empty()) << "the worker must not run completions";
    EXPECT_EQ(resultDiedOn, std::thread::id());

    EXPECT_EQ(WorkQueue::drainAll(), 20u);  // the frame drains every live queue
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(worked, expected);
    EXPECT_EQ(done, expected);
    for (std::thread::id t : workThreads) EXPECT_NE(t, here);
    for (std::thread::id t : doneThreads) EXPECT_EQ(t, here);
    EXPECT_EQ(resultDiedOn, here);
    EXPECT_EQ(completionStateDiedOn, here);
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(WorkQueue, ADeliveredCompletionWaitsForTheNextDrainBehindTheFinishedOnes) {
    WorkQueue queue("test");
    std::vector<std::string> order;
    Gate gate;
    queue.post([] {}, [&] { order.push_back("finished"); });
    ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));
    queue.post([&] { gate.pass(); }, [&] { order.push_back("running"); });
    queue.deliver([&] { order.push_back("delivered"); });
    EXPECT_TRUE(order.empty());  // never from inside the call
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "delivered"}));
    gate.open();
    ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order.back(), "running");
}

TEST(WorkQueue, WaitingUntilIdleIsBoundedAndKnowsTheWorker) {
    WorkQueue queue("test");
    Gate gate;
    bool onWorker = false, waitedOnWorker = true;
    queue.post([&] {
        gate.pass();
        onWorker = queue.onWorker();
        waitedOnWorker = queue.waitUntilIdle(seconds(30));  // would wait for itself
    });
    EXPECT_FALSE(queue.waitUntilIdle(milliseconds(20)));
    EXPECT_FALSE(queue.isIdle());
    EXPECT_FALSE(queue.onWorker());
    gate.open();
    EXPECT_TRUE(queue.waitUntilIdle(seconds(30)));
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(waitedOnWorker);
    EXPECT_EQ(queue.drain(), 1u);  // an empty completion counts as delivered
}

// What a run at a fixed step does every frame: wait for every queue at once,
// within one bound, so work posted in one frame is delivered in the next.
TEST(WorkQueue, WaitingForAllQueuesCoversEachAndKeepsOneBound) {
    WorkQueue a("a"), b("b");
    Gate gate;
    std::atomic<int> finished{0};
    a.post([&] { ++finished; });
    b.post([&] {
        gate.pass();
        ++finished;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WorkQueue::waitAllIdle(milliseconds(50)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(10));
    gate.open();
    EXPECT_TRUE(WorkQueue::waitAllIdle(seconds(30)));
    EXPECT_EQ(finished.load(), 2);
    EXPECT_EQ(a.drain() + b.drain(), 2u);
}

TEST(WorkQueue, StoppingDropsWaitingWorkAndUndeliveredCompletionsAndLetsTheRunningOneEnd) {
    WorkQueue queue("test");
    std::thread::id keptDiedOn;
    // Finished but not drained: its completion never runs.
    bool firstDone = false;
    queue.post([] {}, [&, keep = std::make_shared<Witness>(&keptDiedOn)] { firstDone = true; });
    ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));

    Gate started, gate;
    std::atomic<int> worked{0};
    std::atomic<bool> runningEnded{false};
    int dones = 0;
    queue.post(
        [&] {
            started.open();
            gate.pass();
            runningEnded = true;
        },
        [&] { ++dones; });
    for (int i = 0; i < 5; ++i) queue.post([&] { ++worked; }, [&] { ++dones; });

    started.pass();
    std::thread::id stopperId;
    std::thread stopper([&] {
        stopperId = std::this_thread::get_id();
        queue.stop();
    });
    // Posting fails once the stop has begun; only then may the running job end.
    while (queue.post([&] { ++worked; }, [&] { ++dones; })) std::this_thread::sleep_for(milliseconds(1));
    gate.open();
    stopper.join();

    EXPECT_TRUE(runningEnded);
    EXPECT_EQ(worked, 0);
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(dones, 0);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(keptDiedOn, stopperId);  // released by the stop, not kept for ever

    // A stopped queue starts a new worker for new work.
    bool again = false;
    ASSERT_TRUE(queue.post([] {}, [&] { again = true; }));
    ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_TRUE(again);
}

TEST(WorkQueue, WorkPostedFromACompletionIsDeliveredInALaterDrain) {
    WorkQueue queue("test");
    std::vector<std::string> events;
    queue.post([] {}, [&] {
        events.push_back("first done");
        queue.post([] {}, [&] { events.push_back("second done"); });
        // Even when the new work has finished, this drain does not run it.
        ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));
    });
    ASSERT_TRUE(queue.waitUntilIdle(seconds(30)));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"first done"});
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"first done", "second done"}));
}

TEST(WorkQueue, AQueueDestroyedByAnotherQueuesCompletionIsSkippedByTheFrame) {
    auto first = std::make_unique<WorkQueue>("first");
    auto second = std::make_unique<WorkQueue>("second");
    bool secondDone = false;
    second->post([] {}, [&] { secondDone = true; });
    first->post([] {}, [&] { second.reset(); });
    ASSERT_TRUE(first->waitUntilIdle(seconds(30)));
    ASSERT_TRUE(second->waitUntilIdle(seconds(30)));
    EXPECT_EQ(WorkQueue::drainAll(), 1u);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(secondDone);
}

}  // namespace
}  // namespace engine
