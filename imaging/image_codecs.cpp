/*
 * Routes zlib, CRC-32 and JPEG calls to the native or portable set. One process-wide variable
 * holds the choice: it starts as the detected set on first use, and ForceImageCodecs replaces it.
 * Builds without PELK_NATIVE_IMAGE_CODECS call the portable set directly.
 */
#include "image_codecs.h"

namespace pelk::detail {

namespace {

ImageCodecs& Active()
{
    static ImageCodecs active = DetectedImageCodecs();
    return active;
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

ImageCodecs ActiveImageCodecs()
{
    return Active();
}

ImageCodecs ForceImageCodecs(ImageCodecs codecs)
{
    // Relies on the enum order Portable < Native: asking for Native where only Portable is
    // detected gives Portable.
    Active() = codecs <= DetectedImageCodecs() ? codecs : DetectedImageCodecs();
    return Active();
}

bool JpegCanHold(std::uint64_t pixels, std::size_t size)
{
    constexpr std::uint64_t ALWAYS_ALLOWED_PIXELS = std::uint64_t(1) << 16;
    constexpr std::uint64_t MOST_PIXELS_PER_BYTE = 512;
    // Dividing the pixels, not multiplying the size, cannot overflow. The quotient rounds down, so
    // 1000 bytes admit up to 512511 pixels.
    return pixels <= ALWAYS_ALLOWED_PIXELS || pixels / MOST_PIXELS_PER_BYTE <= size;
}

const char* ImageCodecsName(ImageCodecs codecs)
{
    return codecs == ImageCodecs::Native ? "Native" : "Portable";
}

#if PELK_NATIVE_IMAGE_CODECS
#define PELK_IMAGE_CODEC(call) (Active() == ImageCodecs::Native ? native::call : portable::call)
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
    return PELK_IMAGE_CODEC(DecodeJPEG(image, data, size));
}

#undef PELK_IMAGE_CODEC

} // namespace pelk::detail
