#include "image_codecs.h"

#include "../detail/forced_choice.h"
#include "jpeg_layout.h"

namespace pelk::detail {

namespace {

constexpr std::uint64_t ALWAYS_ALLOWED_PIXELS = std::uint64_t(1) << 16;
constexpr std::uint64_t MOST_PIXELS_PER_BYTE = 512;
// Progressive files have about ten scans; thousands are an attack on the
// time each scan takes over the whole image.
constexpr unsigned MOST_SCANS = 1000;
// The widest and tallest JPEG the reference decoder reads.
constexpr std::uint32_t MOST_JPEG_SIDE = 65500;

ForcedChoice<ImageCodecs> active;

// Every 8 x 8 block costs at least one bit of Huffman-coded data, so N
// bytes of entropy-coded data hold at most 512 N pixels; a claim beyond that
// is a file cut short or a decompression bomb, refused before anything is
// allocated for it. Small images pass regardless.
bool EntropyCanHold(std::uint64_t pixels, std::uint64_t entropyBytes)
{
    return pixels <= ALWAYS_ALLOWED_PIXELS || pixels / MOST_PIXELS_PER_BYTE <= entropyBytes;
}

// Each scan costs a pass over the blocks of its components, whatever data
// it holds: many scans of little data over a large image (empty scans of a
// progressive file) are refused, as they cost time no image needs.
bool ScansAffordable(std::uint64_t pixels, unsigned scans, std::uint64_t entropyBytes)
{
    constexpr std::uint64_t MOST_PIXEL_PASSES_PER_BYTE = 32 * MOST_PIXELS_PER_BYTE;
    const std::uint64_t passes = pixels * scans;
    return passes <= ALWAYS_ALLOWED_PIXELS * MOST_SCANS || passes / MOST_PIXEL_PASSES_PER_BYTE <= entropyBytes;
}

ImageStatus JpegLayoutStatus(const JpegLayout& layout)
{
    if (layout.status != ImageStatus::Decoded) {
        return layout.status;
    }
    // Every coding, read or not.
    const std::uint64_t claimed = std::uint64_t(layout.width) * layout.height;
    if (claimed > std::uint64_t(PELKBuffer::MAX_PIXELS) || layout.width > MOST_JPEG_SIDE ||
        layout.height > MOST_JPEG_SIDE || !EntropyCanHold(claimed, layout.entropyBytes) ||
        !ScansAffordable(claimed, layout.scans, layout.entropyBytes)) {
        return ImageStatus::TooLarge;
    }
    // Grey, and YCbCr or RGB colour: CMYK and other models are not read.
    if (!layout.codingRead || (layout.components != 1 && layout.components != 3)) {
        return ImageStatus::NotDecoded;
    }
    return layout.scans > MOST_SCANS ? ImageStatus::Damaged : ImageStatus::Decoded;
}

} // namespace

ImageCodecs DetectedImageCodecs()
{
#if PELK_NATIVE_IMAGE_CODECS
    return ImageCodecs::Native;
#else
    return ImageCodecs::Portable;
#endif
}

ImageCodecs ForceImageCodecs(ImageCodecs codecs)
{
    return active.Force(codecs, DetectedImageCodecs());
}

std::vector<ImageCodecs> BuiltImageCodecs()
{
    return ForcedChoice<ImageCodecs>::UpTo(DetectedImageCodecs());
}

const char* ImageCodecsName(ImageCodecs codecs)
{
    return codecs == ImageCodecs::Native ? "Native" : "Portable";
}

#if PELK_NATIVE_IMAGE_CODECS
#define PELK_IMAGE_CODEC(call)                                                                                         \
    (active.Active(DetectedImageCodecs) == ImageCodecs::Native ? native::call : portable::call)
#else
#define PELK_IMAGE_CODEC(call) portable::call
#endif

bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize)
{
    return PELK_IMAGE_CODEC(InflateZlib(in, inSize, out, outSize));
}

std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size)
{
    return PELK_IMAGE_CODEC(DeflateZlib(in, size));
}

std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size)
{
    return PELK_IMAGE_CODEC(Crc32(crc, data, size));
}

ImageStatus DecodeJPEG(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    image.Create(0, 0);
    const JpegLayout layout = ReadJpegLayout(data, size);
    const ImageStatus status = JpegLayoutStatus(layout);
    if (status != ImageStatus::Decoded) {
        return status;
    }
    return PELK_IMAGE_CODEC(DecodeJPEG(image, layout, data, size));
}

#undef PELK_IMAGE_CODEC

} // namespace pelk::detail
