#include "adler32.h"

namespace pelk::detail {

// The sums are reduced once every 5552 bytes, the most that cannot overflow
// 32 bits.
std::uint32_t Adler32(std::uint32_t adler, const unsigned char* data, std::size_t size)
{
    constexpr std::uint32_t MODULUS = 65521;
    constexpr std::size_t MOST_UNREDUCED = 5552;
    std::uint32_t a = adler & 0xFFFFu;
    std::uint32_t b = adler >> 16;
    while (size > 0) {
        const std::size_t count = size < MOST_UNREDUCED ? size : MOST_UNREDUCED;
        for (std::size_t i = 0; i < count; ++i) {
            a += data[i];
            b += a;
        }
        a %= MODULUS;
        b %= MODULUS;
        data += count;
        size -= count;
    }
    return b << 16 | a;
}

} // namespace pelk::detail
