#pragma once

#include "drawing/buffer.h"
#include "fuzz_target.h"

namespace pelk::fuzz {

// What every decoded image must be: within MAX_PIXELS, with pixels whose
// corners can be read (a wrong size shows up as an overflow); and every
// other outcome an empty buffer.
inline void CheckDecoded(const PELKBuffer& image, ImageStatus status)
{
    if (status != ImageStatus::Decoded) {
        Require(image.width == 0 && image.height == 0 && image.GetPixels() == nullptr && image.hasAlpha == 0);
        return;
    }
    Require(image.GetPixels() != nullptr && image.width > 0 && image.height > 0);
    Require(std::int64_t(image.width) * image.height <= PELKBuffer::MAX_PIXELS);
    volatile std::uint32_t sink = image.GetPixel(0, 0) ^ image.GetPixel(image.width - 1, image.height - 1);
    (void)sink;
    if (image.hasAlpha == 0) {
        Require(image.GetPixel(image.width - 1, image.height - 1) >> 24 == 0);
    }
}

} // namespace pelk::fuzz
