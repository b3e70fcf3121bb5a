// Feeds arbitrary bytes to the PNG decoder as a whole file, with every set
// of codecs and inflated a piece at a time too: PNG is lossless, so every
// way must give the same status and the same image.

#include "drawing/buffer.h"
#include "fuzz_target.h"
#include "image_checks.h"
#include "image_files/image_codecs.h"
#include "image_files/png_decoder.h"

#include <cstring>

namespace {

void RequireSameImage(const PELKBuffer& a, ImageStatus aStatus, const PELKBuffer& b, ImageStatus bStatus)
{
    pelk::fuzz::Require(aStatus == bStatus);
    pelk::fuzz::Require(a.width == b.width && a.height == b.height && a.hasAlpha == b.hasAlpha);
    pelk::fuzz::Require(a.pixels == b.pixels ||
                        std::memcmp(a.pixels, b.pixels, std::size_t(b.width) * std::size_t(b.height) * 4) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using pelk::detail::ImageCodecs;
    PELKBuffer portable;
    pelk::detail::ForceImageCodecs(ImageCodecs::Portable);
    const ImageStatus portableStatus = pelk::detail::DecodePNG(portable, data, size);
    pelk::fuzz::CheckDecoded(portable, portableStatus);
    PELKBuffer pieces;
    const std::uint64_t whole = pelk::detail::SetPngWholeInflation(0);
    const ImageStatus piecesStatus = pelk::detail::DecodePNG(pieces, data, size);
    pelk::detail::SetPngWholeInflation(whole);
    pelk::fuzz::CheckDecoded(pieces, piecesStatus);
    RequireSameImage(pieces, piecesStatus, portable, portableStatus);
    if (pelk::detail::ForceImageCodecs(ImageCodecs::Native) != ImageCodecs::Native) {
        return 0;
    }
    PELKBuffer native;
    const ImageStatus nativeStatus = pelk::detail::DecodePNG(native, data, size);
    pelk::fuzz::CheckDecoded(native, nativeStatus);
    RequireSameImage(native, nativeStatus, portable, portableStatus);
    return 0;
}
