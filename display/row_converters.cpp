/*
 * Routes rows of pixels to the converter for a display format on the active pixel path. Each path
 * has one table with a slot per format, and the RowTo functions look the active table up on every
 * call. A format's bit count and masks can instead be resolved once, either to a RowTo function or
 * straight to the active table's own converter.
 */
#include "row_converters.h"

#include "row_converter_kernels.h"
#include "row_converters_plain.h"

namespace pelk::detail {

namespace {

// Entries follow the field order of RowConverters. All share one type, so a swapped pair would
// still compile and give wrong colours.
constexpr RowConverters PORTABLE_ROW_CONVERTERS{
    PlainToRGB32, PlainToBGR32, PlainToRGB24, PlainToBGR24, PlainToRGB565, PlainToBGR565, PlainToRGB555, PlainToBGR555,
};

} // namespace

// A namespace-scope const is internal by default; extern lets these names refer to tables defined
// in other translation units.
extern const RowConverters SSE2_ROW_CONVERTERS;
extern const RowConverters SSSE3_ROW_CONVERTERS;
extern const RowConverters AVX2_ROW_CONVERTERS;
extern const RowConverters AVX512_ROW_CONVERTERS;

const PathTables<RowConverters> ROW_CONVERTERS{
    &PORTABLE_ROW_CONVERTERS, PELK_SSE2_TABLE(SSE2_ROW_CONVERTERS), PELK_X86_TABLE(SSSE3_ROW_CONVERTERS),
    PELK_X86_TABLE(AVX2_ROW_CONVERTERS), PELK_X86_TABLE(AVX512_ROW_CONVERTERS)};

} // namespace pelk::detail

using pelk::detail::ROW_CONVERTERS;

void RowToRGB32(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->rgb32(source, destination, count);
}

void RowToBGR32(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->bgr32(source, destination, count);
}

void RowToRGB24(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->rgb24(source, destination, count);
}

void RowToBGR24(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->bgr24(source, destination, count);
}

void RowToRGB565(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->rgb565(source, destination, count);
}

void RowToBGR565(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->bgr565(source, destination, count);
}

void RowToRGB555(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->rgb555(source, destination, count);
}

void RowToBGR555(const std::uint32_t* source, void* destination, int count)
{
    ROW_CONVERTERS.Active()->bgr555(source, destination, count);
}

namespace {

// One row per display format: the converter it is served by, and its slot in
// every path's table.
struct Format {
    int bitCount;
    std::uint32_t redMask;
    std::uint32_t greenMask;
    std::uint32_t blueMask;
    RowConverter converter;
    // A pointer to member names a field, not a function, so one row serves every path's table. It
    // must name the same format as converter, or selecting and binding would disagree.
    RowConverter pelk::detail::RowConverters::*slot;
};

using Slots = pelk::detail::RowConverters;
// clang-format off
constexpr Format FORMATS[] = {
    {32, 0xFF0000, 0x00FF00, 0x0000FF, RowToRGB32, &Slots::rgb32},
    {32, 0x0000FF, 0x00FF00, 0xFF0000, RowToBGR32, &Slots::bgr32},
    {24, 0xFF0000, 0x00FF00, 0x0000FF, RowToRGB24, &Slots::rgb24},
    {24, 0x0000FF, 0x00FF00, 0xFF0000, RowToBGR24, &Slots::bgr24},
    {16, 0xF800, 0x07E0, 0x001F, RowToRGB565, &Slots::rgb565},
    {16, 0x001F, 0x07E0, 0xF800, RowToBGR565, &Slots::bgr565},
    {16, 0x7C00, 0x03E0, 0x001F, RowToRGB555, &Slots::rgb555},
    {16, 0x001F, 0x03E0, 0x7C00, RowToBGR555, &Slots::bgr555},
};
// clang-format on

const Format* FindFormat(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    for (const Format& format : FORMATS) {
        // All four values must match exactly: 16 bits with 0x7C00, 0x03E0, 0x001F shares its blue
        // mask with RGB565 but fails on red, and goes on to RGB555.
        if (format.bitCount == bitCount && format.redMask == redMask && format.greenMask == greenMask &&
            format.blueMask == blueMask) {
            return &format;
        }
    }
    return nullptr;
}

} // namespace

RowConverter SelectRowConverter(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    const Format* format = FindFormat(bitCount, redMask, greenMask, blueMask);
    return format ? format->converter : nullptr;
}

namespace pelk::detail {

RowConverter BindRowConverter(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    const Format* format = FindFormat(bitCount, redMask, greenMask, blueMask);
    // Masks 0x0000FF, 0x00FF00, 0xFF0000 at 24 bits read the active table's bgr24 field. The
    // pointer returned stays with that path even if another becomes active later.
    return format ? ROW_CONVERTERS.Active()->*format->slot : nullptr;
}

} // namespace pelk::detail
