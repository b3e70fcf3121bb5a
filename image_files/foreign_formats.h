#pragma once

#include <cstddef>

namespace pelk::detail {

// The first bytes a file of a common image format the engine does not read
// starts with (BMP, GIF, WebP, QOI, TIFF, ICO, PSD). None of them can begin a
// TGA file: a TGA's second byte, its colour-map type, is 0 or 1, and an ICO
// file's 00 00 01 would be a colour-mapped TGA without its colour map.
constexpr std::size_t FOREIGN_SIGNATURE_BYTES = 12;
bool HasForeignImageSignature(const unsigned char* data, std::size_t size);

} // namespace pelk::detail
