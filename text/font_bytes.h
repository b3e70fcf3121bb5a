#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// A read-only window on a font's bytes. Every read is checked against the
// window: a read that does not fit gives 0, so a lying offset can make a
// value wrong but never reads outside the file.
class FontBytes {
public:
    FontBytes() = default;
    FontBytes(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    std::size_t Size() const { return size; }
    const std::uint8_t* Data() const { return data; }

    // Whether count bytes from offset lie inside, without overflow for any arguments.
    bool Fits(std::uint64_t offset, std::uint64_t count) const { return offset <= size && count <= size - offset; }

    std::uint8_t U8(std::uint64_t offset) const { return Fits(offset, 1) ? data[offset] : 0; }
    std::uint16_t U16(std::uint64_t offset) const
    {
        return Fits(offset, 2) ? static_cast<std::uint16_t>(data[offset] << 8 | data[offset + 1]) : std::uint16_t(0);
    }
    std::int16_t S16(std::uint64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::uint64_t offset) const
    {
        return static_cast<std::uint32_t>(U16(offset)) << 16 | U16(offset + 2);
    }

    // The window [offset, offset + count); an empty window when it does not fit.
    FontBytes Part(std::uint64_t offset, std::uint64_t count) const
    {
        return Fits(offset, count) ? FontBytes(data + offset, static_cast<std::size_t>(count)) : FontBytes();
    }
    // From offset to the end; empty when offset lies past it.
    FontBytes From(std::uint64_t offset) const { return offset <= size ? Part(offset, size - offset) : FontBytes(); }

private:
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

} // namespace pelk::detail
