#pragma once

#include <cstdint>

// Writes width x height pixels as an uncompressed, bottom-up 32-bit TGA file,
// replacing any regular file of that name (the file a symbolic link names).
// Returns 1 on success, 0 when the file could not be created or fully
// written; the file is then left as it was (or absent), never half written,
// unless it could only be written in place (see WholeFileWriter).
int SaveTGA(int width, int height, const std::uint32_t* pixels, const char* path);

// As SaveTGA, with every pixel's fourth byte (its alpha) 255 and the header
// declaring 8 alpha bits, so that viewers which honour alpha show the
// picture. Reading the file back gives the same 0x00RRGGBB pixels.
int SaveOpaqueTGA(int width, int height, const std::uint32_t* pixels, const char* path);
