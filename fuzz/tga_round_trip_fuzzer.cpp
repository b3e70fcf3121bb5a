// Writes arbitrary pixels with SaveTGA and reads them back: the image must
// come back exactly (the high byte, stored as alpha, is dropped on reading).

#include "drawing/buffer.h"
#include "fuzz_target.h"
#include "image_files/tga_writer.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using pelk::fuzz::Require;
    const std::uint32_t shape = pelk::fuzz::Word(data, size);
    // Up to 64 x 32: every shape of row and orientation, at little cost.
    const int width = 1 + static_cast<int>(shape & 0x3F);
    const int height = 1 + static_cast<int>((shape >> 8) & 0x1F);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = size > 4 ? 4 + (i * 4) % (size - 4) : 0;
        pixels[i] = pelk::fuzz::Word(data + at, size - at) ^ static_cast<std::uint32_t>(i);
    }

    const char* const path = pelk::fuzz::ScratchFile(".tga");
    Require(SaveTGA(width, height, pixels.data(), path) == 1);
    PELKBuffer image;
    Require(image.LoadTGAWithStatus(path) == TGAStatus::Decoded);
    Require(image.width == width && image.height == height);
    for (std::size_t i = 0; i < count; ++i) {
        Require(image.pixels[i] == (pixels[i] & 0x00FFFFFFu));
    }
    return 0;
}
