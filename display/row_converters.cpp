#include "row_converters.h"

#include "row_converter_kernels.h"
#include "row_converters_plain.h"

namespace pelk::detail {

namespace {

constexpr RowConverters PORTABLE_ROW_CONVERTERS{
    PlainToRGB32, PlainToBGR32, PlainToRGB24, PlainToBGR24, PlainToRGB565, PlainToBGR565, PlainToRGB555, PlainToBGR555,
};

} // namespace

extern const RowConverters SSE2_ROW_CONVERTERS;
extern const RowConverters SSSE3_ROW_CONVERTERS;
extern const RowConverters AVX2_ROW_CONVERTERS;

const PathTables<RowConverters> ROW_CONVERTERS{&PORTABLE_ROW_CONVERTERS, PELK_SSE2_TABLE(SSE2_ROW_CONVERTERS),
                                               PELK_X86_TABLE(SSSE3_ROW_CONVERTERS),
                                               PELK_X86_TABLE(AVX2_ROW_CONVERTERS)};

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

// The active path's converter, bound now: the device converts every row of
// every frame through it with no further choice.
RowConverter SelectRowConverter(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask)
{
    using pelk::detail::RowConverters;
    struct Format {
        int bitCount;
        std::uint32_t redMask;
        std::uint32_t greenMask;
        std::uint32_t blueMask;
        RowConverter RowConverters::*converter;
    };
    // clang-format off
    static constexpr Format formats[] = {
        {32, 0xFF0000, 0x00FF00, 0x0000FF, &RowConverters::rgb32},
        {32, 0x0000FF, 0x00FF00, 0xFF0000, &RowConverters::bgr32},
        {24, 0xFF0000, 0x00FF00, 0x0000FF, &RowConverters::rgb24},
        {24, 0x0000FF, 0x00FF00, 0xFF0000, &RowConverters::bgr24},
        {16, 0xF800, 0x07E0, 0x001F, &RowConverters::rgb565},
        {16, 0x001F, 0x07E0, 0xF800, &RowConverters::bgr565},
        {16, 0x7C00, 0x03E0, 0x001F, &RowConverters::rgb555},
        {16, 0x001F, 0x03E0, 0x7C00, &RowConverters::bgr555},
    };
    // clang-format on
    for (const Format& format : formats) {
        if (format.bitCount == bitCount && format.redMask == redMask && format.greenMask == greenMask &&
            format.blueMask == blueMask)
            return ROW_CONVERTERS.Active()->*format.converter;
    }
    return nullptr;
}
