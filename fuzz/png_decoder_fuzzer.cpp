// Feeds arbitrary bytes to the PNG decoder as a whole file, with every set
// of codecs: PNG is lossless, so the sets must give the same status and the
// same image.

#include "fuzz_target.h"
#include "image_checks.h"
#include "imaging/buffer.h"
#include "imaging/image_codecs.h"
#include "imaging/png_decoder.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using pelk::detail::ImageCodecs;
    PELKBuffer portable;
    PELKBuffer native;
    pelk::detail::ForceImageCodecs(ImageCodecs::Portable);
    const ImageStatus portableStatus = pelk::detail::DecodePNG(portable, data, size);
    pelk::fuzz::CheckDecoded(portable, portableStatus);
    if (pelk::detail::ForceImageCodecs(ImageCodecs::Native) != ImageCodecs::Native) {
        return 0;
    }
    const ImageStatus nativeStatus = pelk::detail::DecodePNG(native, data, size);
    pelk::fuzz::CheckDecoded(native, nativeStatus);
    pelk::fuzz::Require(portableStatus == nativeStatus);
    pelk::fuzz::Require(portable.width == native.width && portable.height == native.height &&
                        portable.hasAlpha == native.hasAlpha);
    pelk::fuzz::Require(
        portable.pixels == native.pixels ||
        std::memcmp(portable.pixels, native.pixels, std::size_t(native.width) * std::size_t(native.height) * 4) == 0);
    return 0;
}
