// Global allocation functions that keep each block's size in a header before
// it, so that freeing tells how much memory went back.
#include "live_bytes.h"

#include <cstdlib>
#include <new>

namespace {

// Keeps the blocks as aligned as malloc's.
constexpr std::size_t HEADER = alignof(std::max_align_t);

// The sum of the sizes asked for, headers left out. Both counters are constant initialised, so
// they are ready for allocations made by constructors of other static objects.
std::size_t live = 0;
std::size_t peak = 0;

// Returns the address just past the header, or null with the counters untouched when malloc fails.
// With a header of 16 bytes, a request for 100 takes 116 from malloc and adds 100 to live.
void* Allocate(std::size_t size) noexcept
{
    auto* block = static_cast<unsigned char*>(std::malloc(HEADER + size));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    live += size;
    peak = live > peak ? live : peak;
    return block + HEADER;
}

// Accepts only null or a pointer from Allocate, because it steps back over the header to find both
// the size and the address malloc gave.
void Free(void* memory) noexcept
{
    if (memory == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(memory) - HEADER;
    live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

// The throwing forms of operator new must not return null, so failure becomes bad_alloc here.
void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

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
    // Starts from what is still held, not from zero, so the peak is not below the live count.
    peak = live;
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

// The size passed in is ignored; the header already has it.
void operator delete(void* memory, std::size_t) noexcept
{
    Free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    Free(memory);
}

// Called when a constructor throws inside a new (std::nothrow) expression, so the block still
// leaves the count.
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    Free(memory);
}
