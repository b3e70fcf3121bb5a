#pragma once

#include "drawing/buffer.h"

// Writes the image as a run-length encoded TGA file (type 10) of 24 bits per
// pixel, or 32 with an opaque alpha byte, top row first, so the flat areas of
// generated assets cost a few bytes. Returns 1 on success, 0 when the file
// could not be created or fully written or the depth is neither.
int SaveRunLengthTGA(const PELKBuffer& image, const char* path, int depth = 24);
