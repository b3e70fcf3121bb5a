#include "row_converters.h"

#include "row_converter_kernels.h"

#include <cstddef>
#include <cstring>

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
        for (std::size_t i = 0; i < sizeof word; ++i)
            out[i] = static_cast<unsigned char>(word >> (8 * i));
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

void PlainToBGR32(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 4) {
        const std::uint32_t pixel = source[i];
        Store32(out, Blue(pixel) << 16 | Green(pixel) << 8 | Red(pixel));
    }
}

void PlainToRGB24(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 3) {
        const std::uint32_t pixel = source[i];
        out[0] = static_cast<unsigned char>(Blue(pixel));
        out[1] = static_cast<unsigned char>(Green(pixel));
        out[2] = static_cast<unsigned char>(Red(pixel));
    }
}

void PlainToBGR24(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 3) {
        const std::uint32_t pixel = source[i];
        out[0] = static_cast<unsigned char>(Red(pixel));
        out[1] = static_cast<unsigned char>(Green(pixel));
        out[2] = static_cast<unsigned char>(Blue(pixel));
    }
}

void PlainToRGB565(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Red(pixel) >> 3) << 11 | (Green(pixel) >> 2) << 5 | Blue(pixel) >> 3);
    }
}

void PlainToBGR565(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Blue(pixel) >> 3) << 11 | (Green(pixel) >> 2) << 5 | Red(pixel) >> 3);
    }
}

void PlainToRGB555(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Red(pixel) >> 3) << 10 | (Green(pixel) >> 3) << 5 | Blue(pixel) >> 3);
    }
}

void PlainToBGR555(const std::uint32_t* source, void* destination, int count)
{
    auto* out = static_cast<unsigned char*>(destination);
    for (int i = 0; i < count; ++i, out += 2) {
        const std::uint32_t pixel = source[i];
        Store16(out, (Blue(pixel) >> 3) << 10 | (Green(pixel) >> 3) << 5 | Red(pixel) >> 3);
    }
}

// The active path's converter for the format draws a prefix of the row; the
// plain converter draws the rest.
template <void (*PLAIN)(const std::uint32_t*, void*, int), int BYTES>
void Convert(pelk::detail::ConverterKernel pelk::detail::RowConverterKernels::*format, const std::uint32_t* source,
             void* destination, int count)
{
    int done = 0;
    if (const pelk::detail::ConverterKernel kernel =
            pelk::detail::ConverterKernelFor(pelk::detail::ActivePixelPath(), format)) {
        done = count > 0 ? kernel(source, destination, count) : 0;
    }
    PLAIN(source + done, static_cast<unsigned char*>(destination) + std::ptrdiff_t(done) * BYTES, count - done);
}

} // namespace

namespace pelk::detail {

#if PELK_X86_SIMD
extern const RowConverterKernels SSE2_ROW_CONVERTERS;
extern const RowConverterKernels SSSE3_ROW_CONVERTERS;
extern const RowConverterKernels AVX2_ROW_CONVERTERS;
#endif

ConverterKernel ConverterKernelFor(PixelPath path, ConverterKernel RowConverterKernels::*format)
{
#if PELK_X86_SIMD
    struct PathTable {
        PixelPath path;
        const RowConverterKernels* kernels;
    };
    const PathTable tables[] = {
        {PixelPath::Avx2, &AVX2_ROW_CONVERTERS},
        {PixelPath::Ssse3, &SSSE3_ROW_CONVERTERS},
        {PixelPath::Sse2, &SSE2_ROW_CONVERTERS},
    };
    for (const PathTable& table : tables) {
        if (table.path <= path && table.kernels->*format != nullptr) {
            return table.kernels->*format;
        }
    }
#else
    (void)path;
    (void)format;
#endif
    return nullptr;
}

} // namespace pelk::detail

void RowToRGB32(const std::uint32_t* source, void* destination, int count)
{
    if (count > 0)
        std::memcpy(destination, source, static_cast<std::size_t>(count) * 4);
}

void RowToBGR32(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToBGR32, 4>(&pelk::detail::RowConverterKernels::bgr32, source, destination, count);
}

void RowToRGB24(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToRGB24, 3>(&pelk::detail::RowConverterKernels::rgb24, source, destination, count);
}

void RowToBGR24(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToBGR24, 3>(&pelk::detail::RowConverterKernels::bgr24, source, destination, count);
}

void RowToRGB565(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToRGB565, 2>(&pelk::detail::RowConverterKernels::rgb565, source, destination, count);
}

void RowToBGR565(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToBGR565, 2>(&pelk::detail::RowConverterKernels::bgr565, source, destination, count);
}

void RowToRGB555(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToRGB555, 2>(&pelk::detail::RowConverterKernels::rgb555, source, destination, count);
}

void RowToBGR555(const std::uint32_t* source, void* destination, int count)
{
    Convert<PlainToBGR555, 2>(&pelk::detail::RowConverterKernels::bgr555, source, destination, count);
}

RowConverter SelectRowConverter(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    struct Format {
        int bitCount;
        std::uint32_t redMask;
        std::uint32_t greenMask;
        std::uint32_t blueMask;
        RowConverter converter;
    };
    // clang-format off
    static constexpr Format formats[] = {
        {32, 0xFF0000, 0x00FF00, 0x0000FF, RowToRGB32},
        {32, 0x0000FF, 0x00FF00, 0xFF0000, RowToBGR32},
        {24, 0xFF0000, 0x00FF00, 0x0000FF, RowToRGB24},
        {24, 0x0000FF, 0x00FF00, 0xFF0000, RowToBGR24},
        {16, 0xF800, 0x07E0, 0x001F, RowToRGB565},
        {16, 0x001F, 0x07E0, 0xF800, RowToBGR565},
        {16, 0x7C00, 0x03E0, 0x001F, RowToRGB555},
        {16, 0x001F, 0x03E0, 0x7C00, RowToBGR555},
    };
    // clang-format on
    for (const Format& format : formats) {
        if (format.bitCount == bitCount && format.redMask == redMask && format.greenMask == greenMask &&
            format.blueMask == blueMask)
            return format.converter;
    }
    return nullptr;
}
