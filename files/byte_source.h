#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelk::detail {

// Where a reader's bytes come from: a file, or memory for fuzzers and tests.
class ByteSource {
public:
    // Copies up to count bytes into `into`; returns how many, 0 at the end.
    virtual std::size_t Read(unsigned char* into, std::size_t count) = 0;
    // Bytes not yet delivered, as known when reading began.
    virtual std::uint64_t Unread() const = 0;

protected:
    ~ByteSource() = default;
};

class MemoryBytes final : public ByteSource {
public:
    MemoryBytes(const unsigned char* bytes, std::size_t size) : data(bytes), left(bytes != nullptr ? size : 0) {}

    std::size_t Read(unsigned char* into, std::size_t count) override
    {
        const std::size_t got = count < left ? count : left;
        if (got > 0) {
            std::memcpy(into, data, got);
        }
        data += got;
        left -= got;
        return got;
    }

    std::uint64_t Unread() const override { return left; }

private:
    const unsigned char* data;
    std::size_t left;
};

} // namespace pelk::detail
