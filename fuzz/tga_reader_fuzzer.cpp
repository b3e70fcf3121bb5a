// Feeds arbitrary bytes to the TGA decoder as a whole file.

#include "imaging/buffer.h"
#include "imaging/tga_decoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A colour map ends the process by design, which the fuzzer would report
    // as a failure; clearing that byte keeps the rest of the input in play.
    // The copy holds exactly size bytes, so ASan still sees every overread.
    std::vector<unsigned char> file(data, data + size);
    if (file.size() > 1) {
        file[1] = 0;
    }
    PELKBuffer image;
    pelk::detail::DecodeTGA(image, file.data(), file.size());
    if (image.GetPixels() != nullptr) {
        // Touch the corners so a wrong size shows up as an overflow.
        volatile std::uint32_t sink = image.GetPixel(0, 0) ^ image.GetPixel(image.width - 1, image.height - 1);
        (void)sink;
    }
    return 0;
}
