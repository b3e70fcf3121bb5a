// Feeds arbitrary bytes to the TGA decoder as a whole file.

#include "drawing/buffer.h"
#include "fuzz_target.h"
#include "image_files/tga_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PELKBuffer image;
    const TGAStatus status = pelk::detail::DecodeTGA(image, data, size);
    if (image.GetPixels() != nullptr) {
        // Touch the corners so a wrong size shows up as an overflow.
        volatile std::uint32_t sink = image.GetPixel(0, 0) ^ image.GetPixel(image.width - 1, image.height - 1);
        (void)sink;
        // The allocation bound: no more than max(2^16, 64 per byte) pixels.
        const std::uint64_t pixels = std::uint64_t(image.width) * std::uint64_t(image.height);
        pelk::fuzz::Require(pixels <= 65536 || pixels <= 64 * std::uint64_t(size));
    }
    pelk::fuzz::Require((status == TGAStatus::Unreadable) == (size < 18));
    if (image.GetPixels() != nullptr) {
        pelk::fuzz::Require(image.width == (data[12] | data[13] << 8) && image.height == (data[14] | data[15] << 8));
    }
    return 0;
}
