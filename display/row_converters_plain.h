#pragma once

// The plain converters, one loop each over the table's masks and shifts: the
// reference for every path, and the tail of each path's rows. Included by
// row_converters.cpp and by the translation units of the SIMD paths.

#include "row_converter_kernels.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelk::detail {
// Unnamed: the portable converters and every path's region each compile
// their own copy (../simd/target_avx2_begin.h).
namespace {

// Channels of a 0x00RRGGBB pixel; the high byte never reaches a converted pixel
// except through the block copy of RowToRGB32.
inline std::uint32_t Red(std::uint32_t pixel)
{
    return (pixel >> 16) & 0xFF;
}
inline std::uint32_t Green(std::uint32_t pixel)
{
    return (pixel >> 8) & 0xFF;
}
inline std::uint32_t Blue(std::uint32_t pixel)
{
    return pixel & 0xFF;
}

// Display words are little-endian whatever the host, and back buffer rows
// need not be word-aligned. A little-endian host stores the word with one
// memcpy (byte stores get vectorised, then spilled and written byte by byte);
// others store the bytes in order.
#if defined(_MSC_VER) || (defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
constexpr bool LITTLE_ENDIAN_HOST = true;
#else
constexpr bool LITTLE_ENDIAN_HOST = false;
#endif

template <class Word>
inline void StoreLittleEndian(unsigned char* out, Word word)
{
    if constexpr (LITTLE_ENDIAN_HOST) {
        std::memcpy(out, &word, sizeof word);
    } else {
        for (std::size_t i = 0; i < sizeof word; ++i) {
            out[i] = static_cast<unsigned char>(word >> (8 * i));
        }
    }
}

inline void Store16(unsigned char* out, std::uint32_t word)
{
    StoreLittleEndian(out, static_cast<std::uint16_t>(word));
}

inline void Store32(unsigned char* out, std::uint32_t word)
{
    StoreLittleEndian(out, word);
}

inline void PlainToRGB32(const std::uint32_t* source, void* destination, int count)
{
    if (count > 0) {
        std::memcpy(destination, source, static_cast<std::size_t>(count) * 4);
    }
}

inline void PlainToBGR32(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 4) {
        const std::uint32_t pixel = source[i];
        Store32(out, Blue(pixel) << 16 | Green(pixel) << 8 | Red(pixel));
    }
}

inline void PlainToRGB24(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 3) {
        const std::uint32_t pixel = source[i];
        out[0] = static_cast<unsigned char>(Blue(pixel));
        out[1] = static_cast<unsigned char>(Green(pixel));
        out[2] = static_cast<unsigned char>(Red(pixel));
    }
}

inline void PlainToBGR24(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 3) {
        const std::uint32_t pixel = source[i];
        out[0] = static_cast<unsigned char>(Red(pixel));
        out[1] = static_cast<unsigned char>(Green(pixel));
        out[2] = static_cast<unsigned char>(Blue(pixel));
    }
}

inline void PlainToRGB565(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Red(pixel) >> 3) << 11 | (Green(pixel) >> 2) << 5 | Blue(pixel) >> 3);
    }
}

inline void PlainToBGR565(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Blue(pixel) >> 3) << 11 | (Green(pixel) >> 2) << 5 | Red(pixel) >> 3);
    }
}

inline void PlainToRGB555(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Red(pixel) >> 3) << 10 | (Green(pixel) >> 3) << 5 | Blue(pixel) >> 3);
    }
}

inline void PlainToBGR555(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Blue(pixel) >> 3) << 10 | (Green(pixel) >> 3) << 5 | Red(pixel) >> 3);
    }
}

// A path's whole converter: its vector kernel converts a prefix of the row,
// a whole number of vectors, and returns how many pixels; the plain
// converter does the rest.
template <int (*KERNEL)(const std::uint32_t*, void*, int), void (*PLAIN)(const std::uint32_t*, void*, int), int BYTES>
inline void Converter(const std::uint32_t* source, void* destination, int count)
{
    const int done = count > 0 ? KERNEL(source, destination, count) : 0;
    PLAIN(source + done, static_cast<unsigned char*>(destination) + std::ptrdiff_t(done) * BYTES, count - done);
}

} // namespace
} // namespace pelk::detail
