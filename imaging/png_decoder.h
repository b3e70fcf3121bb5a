#pragma once

#include "buffer.h"

#include <cstddef>

namespace pelk::detail {

// The eight bytes every PNG file starts with.
bool HasPngSignature(const unsigned char* data, std::size_t size);

// Fills image from a whole PNG file; see LoadImage for what it reads. Chunk
// checksums are checked; the image is empty unless Decoded.
ImageStatus DecodePNG(PELKBuffer& image, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
