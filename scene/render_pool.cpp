#include "render_pool.h"

#include <system_error>

namespace pelk::detail {

RenderPool::~RenderPool()
{
    Stop();
}

void RenderPool::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
    workers.clear();
    stopping = false;
}

int RenderPool::Resize(int count)
{
    if (count < 1) {
        count = 1;
    }
    // Asked before: the threads the system gave then are the answer.
    if (count == requested) {
        return Size();
    }
    requested = count;
    Stop();
#ifndef __EMSCRIPTEN__ // no shared memory in a page without cross-origin isolation
    unsigned long long seen = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        seen = generation;
    }
    try {
        while (Size() < count) {
            workers.emplace_back(&RenderPool::Work, this, seen);
        }
    } catch (const std::exception&) {
        // No more threads (system_error) or no memory for one (bad_alloc):
        // keep the workers that did start.
    }
#endif
    return Size();
}

void RenderPool::Run(const PoolJob& job)
{
    if (workers.empty()) {
        job();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        current = &job;
        open = true;
        ++generation;
    }
    wake.notify_all();
    job();
    // The caller's job returns when no task is left to take: a worker that
    // has not joined by then has nothing to do and must not start.
    std::unique_lock<std::mutex> lock(mutex);
    open = false;
    done.wait(lock, [this] { return inside == 0; });
    current = nullptr;
}

void RenderPool::Work(unsigned long long seen)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || generation != seen; });
        if (stopping) {
            return;
        }
        seen = generation;
        if (!open) {
            continue;
        }
        const PoolJob* job = current;
        ++inside;
        lock.unlock();
        (*job)();
        lock.lock();
        if (--inside == 0) {
            done.notify_one();
        }
    }
}

} // namespace pelk::detail
