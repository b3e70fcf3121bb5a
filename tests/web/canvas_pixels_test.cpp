/*
 * Checks that a row of 0xRRGGBB pixels becomes canvas bytes in the order red, green, blue, alpha,
 * with alpha at 0xFF. Both tests prefill the output with a guard value, so a write past the
 * requested pixels shows.
 */
#include "platform/web/canvas_pixels_web.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using pelk::detail::RowToCanvasRGBA;

constexpr std::uint8_t GUARD = 0xA5;

TEST(CanvasPixels, AreRedGreenBlueThenOpaqueWhateverTheHighByte)
{
    // 0xAB102030 must give 10 20 30 FF: its high byte is dropped.
    const std::uint32_t row[] = {0x00FF8040, 0xAB102030, 0x00000000, 0xFFFFFFFF};
    std::array<std::uint8_t, 4 * 4 + 4> bytes;
    bytes.fill(GUARD);
    RowToCanvasRGBA(row, bytes.data(), 4);
    const std::array<std::uint8_t, 4 * 4 + 4> expected = {
        0xFF, 0x80, 0x40, 0xFF, 0x10, 0x20, 0x30,  0xFF,  0x00,  0x00,
        0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, GUARD, GUARD, GUARD, GUARD,
    };
    EXPECT_EQ(bytes, expected);
}

TEST(CanvasPixels, NoPixelsTouchNothing)
{
    const std::uint32_t row[] = {0x00FF8040};
    std::array<std::uint8_t, 4> bytes;
    bytes.fill(GUARD);
    RowToCanvasRGBA(row, bytes.data(), 0);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{GUARD, GUARD, GUARD, GUARD}));
}

} // namespace
