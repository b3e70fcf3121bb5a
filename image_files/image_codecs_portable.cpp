// The portable codecs: stb_image's inflate and JPEG decoder, stb_image_write's
// deflate, and a table CRC-32. All in this one file, which holds the stb
// implementations, static so that they clash with no other copy.

#include "image_codecs.h"

#include "adler32.h"
#include "jpeg_scan_data.h"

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
// Zeroed memory: a scan that names a Huffman table the file never defined
// then reads that table as empty instead of uninitialised bytes.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace pelk::detail::portable {

namespace {

// Quality of stb's deflate: its hash chains are searched this deep.
constexpr int DEFLATE_QUALITY = 6;

bool FitsInt(std::size_t size)
{
    return size <= std::size_t(INT_MAX);
}

// The zlib header's window size is at most 32 KiB (CINFO 7), as every
// decoder that keeps a window needs.
bool WindowSizeAllowed(unsigned char compressionMethodAndInfo)
{
    return compressionMethodAndInfo >> 4 <= 7;
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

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

// The file without the ranges (in order, within it).
std::vector<unsigned char> WithoutExtraData(const unsigned char* data, std::size_t size, const JpegExtraData& extra)
{
    std::vector<unsigned char> kept;
    kept.reserve(size);
    const unsigned char* from = data;
    for (const auto& [begin, end] : extra) {
        kept.insert(kept.end(), from, begin);
        from = end;
    }
    kept.insert(kept.end(), from, data + size);
    return kept;
}

} // namespace

bool InflateZlib(const unsigned char* in, std::size_t inSize, unsigned char* out, std::size_t outSize)
{
    if (!FitsInt(inSize) || !FitsInt(outSize) || inSize < 2 || !WindowSizeAllowed(in[0])) {
        return false;
    }
    stbi__zbuf stream;
    stream.zbuffer = const_cast<unsigned char*>(in);
    stream.zbuffer_end = stream.zbuffer + inSize;
    if (stbi__do_zlib(&stream, reinterpret_cast<char*>(out), int(outSize), 0, 1) == 0 ||
        std::size_t(stream.zout - stream.zout_start) != outSize) {
        return false;
    }
    // stb checks neither the checksum nor what follows the compressed data,
    // and reads zeros past the end of its input. The input left over is what
    // it never took, less the whole bytes in its bit buffer. A stream that
    // took every byte had no room for its checksum (or ran past its end).
    if (stream.zbuffer >= stream.zbuffer_end) {
        return false;
    }
    const std::size_t end = std::size_t(stream.zbuffer - in) - std::size_t(stream.num_bits / 8);
    return end + 4 == inSize && BigEndian32(in + end) == Adler32(1, out, outSize);
}

std::vector<unsigned char> DeflateZlib(const unsigned char* in, std::size_t size)
{
    std::vector<unsigned char> stream;
    if (!FitsInt(size)) {
        return stream;
    }
    int length = 0;
    unsigned char* made = stbi_zlib_compress(const_cast<unsigned char*>(in), int(size), &length, DEFLATE_QUALITY);
    if (made != nullptr) {
        stream.assign(made, made + length);
        std::free(made);
    }
    return stream;
}

std::uint32_t Crc32(std::uint32_t crc, const unsigned char* data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

ImageStatus DecodeJPEG(PELKBuffer& image, const JpegLayout& layout, const unsigned char* data, std::size_t size)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!FitsInt(size)) {
        return ImageStatus::TooLarge;
    }
    // stb reads data that runs out as zeros, and says nothing; and it cannot
    // skip data past what a scan needs, which is left out of its copy.
    JpegExtraData extra;
    const ImageStatus scanData = CheckJpegScanData(layout, extra);
    if (scanData != ImageStatus::Decoded) {
        return scanData;
    }
    std::vector<unsigned char> trimmed;
    if (!extra.empty()) {
        trimmed = WithoutExtraData(data, size, extra);
        data = trimmed.data();
        size = trimmed.size();
    }
    // The walk of the segments refused any Huffman table of more than 256
    // values, past whose end this stb_image would write; stb walks the same
    // segments.
    if (stbi_info_from_memory(data, int(size), &width, &height, &channels) == 0) {
        return ImageStatus::Damaged;
    }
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
    stbi_image_free(rgb);
    return sized ? ImageStatus::Decoded : ImageStatus::TooLarge;
}

} // namespace pelk::detail::portable
