#pragma once

#include <cstdint>

// Converts count pixels 0x00RRGGBB from source into a display's pixel format.
using RowConverter = void (*)(const std::uint32_t* source, void* destination, int count);

void RowToRGB32(const std::uint32_t* source, void* destination, int count);
void RowToBGR32(const std::uint32_t* source, void* destination, int count);
void RowToRGB24(const std::uint32_t* source, void* destination, int count);
void RowToBGR24(const std::uint32_t* source, void* destination, int count);
void RowToRGB565(const std::uint32_t* source, void* destination, int count);
void RowToBGR565(const std::uint32_t* source, void* destination, int count);
void RowToRGB555(const std::uint32_t* source, void* destination, int count);
void RowToBGR555(const std::uint32_t* source, void* destination, int count);

// The converter for a display format given by its bit count and channel masks,
// or nullptr when no converter serves it.
RowConverter SelectRowConverter(int bitCount, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);
