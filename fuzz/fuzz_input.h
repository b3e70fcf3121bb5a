#pragma once

#include "fuzz_target.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelk::fuzz {

// Reads the input front to back; zero bytes once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    std::uint32_t Word()
    {
        const std::uint32_t word = at < size ? pelk::fuzz::Word(data + at, size - at) : 0;
        at += 4;
        return word;
    }

    // Raw bits now and then (NaN, infinities, huge and tiny values), a
    // moderate value otherwise.
    float Real()
    {
        const std::uint32_t word = Word();
        if ((word & 7) == 0) {
            float raw = 0;
            const std::uint32_t bits = Word();
            std::memcpy(&raw, &bits, sizeof raw);
            return raw;
        }
        return static_cast<float>(static_cast<std::int32_t>(word)) / 65536.0f;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

} // namespace pelk::fuzz
