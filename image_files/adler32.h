#pragma once

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// The zlib stream's checksum (RFC 1950) of the bytes, continued from adler
// (1 to start).
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
