// A fixed set of worker threads that run batches of tasks. The thread that
// submits a batch helps run queued tasks until its batch is done, so a step
// may split its work into a nested batch without starving the pool.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace contentgen {

class TaskPool {
public:
    // threads counts the submitting thread too: 1 runs everything inline.
    explicit TaskPool(int threads);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Runs every task and returns when all have finished; rethrows the first
    // exception a task threw (the others still run to the end).
    void run(std::vector<std::function<void()>> tasks);

private:
    struct Batch;
    struct Item {
        std::function<void()> task;
        Batch* batch;
    };
    void workerLoop();
    static void runLocked(std::unique_lock<std::mutex>& lock, Item& item);
    bool popLocked(Item& out);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace contentgen
