// Decodes PNG files held whole in memory: the chunks are checked and
// collected, the image data inflated in one step into its filtered rows,
// then each row is unfiltered in place and turned into pixels.

#include "png_decoder.h"

#include "image_codecs.h"
#include "png_rows.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace pelk::detail {

namespace {

constexpr std::size_t CHUNK_FRAME = 12; // length, type, CRC
constexpr std::uint32_t LARGEST_LENGTH = 0x7FFFFFFFu;
// Deflate packs no more than 1032 bytes into one, so image data that would
// inflate to more than this many times its size is cut short or a bomb.
constexpr std::uint64_t MOST_INFLATION = 1032;

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned depth = 0;
    unsigned colorType = 0;
    bool interlaced = false;
};

bool DepthAllowed(unsigned colorType, unsigned depth)
{
    switch (colorType) {
    case PNG_GREY: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PNG_PALETTE: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case PNG_RGB:
    case PNG_GREY_ALPHA:
    case PNG_RGBA: return depth == 8 || depth == 16;
    default: return false;
    }
}

bool ParseHeader(const unsigned char* data, std::uint32_t length, Header& header)
{
    if (length != 13) {
        return false;
    }
    header.width = BigEndian32(data);
    header.height = BigEndian32(data + 4);
    header.depth = data[8];
    header.colorType = data[9];
    const unsigned compression = data[10];
    const unsigned filtering = data[11];
    const unsigned interlace = data[12];
    header.interlaced = interlace == 1;
    return header.width > 0 && header.height > 0 && header.width <= LARGEST_LENGTH && header.height <= LARGEST_LENGTH &&
           DepthAllowed(header.colorType, header.depth) && compression == 0 && filtering == 0 && interlace <= 1;
}

// What the chunks hold that decoding needs.
struct Chunks {
    Header header;
    const unsigned char* palette = nullptr;
    std::size_t paletteCount = 0;
    const unsigned char* transparency = nullptr;
    std::size_t transparencySize = 0;
    // The image data chunks' contents, in order.
    std::vector<std::pair<const unsigned char*, std::size_t>> data;
    std::uint64_t dataSize = 0;
    bool ended = false; // IEND was reached
    // A transparency chunk was taken: any later one is ignored.
    bool transparencyTaken = false;
};

// Whether a transparency chunk of `length` bytes fits the image as read so
// far: one 16-bit grey or RGB sample value, or at most one alpha a palette
// entry, after the palette. Others are ignored, as the reference decoder does.
bool TransparencyFits(const Chunks& chunks, std::uint32_t length)
{
    switch (chunks.header.colorType) {
    case PNG_GREY: return length == 2;
    case PNG_RGB: return length == 6;
    case PNG_PALETTE: return length > 0 && length <= chunks.paletteCount;
    default: return false;
    }
}

