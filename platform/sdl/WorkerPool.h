#pragma once
// A few worker threads that run jobs in the order given: pictures are decoded on them while the
// screen is still being built. A thread is started only when every one running is busy, up to the
// limit; the pool finishes every job it was given before it goes, so no future it handed out is
// left without a value.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace pictavo {

class WorkerPool {
public:
    explicit WorkerPool(unsigned maxThreads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <class F>
    auto Submit(F job) -> std::future<decltype(job())> {
        auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
        auto result = task->get_future();
        Push([task] { (*task)(); });
        return result;
    }

private:
    void Push(std::function<void()> job);
    void Work();

    const unsigned maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    unsigned idle_ = 0;
    bool stopping_ = false;
};

} // namespace pictavo
