#pragma once

#include <cstddef>
#include <cstdint>

// Every fuzz target defines this entry point; libFuzzer drives it in the
// fuzz build, replay_main.cpp replays the committed corpora in the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace pelk::fuzz {

// Stops the run when a property does not hold, as a failed check should.
inline void Require(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

// The little-endian 32-bit value at data[0..3] (zero bytes past size).
inline std::uint32_t Word(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) {
        value |= std::uint32_t(data[i]) << (8 * i);
    }
    return value;
}

// A file of this process's own for the targets whose reader takes a path.
const char* ScratchFile(const char* extension);

} // namespace pelk::fuzz
