#pragma once

#include <cstdint>

// Writes width x height pixels 0x00RRGGBB as an 8-bit RGB PNG file (the top
// byte is not written), replacing any regular file of that name: the file is
// whole or not there (WholeFileWriter). Returns 1 on success, 0 for sizes that are not positive or
// larger than PELKBuffer::MAX_PIXELS in all, or when the file could not be
// written.
int SavePNG(int width, int height, const std::uint32_t* pixels, const char* path);
