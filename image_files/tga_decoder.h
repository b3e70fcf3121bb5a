#pragma once

#include "../drawing/buffer.h"
#include "../files/byte_source.h"

#include <cstddef>

namespace pelk::detail {

// Fills image from a TGA file's bytes (what LoadTGA does once the file is
// open), reading no more of the source than the header can use.
TGAStatus DecodeTGA(PELKBuffer& image, ByteSource& source);
TGAStatus DecodeTGA(PELKBuffer& image, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
