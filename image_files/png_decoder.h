#pragma once

#include "../drawing/buffer.h"

#include <cstddef>
#include <cstdint>

namespace pelk::detail {

// The eight bytes every PNG file starts with.
bool HasPngSignature(const unsigned char* data, std::size_t size);

// Fills image from a whole PNG file; see LoadImage for what it reads. Chunk
// checksums are checked; the image is empty unless Decoded.
ImageStatus DecodePNG(PELKBuffer& image, const unsigned char* data, std::size_t size);

// Image data that inflates to at most `most` bytes is inflated whole, larger
// data a piece at a time; returns the limit before. Tests set 0 to take the
// piecewise path with every file.
std::uint64_t SetPngWholeInflation(std::uint64_t most);

} // namespace pelk::detail
