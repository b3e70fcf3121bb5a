#pragma once

#include <cstddef>

class PELKBuffer;

namespace pelk::detail {

// Fills image from the bytes of a whole TGA file (what LoadTGA does once the
// file is in memory). Never reads outside [data, data + size).
void DecodeTGA(PELKBuffer& image, const unsigned char* data, std::size_t size);

} // namespace pelk::detail
