// The work queue: its worker loop, the hand-over of finished jobs, and the
// list of live queues the director drains.
#include "engine/base/WorkQueue.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Never destroyed: queues owned by other process-wide objects unregister
// during exit, in any order.
struct Registry {
    std::mutex mutex;
    std::vector<WorkQueue*> queues;
};
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

bool isLive(WorkQueue* queue) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return std::find(r.queues.begin(), r.queues.end(), queue) != r.queues.end();
}

}  // namespace

WorkQueue::WorkQueue(std::string name) : name_(std::move(name)) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.queues.push_back(this);
}

WorkQueue::~WorkQueue() {
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.queues.erase(std::remove(r.queues.begin(), r.queues.end(), this), r.queues.end());
    }
    stop();
}

bool WorkQueue::post(Task work, Task done) {
    auto job = std::make_unique<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) {
        lock.unlock();
        logDebug(name_.c_str(), "work posted while the queue stops; dropped");
        return false;
    }
    waiting_.push_back(std::move(job));
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { workerMain(); });
        } catch (const std::system_error& e) {
            std::unique_ptr<Job> dropped = std::move(waiting_.back());
            waiting_.pop_back();
            lock.unlock();
            logDebug(name_.c_str(), "no worker thread: %s", e.what());
            return false;  // dropped is released here, outside the lock
        }
    }
    wake_.notify_one();
    return true;
}

void WorkQueue::deliver(Task done) {
    auto job = std::make_unique<Job>();
    job->done = std::move(done);
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(std::move(job));
}

void WorkQueue::workerMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    workerId_ = std::this_thread::get_id();
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) break;
        std::unique_ptr<Job> job = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job->work) job->work();
        // What the work held goes here, so its completion holds the last
        // references to anything the two share.
        job->work = nullptr;
        lock.lock();
        busy_ = false;
        finished_.push_back(std::move(job));
        if (waiting_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

size_t WorkQueue::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    const size_t count = finished_.size();
    const unsigned stops = stops_;
    size_t ran = 0;
    while (ran < count && stops == stops_ && !finished_.empty()) {
        std::unique_ptr<Job> job = std::move(finished_.front());
        finished_.pop_front();
        lock.unlock();
        if (job->done) job->done();
        job.reset();
        ++ran;
        lock.lock();
    }
    return ran;
}

size_t WorkQueue::drainAll() {
    std::vector<WorkQueue*> queues;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        queues = r.queues;
    }
    size_t ran = 0;
    for (WorkQueue* queue : queues) {
        // A completion of an earlier queue may have destroyed this one.
        if (isLive(queue)) ran += queue->drain();
    }
    return ran;
}

bool WorkQueue::waitUntilIdle(std::chrono::milliseconds timeout) {
    if (onWorker()) return false;  // it would wait for itself
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return waiting_.empty() && !busy_; });
}

bool WorkQueue::waitAllIdle(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::vector<WorkQueue*> queues;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        queues = r.queues;
    }
    bool idle = true;
    for (WorkQueue* queue : queues) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() < 0) left = std::chrono::milliseconds(0);
        // Queues are destroyed on this thread only, so a live one stays live.
        if (isLive(queue) && !queue->waitUntilIdle(left)) idle = false;
    }
    return idle;
}

bool WorkQueue::nothingInFlight() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (WorkQueue* queue : r.queues) {
        std::lock_guard<std::mutex> own(queue->mutex_);
        if (!queue->waiting_.empty() || queue->busy_ || !queue->finished_.empty()) return false;
    }
    return true;
}

bool WorkQueue::isIdle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.empty() && !busy_;
}

bool WorkQueue::onWorker() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return workerId_ == std::this_thread::get_id();
}

void WorkQueue::stop() {
    if (onWorker()) {
        logDebug(name_.c_str(), "stop from the worker itself ignored");
        return;
    }
    std::deque<std::unique_ptr<Job>> dropped;
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(waiting_);
        worker = std::move(worker_);
    }
    wake_.notify_all();
    if (worker.joinable()) worker.join();
    std::deque<std::unique_ptr<Job>> undelivered;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        undelivered.swap(finished_);
        workerId_ = std::thread::id();
        stopping_ = false;
        ++stops_;
    }
    idle_.notify_all();
    // dropped and undelivered are released here, outside the lock: their
    // closures may hold objects whose destruction posts or stops queues.
}

}  // namespace engine
