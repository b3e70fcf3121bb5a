#pragma once

#include "imaging/buffer.h"

// Writes the image as a run-length encoded 24-bit TGA file (type 10), top row
// first, so the flat areas of generated assets cost a few bytes. Returns 1 on
// success, 0 when the file could not be created or fully written.
int SaveRunLengthTGA(const PELKBuffer& image, const char* path);
