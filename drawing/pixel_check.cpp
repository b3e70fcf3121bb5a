/*
 * Lets a point inside the image pass and ends the program otherwise; x == width already counts as
 * outside.
 */
#include "pixel_check.h"

#include <cstdio>
#include <cstdlib>

namespace pelk::detail {

void CheckPixelInside(const char* operation, int x, int y, int width, int height)
{
    if (x >= 0 && y >= 0 && x < width && y < height) {
        return;
    }
    std::fprintf(stderr, "%s: el punto (%d, %d) esta fuera de la imagen de %d x %d\n", operation, x, y, width, height);
    // abort need not flush streams.
    std::fflush(stderr);
    std::abort();
}

} // namespace pelk::detail
