#pragma once

#include <array>
#include <cstddef>

namespace pelk::detail {

constexpr std::size_t TGA_HEADER_SIZE = 18;

// The header fields of the TGA files the engine and its tools write; the
// colour-map fields and the image origin are always zero.
struct TgaHeaderFields {
    int idLength = 0;
    int colorMapType = 0;
    int imageType = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    int descriptor = 0; // bits 4 and 5: the pixel order (0x20 = top row first)
};

// The 18 header bytes: one byte each for the ID length, the colour-map type
// and the image type, five colour-map bytes, the 16-bit x and y origin, then
// the 16-bit width and height (low byte first), the depth and the descriptor.
inline std::array<unsigned char, TGA_HEADER_SIZE> PackTgaHeader(const TgaHeaderFields& fields)
{
    const auto byte = [](int value) { return static_cast<unsigned char>(value & 0xFF); };
    std::array<unsigned char, TGA_HEADER_SIZE> header{};
    header[0] = byte(fields.idLength);
    header[1] = byte(fields.colorMapType);
    header[2] = byte(fields.imageType);
    header[12] = byte(fields.width);
    header[13] = byte(fields.width >> 8);
    header[14] = byte(fields.height);
    header[15] = byte(fields.height >> 8);
    header[16] = byte(fields.depth);
    header[17] = byte(fields.descriptor);
    return header;
}

} // namespace pelk::detail
