// The portable codecs: stb_image's inflate and JPEG decoder, stb_image_write's
// deflate, and a table CRC-32. All in this one file, which holds the stb
// implementations, static so that they clash with no other copy.

#include "image_codecs.h"

#include <array>
#include <climits>
#include <cstdlib>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_SUPPORT_ZLIB
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace pelk::detail::portable {

namespace {

// Quality of stb's deflate: its hash chains are searched this deep.
constexpr int DEFLATE_QUALITY = 6;

// stb takes its lengths as int, so a size goes through here before each cast; a larger one would
// change value in the cast.
bool FitsInt(std::size_t size)
{
    return size <= std::size_t(INT_MAX);
}

// Entry n is what eight shift steps of the reflected CRC-32 polynomial make of the byte n. For n =
// 128, seven plain shifts leave 1 and the eighth gives 0xEDB88320.
std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

} // namespace

bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize)
{
    if (!FitsInt(inSize) || !FitsInt(outSize)) {
        return false;
    }
    // The output buffer is fixed: stb returns -1 for a bad stream and also for one that would
    // inflate past outSize.
    const int got = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out), int(outSize),
                                            reinterpret_cast<const char*>(in), int(inSize));
    // A stream that ends early but cleanly gives fewer bytes, which fails too, so the caller never
    // reads a tail that was not written.
    return got >= 0 && std::size_t(got) == outSize;
}

// An empty result means failure; it cannot be mistaken for success, since even empty input
// deflates to a stream with a header and checksum.
std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size)
{
    std::vector<unsigned char> stream;
    if (!FitsInt(size)) {
        return stream;
    }
    int length = 0;
    // stb's parameter lacks const, but it only reads the input.
    unsigned char* made = stbi_zlib_compress(const_cast<unsigned char*>(in), int(size), &length, DEFLATE_QUALITY);
    if (made != nullptr) {
        stream.assign(made, made + length);
        std::free(made);
    }
    return stream;
}

// The complement on entry undoes the one on return, so a checksum can be continued: start with 0,
// then pass the last result with the next bytes.
std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

// The image is emptied first, so a refused file does not leave the previous picture behind.
ImageStatus DecodeJPEG(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    image.Create(0, 0);
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!FitsInt(size)) {
        return ImageStatus::TooLarge;
    }
    // Only the header is parsed here, so the claimed size is checked before the decoder allocates
    // memory for it.
    if (stbi_info_from_memory(data, int(size), &width, &height, &channels) == 0) {
        return ImageStatus::Damaged;
    }
    // Multiplied in 64 bits, as the product of two int sides can overflow int.
    const std::uint64_t claimed = std::uint64_t(width) * std::uint64_t(height);
    if (claimed > std::uint64_t(PELKBuffer::MAX_PIXELS) || !JpegCanHold(claimed, size)) {
        return ImageStatus::TooLarge;
    }
    // Asking for 3 channels makes stb expand grey files to RGB as well, so the loop below has one
    // layout to pack.
    unsigned char* rgb = stbi_load_from_memory(data, int(size), &width, &height, &channels, 3);
    if (rgb == nullptr) {
        return ImageStatus::Damaged;
    }
    const bool sized = AllocateUnfilled(image, width, height);
    if (sized) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* in = rgb + 3 * i;
            image.pixels[i] = std::uint32_t(in[0]) << 16 | std::uint32_t(in[1]) << 8 | in[2];
        }
    }
    // Freed on both outcomes, as the decoded copy is still held when the image could not be
    // allocated.
    stbi_image_free(rgb);
    return sized ? ImageStatus::Decoded : ImageStatus::TooLarge;
}

} // namespace pelk::detail::portable
