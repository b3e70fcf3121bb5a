#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace pelk::detail {

// A job for the pool: a callable held by reference, which the caller keeps
// alive until Run returns. Handing it over allocates nothing, unlike a
// std::function whose captures outgrow its inline buffer, so a frame's work
// cannot fail for memory there.
class PoolJob {
public:
    template <class Callable>
    explicit PoolJob(const Callable& callable)
        : object(&callable), call([](const void* held) { (*static_cast<const Callable*>(held))(); })
    {
    }

    void operator()() const { call(object); }

private:
    const void* object;
    void (*call)(const void*);
};

// Worker threads made once and kept between frames. Run hands one job to the
// caller and to every worker at once; the job shares its work out itself,
// taking tasks from a counter until none is left, and must not throw. Run
// returns when the caller's job has returned and so has every worker's that
// joined before then: a worker that wakes later, with nothing left to take,
// skips the job, so a busy machine's sleeping threads do not hold a frame up.
// The destructor ends and joins the workers. Without thread support (the web
// build) the pool has no workers and the caller does all the work.
class RenderPool {
public:
    RenderPool() = default;
    ~RenderPool();

    RenderPool(const RenderPool&) = delete;
    RenderPool& operator=(const RenderPool&) = delete;

    // Makes the pool count threads in all, the caller's included (at least
    // 1); fewer when the system refuses to start more. Returns how many.
    int Resize(int count);
    int Size() const { return static_cast<int>(workers.size()) + 1; }

    void Run(const PoolJob& job);

private:
    void Stop();
    void Work(unsigned long long seen);

    std::vector<std::thread> workers;
    int requested = 1;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const PoolJob* current = nullptr;
    unsigned long long generation = 0;
    int inside = 0;    // workers running the current job
    bool open = false; // workers may still join the current job
    bool stopping = false;
};

} // namespace pelk::detail
