#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// Reads bytes front to back from a fixed array and never past its end.
class ByteCursor {
public:
    ByteCursor(const unsigned char* data, std::size_t size) : data(data), size(size), position(0) {}

    // Past the end every byte reads as 0xFF, as the missing bytes of a cut-off
    // file do.
    std::uint32_t Next() { return position < size ? data[position++] : 0xFFu; }

    std::uint32_t NextLittleEndian16()
    {
        const std::uint32_t low = Next();
        return low | Next() << 8;
    }

    void Skip(std::size_t count) { position += std::min(count, size - position); }

private:
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
};

} // namespace pelk::detail
