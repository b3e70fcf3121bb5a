// Feeds arbitrary bytes to the JPEG decoder as a whole file, with every set
// of codecs: the sets must give the same status and size, but for the
// disagreement named below.

#include "drawing/buffer.h"
#include "fuzz_target.h"
#include "image_checks.h"
#include "image_files/image_codecs.h"
#include "image_files/jpeg_layout.h"
#include "image_files/jpeg_scan_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using pelk::detail::ImageCodecs;
    PELKBuffer images[2];
    ImageStatus statuses[2] = {ImageStatus::Decoded, ImageStatus::Decoded};
    int decoded = 0;
    for (ImageCodecs codecs : {ImageCodecs::Portable, ImageCodecs::Native}) {
        if (pelk::detail::ForceImageCodecs(codecs) != codecs) {
            continue;
        }
        PELKBuffer& image = images[decoded];
        statuses[decoded] = pelk::detail::DecodeJPEG(image, data, size);
        pelk::fuzz::CheckDecoded(image, statuses[decoded]);
        // JPEG has no alpha: the top byte stays 0.
        for (int y = 0; y < image.height; y += 7) {
            pelk::fuzz::Require(image.hasAlpha == 0 && image.GetPixel(image.width - 1, y) >> 24 == 0);
        }
        ++decoded;
    }
    if (decoded == 2 && statuses[0] != statuses[1]) {
        // The disagreement left, damage the native decoder reads without a
        // word and the walk (with stb) refuses: a refinement's new
        // coefficient past its band, put past the band's end. Finding it in
        // the native set would mean walking every scan's codes, as costly as
        // the decoding.
        const pelk::detail::JpegLayout layout = pelk::detail::ReadJpegLayout(data, size);
        pelk::detail::JpegExtraData extra;
        pelk::fuzz::Require(statuses[0] == ImageStatus::Damaged &&
                            (statuses[1] == ImageStatus::Decoded || statuses[1] == ImageStatus::CutShort) &&
                            pelk::detail::CheckJpegScanData(layout, extra) == ImageStatus::Damaged);
    } else if (decoded == 2) {
        pelk::fuzz::Require(images[0].width == images[1].width && images[0].height == images[1].height);
    }
    return 0;
}
