#pragma once

#include <cstdint>

// Writes width x height pixels as an uncompressed, bottom-up 32-bit TGA file,
// replacing any file of that name. Returns 1 on success, 0 when the file could
// not be created or fully written.
int SaveTGA(int width, int height, const std::uint32_t* pixels, const char* path);