bool IsType(const unsigned char* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

// Walks the chunks up to IEND or the end of the file. Unknown ancillary
// chunks (lower-case first letter) are skipped, unknown critical ones refused.
ImageStatus ReadChunks(const unsigned char* data, std::size_t size, Chunks& chunks)
{
    std::size_t at = sizeof PNG_SIGNATURE;
    bool first = true;
    while (size - at >= CHUNK_FRAME) {
        const std::uint32_t length = BigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        const unsigned char* body = type + 4;
        if (length > LARGEST_LENGTH) {
            return ImageStatus::Damaged;
        }
        if (length > size - at - CHUNK_FRAME) {
            return first ? ImageStatus::Unreadable : ImageStatus::CutShort;
        }
        if (Crc32(0, type, length + 4) != BigEndian32(body + length)) {
            return ImageStatus::Damaged;
        }
        at += CHUNK_FRAME + length;
        const bool isHeader = IsType(type, "IHDR");
        if (first != isHeader) {
            return ImageStatus::Damaged;
        }
        first = false;
        if (isHeader) {
            if (!ParseHeader(body, length, chunks.header)) {
                return ImageStatus::Damaged;
            }
        } else if (IsType(type, "IDAT")) {
            chunks.data.emplace_back(body, length);
            chunks.dataSize += length;
        } else if (IsType(type, "IEND")) {
            chunks.ended = true;
            return ImageStatus::Decoded;
        } else if (IsType(type, "PLTE")) {
            if (length == 0 || length % 3 != 0 || length > 3 * 256) {
                return ImageStatus::Damaged;
            }
            if (chunks.data.empty()) {
                chunks.palette = body;
                chunks.paletteCount = length / 3;
                // Transparency belongs after the palette: one before it is dropped.
                chunks.transparency = nullptr;
                chunks.transparencySize = 0;
            }
        } else if (IsType(type, "tRNS")) {
            if (chunks.data.empty() && !chunks.transparencyTaken && TransparencyFits(chunks, length)) {
                chunks.transparency = body;
                chunks.transparencySize = length;
                chunks.transparencyTaken = true;
            }
        } else if ((type[0] & 0x20) == 0) {
            return ImageStatus::Damaged;
        }
    }
    return first ? ImageStatus::Unreadable : ImageStatus::CutShort;
}

// One image of the seven Adam7 passes, or the whole image.
struct Pass {
    std::uint32_t x0, y0, dx, dy;
};
constexpr Pass WHOLE_IMAGE = {0, 0, 1, 1};
constexpr Pass ADAM7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::uint32_t PassSide(std::uint32_t side, std::uint32_t start, std::uint32_t step)
{
    return side > start ? (side - start + step - 1) / step : 0;
}

class PngImage {
public:
    explicit PngImage(const Chunks& chunks)
        : header(chunks.header),
          bitsPerPixel(std::uint64_t(PngChannels(header.colorType)) * header.depth),
          pixelBytes(bitsPerPixel < 8 ? 1 : bitsPerPixel / 8),
          pixels(header.colorType, header.depth, chunks.palette, chunks.paletteCount, chunks.transparency,
                 chunks.transparencySize),
          passes(header.interlaced ? ADAM7 : &WHOLE_IMAGE),
          passCount(header.interlaced ? 7 : 1)
    {
    }

    // Bytes of a row of `width` pixels, its filter type byte not counted.
    std::uint64_t RowBytes(std::uint32_t width) const { return (width * bitsPerPixel + 7) / 8; }

    // The inflated size of the image data: every pass's rows, each with its
    // filter type byte.
    std::uint64_t FilteredSize() const
    {
        std::uint64_t total = 0;
        for (std::size_t p = 0; p < passCount; ++p) {
            const std::uint32_t width = PassSide(header.width, passes[p].x0, passes[p].dx);
            const std::uint32_t height = PassSide(header.height, passes[p].y0, passes[p].dy);
            if (width > 0) {
                total += std::uint64_t(height) * (1 + RowBytes(width));
            }
        }
        return total;
    }

    bool HasAlpha() const { return pixels.HasAlpha(); }

    // Unfilters the inflated rows and writes their pixels into image, sized
    // already; false for a filter type that does not exist.
    bool Store(unsigned char* filtered, PELKBuffer& image) const
    {
        const std::vector<unsigned char> zeros(std::size_t(RowBytes(header.width)), 0);
        std::vector<std::uint32_t> passRow(header.interlaced ? header.width : 0);
        for (std::size_t p = 0; p < passCount; ++p) {
            const Pass& pass = passes[p];
            const std::uint32_t width = PassSide(header.width, pass.x0, pass.dx);
            const std::uint32_t height = PassSide(header.height, pass.y0, pass.dy);
            if (width == 0 || height == 0) {
                continue;
            }
            const std::size_t rowBytes = std::size_t(RowBytes(width));
            const unsigned char* prior = zeros.data();
            for (std::uint32_t r = 0; r < height; ++r) {
                unsigned char* row = filtered + 1;
                if (!UnfilterPngRow(filtered[0], row, prior, rowBytes, pixelBytes)) {
                    return false;
                }
                std::uint32_t* const imageRow = image.pixels + std::size_t(pass.y0 + r * pass.dy) * header.width;
                if (!header.interlaced) {
                    pixels.Convert(row, imageRow, width);
                } else {
                    pixels.Convert(row, passRow.data(), width);
                    for (std::uint32_t i = 0; i < width; ++i) {
                        imageRow[pass.x0 + i * pass.dx] = passRow[i];
                    }
                }
                prior = row;
                filtered += 1 + rowBytes;
            }
        }
        return true;
    }

private:
    Header header;
    std::uint64_t bitsPerPixel;
    std::size_t pixelBytes;
    PngPixels pixels;
    const Pass* passes;
    std::size_t passCount;
};

// The image data as one run of bytes: the chunk itself when there is one,
// else the chunks copied together into `joined`.
const unsigned char* JoinData(const Chunks& chunks, std::unique_ptr<unsigned char[]>& joined)
{
    if (chunks.data.size() == 1) {
        return chunks.data[0].first;
    }
    joined.reset(new (std::nothrow) unsigned char[std::size_t(chunks.dataSize)]);
    if (joined == nullptr) {
        return nullptr;
    }
    std::size_t at = 0;
    for (const auto& [bytes, length] : chunks.data) {
        std::memcpy(joined.get() + at, bytes, length);
        at += length;
    }
    return joined.get();
}

ImageStatus Decode(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    Chunks chunks;
    const ImageStatus read = ReadChunks(data, size, chunks);
    // A file cut short after its header may still hold every pixel.
    if (read != ImageStatus::Decoded && read != ImageStatus::CutShort) {
        return read;
    }
    const Header& header = chunks.header;
    if (header.colorType == PNG_PALETTE && chunks.palette == nullptr) {
        return chunks.ended ? ImageStatus::Damaged : ImageStatus::CutShort;
    }
    if (std::uint64_t(header.width) * header.height > std::uint64_t(PELKBuffer::MAX_PIXELS)) {
        return ImageStatus::TooLarge;
    }
    // Whatever is missing, a file that ends early is reported as such.
    const ImageStatus broken = chunks.ended ? ImageStatus::Damaged : ImageStatus::CutShort;
    const PngImage png(chunks);
    const std::uint64_t filteredSize = png.FilteredSize();
    if (chunks.dataSize == 0) {
        return broken;
    }
    if (filteredSize > MOST_INFLATION * chunks.dataSize) {
        return chunks.ended ? ImageStatus::TooLarge : ImageStatus::CutShort;
    }
    std::unique_ptr<unsigned char[]> joined;
    const unsigned char* compressed = JoinData(chunks, joined);
    std::unique_ptr<unsigned char[]> filtered(new (std::nothrow) unsigned char[std::size_t(filteredSize)]);
    if (compressed == nullptr || filtered == nullptr) {
        return ImageStatus::TooLarge;
    }
    if (!InflateZlib(compressed, std::size_t(chunks.dataSize), filtered.get(), std::size_t(filteredSize))) {
        return broken;
    }
    joined.reset();
    if (!AllocateUnfilled(image, int(header.width), int(header.height))) {
        return ImageStatus::TooLarge;
    }
    if (!png.Store(filtered.get(), image)) {
        image.Create(0, 0);
        return ImageStatus::Damaged;
    }
    // An image with alpha draws by it.
    image.hasAlpha = png.HasAlpha() ? 1 : 0;
    image.SetPixelAlpha(image.hasAlpha);
    return ImageStatus::Decoded;
}

} // namespace

bool HasPngSignature(const unsigned char* data, std::size_t size)
{
    return size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
}

ImageStatus DecodePNG(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    image.Create(0, 0);
    if (!HasPngSignature(data, size)) {
        return ImageStatus::Unreadable;
    }
    return Decode(image, data, size);
}

} // namespace pelk::detail
