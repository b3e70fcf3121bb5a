#pragma once

#include "../drawing/buffer.h"
#include "../files/byte_source.h"

#include <cstddef>

namespace pelk::detail {

// What LoadImageWithStatus does once the file is open: the first bytes pick
// PNG, JPEG or TGA.
ImageStatus DecodeImage(PELKBuffer& image, ByteSource& source);
ImageStatus DecodeImage(PELKBuffer& image, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
