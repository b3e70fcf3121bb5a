#pragma once

#include <cstddef>

namespace pelk::detail {

// Whether stb_vorbis can read the Vorbis setup header (the stream's third
// packet) within its own tables: false for a mapping of 16 submaps (stb
// keeps room for 15) and for a whole packet that ends before its last
// field. A packet the pages cut short is left to stb, which reads zero bits
// past the cut. The pages must be intact.
bool VorbisSetupFits(const unsigned char* pages, std::size_t size);

} // namespace pelk::detail
