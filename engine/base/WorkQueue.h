// Background work with its follow-up delivered inside the frame. Work posted
// to a queue runs in order on the queue's one worker thread (started on
// first use); what must follow it on the GL thread (touching engine objects,
// calling back) is its completion, which runs in a later drain(). The
// director drains every live queue once a frame through drainAll().
//
// The worker never touches a completion, so whatever a completion holds
// (references, callbacks) is released on the draining thread. Post from any
// thread; drain, stop and destroy on the GL thread. A completion may post
// more work, but must not destroy the queue that runs it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine {

class WorkQueue {
public:
    using Task = std::function<void()>;

    // name tags the queue's log lines.
    explicit WorkQueue(std::string name);
    // Stops the queue: see stop().
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Runs work on the worker, one job at a time in posting order; done (may
    // be empty) runs in a later drain. Completions run in the order they
    // became ready. False (logged) when no worker thread could be started;
    // nothing of it runs then.
    bool post(Task work, Task done = {});
    // The same, handing what work returns to done.
    template <class Work, class Done,
              class Result = std::invoke_result_t<Work&>,
              std::enable_if_t<!std::is_void_v<Result>, int> = 0>
    bool post(Work work, Done done) {
        auto slot = std::make_shared<std::optional<Result>>();
        return post([slot, work = std::move(work)]() mutable { slot->emplace(work()); },
                    [slot, done = std::move(done)]() mutable { done(std::move(**slot)); });
    }

    // Queues a completion without work: it runs in the next drain, after
    // the completions already finished, never from inside this call.
    void deliver(Task done);

    // Runs, on the calling thread, the completions that were waiting when
    // it was called; those that arrive meanwhile wait for the next drain.
    // Returns how many ran.
    size_t drain();
    // Drains every live queue (the director's frame).
    static size_t drainAll();

    // Blocks until no work is waiting or running, at most `timeout`. True
    // when the queue is idle. Completions may still wait for a drain.
    bool waitUntilIdle(std::chrono::milliseconds timeout);
    // The same for every live queue, `timeout` in all; on the GL thread.
    static bool waitAllIdle(std::chrono::milliseconds timeout);
    bool isIdle() const;
    // No live queue has work waiting or running, nor a completion to drain.
    static bool nothingInFlight();
    // True on this queue's worker thread.
    bool onWorker() const;

    // Drops the work not started, waits for the work running, joins the
    // worker and drops the completions not yet drained (none of theirs
    // runs). A later post starts a new worker.
    void stop();

private:
    struct Job {
        Task work;
        Task done;
    };
    void workerMain();

    const std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::unique_ptr<Job>> waiting_;   // not started
    std::deque<std::unique_ptr<Job>> finished_;  // work done, completion not run
    bool busy_ = false;
    bool stopping_ = false;
    unsigned stops_ = 0;  // a drain stops early when a stop came in between
    std::thread worker_;
    std::thread::id workerId_;
};

}  // namespace engine
