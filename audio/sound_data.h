#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pelk::detail {

// An allocator that leaves new samples uninitialised: a reader writes every
// one it keeps, so zero-filling first would cost a pass over the memory.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Arguments>
    void construct(U* at, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
};

using Samples = std::vector<std::int16_t, UninitialisedAllocator<std::int16_t>>;

// Decoded samples: frames x channels 16-bit samples, interleaved.
struct SoundData {
    Samples samples;
    int frames = 0;
    int rate = 0;
    int channels = 0;
};

} // namespace pelk::detail
