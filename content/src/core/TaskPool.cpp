// Work queue shared by the steps and their nested batches.
#include "content/src/core/TaskPool.h"

#include <exception>

namespace contentgen {

// Runs batches of tasks on worker threads and on the threads that wait for them. One mutex guards
// the queue and each batch's count and error; it is released only while a task runs or a thread
// waits.
struct TaskPool::Batch {
    size_t remaining = 0;
    std::exception_ptr error;
    std::condition_variable done;
};

TaskPool::TaskPool(int threads) {
    // Counting starts at 1 because the caller of run works too: 4 means three workers, 1 means
    // none.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

bool TaskPool::popLocked(Item& out) {
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

// Runs one task with the lock released and settles its batch.
void TaskPool::runLocked(std::unique_lock<std::mutex>& lock, Item& item) {
    lock.unlock();
    std::exception_ptr error;
    try {
        item.task();
    } catch (...) {
        error = std::current_exception();
    }
    // Destroys the task's captures before the batch can count as finished.
    item.task = nullptr;
    lock.lock();
    if (error && !item.batch->error) item.batch->error = error;
    // Notified under the lock, since the batch lives on the stack of run.
    if (--item.batch->remaining == 0) item.batch->done.notify_all();
}

void TaskPool::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        Item item;
        if (popLocked(item)) {
            runLocked(lock, item);
            continue;
        }
        // Checked only once the queue is empty, so queued work still finishes.
        if (stopping_) return;
        wake_.wait(lock);
    }
}

void TaskPool::run(std::vector<std::function<void()>> tasks) {
    if (tasks.empty()) return;
    Batch batch;
    std::unique_lock<std::mutex> lock(mutex_);
    batch.remaining = tasks.size();
    for (auto& t : tasks) queue_.push_back(Item{std::move(t), &batch});
    wake_.notify_all();
    // Helping with queued tasks, even from other batches, lets a task call run without deadlock.
    while (batch.remaining > 0) {
        Item item;
        if (popLocked(item)) {
            runLocked(lock, item);
            continue;
        }
        batch.done.wait(lock);
    }
    if (batch.error) std::rethrow_exception(batch.error);
}

}  // namespace contentgen
