#pragma once

#include "byte_source.h"

namespace pelk::detail {

// A file opened for reading only when it is a regular file: a FIFO, a device
// or a directory reads as a file that cannot be opened, so no reader blocks
// on one or reads it without end. Opening never blocks.
class RegularFile final : public ByteSource {
public:
    RegularFile() = default;
    explicit RegularFile(const char* path);
    ~RegularFile();

    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool IsOpen() const { return descriptor >= 0; }

    std::size_t Read(unsigned char* into, std::size_t count) override;
    // The size at opening less what was read.
    std::uint64_t Unread() const override { return unread; }

private:
    int descriptor = -1;
    std::uint64_t unread = 0;
};

} // namespace pelk::detail
