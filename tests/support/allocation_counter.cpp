// Global allocation functions that count their calls. In a file of their
// own, so that no caller sees the malloc and free they are made of.
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
std::atomic<long long> allocatedBytes{0};
std::atomic<long> failAt{0}; // the count at which an allocation fails, 0 for none

// Counts one allocation; true when it is the one to fail.
bool CountAndFail(std::size_t size)
{
    const long count = ++allocations;
    allocatedBytes += static_cast<long long>(size);
    long due = count;
    return failAt.compare_exchange_strong(due, 0);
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

void* operator new(std::size_t size)
{
    if (CountAndFail(size)) {
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (CountAndFail(size)) {
        return nullptr;
    }
    return std::malloc(size ? size : 1);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
