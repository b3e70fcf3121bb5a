// Feeds arbitrary bytes to the JPEG decoder as a whole file, with every set
// of codecs.

#include "fuzz_target.h"
#include "image_checks.h"
#include "imaging/buffer.h"
#include "imaging/image_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using pelk::detail::ImageCodecs;
    for (ImageCodecs codecs : {ImageCodecs::Portable, ImageCodecs::Native}) {
        if (pelk::detail::ForceImageCodecs(codecs) != codecs) {
            continue;
        }
        PELKBuffer image;
        const ImageStatus status = pelk::detail::DecodeJPEG(image, data, size);
        pelk::fuzz::CheckDecoded(image, status);
        // JPEG has no alpha: the top byte stays 0.
        for (int y = 0; y < image.height; y += 7) {
            pelk::fuzz::Require(image.hasAlpha == 0 && image.GetPixel(image.width - 1, y) >> 24 == 0);
        }
    }
    return 0;
}
