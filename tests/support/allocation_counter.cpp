// Global allocation functions that count their calls and keep each block's
// size in a header before it, so that freeing tells how much memory went
// back. In a file of their own, so that no caller sees the malloc and free
// they are made of.
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Keeps the blocks as aligned as malloc's.
constexpr std::size_t HEADER = alignof(std::max_align_t);

std::atomic<long> allocations{0};
std::atomic<long long> allocatedBytes{0};
std::atomic<long> failAt{0}; // the count at which an allocation fails, 0 for none
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

// Counts one allocation; true when it is the one to fail.
bool CountAndFail(std::size_t size)
{
    const long count = ++allocations;
    allocatedBytes += static_cast<long long>(size);
    long due = count;
    return failAt.compare_exchange_strong(due, 0);
}

void* Allocate(std::size_t size) noexcept
{
    if (CountAndFail(size)) {
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(HEADER + size));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = live += size;
    std::size_t most = peak.load();
    while (now > most && !peak.compare_exchange_weak(most, now)) {
    }
    return block + HEADER;
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void Free(void* memory) noexcept
{
    if (memory == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(memory) - HEADER;
    live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

void FailAllocation(long nth)
{
    failAt = nth > 0 ? allocations + nth : 0;
}

long AllocationCount()
{
    return allocations;
}

long long AllocatedBytes()
{
    return allocatedBytes;
}

std::size_t LiveBytes()
{
    return live;
}

std::size_t PeakLiveBytes()
{
    return peak;
}

void ResetPeakLiveBytes()
{
    peak = live.load();
}

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* memory) noexcept
{
    Free(memory);
}

void operator delete[](void* memory) noexcept
{
    Free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    Free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    Free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}
