#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace pelk::detail {

// A bounded queue from one producer to one consumer that never blocks
// either: Push fails when full, Pop when empty. The mixer's thread takes
// commands from it without waiting on anything the program's thread holds.
template <typename T, std::size_t Capacity>
class CommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "a power of two, so the counters wrap cleanly");

public:
    bool Push(T&& item)
    {
        const std::size_t tail = written.load(std::memory_order_relaxed);
        if (tail - taken.load(std::memory_order_acquire) == Capacity) {
            return false;
        }
        slots[tail % Capacity] = std::move(item);
        written.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool Pop(T& item)
    {
        const std::size_t head = taken.load(std::memory_order_relaxed);
        if (head == written.load(std::memory_order_acquire)) {
            return false;
        }
        item = std::move(slots[head % Capacity]);
        slots[head % Capacity] = T();
        taken.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> slots{};
    std::atomic<std::size_t> written{0};
    std::atomic<std::size_t> taken{0};
};

} // namespace pelk::detail
