#include "platform/sdl/WorkerPool.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace pictavo {

WorkerPool::WorkerPool(unsigned maxThreads) : maxThreads_(std::max(1u, maxThreads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::Push(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (idle_ >= jobs_.size() || threads_.size() >= maxThreads_) {
        lock.unlock();
        wake_.notify_one();
        return;
    }
    threads_.emplace_back([this] { Work(); });
}

void WorkerPool::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) {
            // Stopping, and nothing left to do. SDL keeps an error text per thread (a font that
            // would not open sets one): freed here, as SDL frees its own threads'.
            SDL_TLSCleanup();
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace pictavo
