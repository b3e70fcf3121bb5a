/*
 * Builds each sample from its bytes with shifts, so the result doesn't depend on the host's byte
 * order, and swaps samples in place only on big-endian hosts.
 */
#include "sample_conversion.h"

#include <cmath>
#include <cstring>

namespace pelk::detail {

namespace {

std::int16_t FromFloat(const unsigned char* p)
{
    const std::uint32_t bits =
        std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Only NaN differs from itself; it would fail both clamp tests below and reach a cast that is
    // undefined for it.
    if (!(value == value)) {
        return 0;
    }
    // Scaling by a power of two and adding a half are exact in double, so
    // every machine rounds alike.
    const double scaled = std::floor(double(value) * 32768.0 + 0.5);
    // Clamped before the cast, which is undefined beyond 16 bits: 1.0 scales to 32768 and becomes
    // 32767, -1.0 gives floor(-32767.5) = -32768.
    return static_cast<std::int16_t>(scaled >= 32767.0 ? 32767 : scaled <= -32768.0 ? -32768 : scaled);
}

} // namespace

void ConvertSamples(const unsigned char* from, int width, bool isFloat, std::int16_t* into, std::size_t count)
{
    const std::size_t step = static_cast<std::size_t>(width);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = from + i * step;
        if (isFloat) {
            into[i] = FromFloat(p);
        } else if (width == 1) {
            // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            into[i] = static_cast<std::int16_t>((p[0] - 128) * 256);
        } else {
            // The two most significant bytes.
            into[i] = static_cast<std::int16_t>(p[width - 2] | p[width - 1] << 8);
        }
    }
}

void SwapToHostOrder16(std::int16_t* samples, std::size_t count)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    unsigned char* bytes = reinterpret_cast<unsigned char*>(samples);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
#else
    (void)samples;
    (void)count;
#endif
}

} // namespace pelk::detail
