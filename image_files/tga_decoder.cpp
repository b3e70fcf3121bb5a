// Decodes true-colour TGA images, uncompressed (type 2) and run-length encoded
// (type 10), 24 or 32 bits per pixel, in all four pixel orders. Pixels are
// converted a run at a time straight from the read buffer into their row.
//
// Outcomes, all with the colour key, alpha and target reset as Create does:
//   - fewer than 18 bytes: an empty buffer (Unreadable);
//   - a colour map: zero pixels of the header's size, or an empty buffer
//     when the file cannot back that size (ColorMapped, told before any size);
//   - a size the file cannot back: an empty buffer (TooLarge);
//   - other image types, depths or order codes: zero pixels of the header's
//     size (NotDecoded);
//   - a file cut short: the missing bytes read as 0xFF (CutShort).

#include "tga_decoder.h"

#include "../files/read_buffer.h"
#include "tga_pixels.h"

#include <algorithm>
#include <cstdint>

namespace pelk::detail {

namespace {

constexpr std::size_t HEADER_SIZE = 18;
constexpr std::uint32_t UNCOMPRESSED_TRUE_COLOR = 2;
constexpr std::uint32_t RUN_LENGTH_TRUE_COLOR = 10;
// Many times the longest packet (a header byte and 128 32-bit pixels).
constexpr std::size_t READ_BUFFER_SIZE = 1 << 16;

struct Header {
    std::uint32_t idLength;
    std::uint32_t colorMapType;
    std::uint32_t imageType;
    int width;
    int height;
    std::uint32_t depth;
    std::uint32_t orderCode;
};

Header ParseHeader(const unsigned char* bytes)
{
    Header header{};
    header.idLength = bytes[0];
    header.colorMapType = bytes[1];
    header.imageType = bytes[2];
    // 3-7: colour-map fields, 8-11: x and y origin.
    header.width = bytes[12] | bytes[13] << 8;
    header.height = bytes[14] | bytes[15] << 8;
    header.depth = bytes[16];
    header.orderCode = std::uint32_t(bytes[17]) >> 4;
    return header;
}

// Size limit. A header may claim up to 65535 x 65535 pixels while the file
// holds a few bytes, and a cut-off file still decodes (missing bytes as
// 0xFF), so the claim alone would decide the allocation. No TGA encoding packs
// more than 64 pixels into a byte (a two-byte run-length packet of an 8-bit
// pixel stands for 128), so a claim beyond 64 pixels per byte after the header
// cannot be a real image. Small images (up to 256 x 256) pass regardless, so
// every small cut-off file still decodes with the 0xFF fill. An input of N
// bytes thus allocates at most max(2^16, 64 N) pixels.
constexpr std::uint64_t ALWAYS_ALLOWED_PIXELS = std::uint64_t(1) << 16;
constexpr std::uint64_t MOST_PIXELS_PER_BYTE = 64;

bool FileCanBack(const Header& header, std::uint64_t bytesAfterHeader)
{
    const std::uint64_t claimed = std::uint64_t(header.width) * std::uint64_t(header.height);
    return claimed <= ALWAYS_ALLOWED_PIXELS || claimed <= MOST_PIXELS_PER_BYTE * bytesAfterHeader;
}

// The image in the order the file stores it: rows by row pointer (top row
// first or bottom row first), each row left to right or right to left.
class FileOrder {
public:
    FileOrder(PELKBuffer& image, std::uint32_t orderCode, std::size_t pixelBytes)
        : pixels(image.pixels),
          width(std::size_t(image.width)),
          rowsLeft(image.height),
          topFirst((orderCode & 2) != 0),
          rightToLeft((orderCode & 1) != 0),
          bytesPerPixel(pixelBytes),
          row(topFirst ? 0 : image.height - 1),
          column(0)
    {
    }

    bool Done() const { return rowsLeft == 0; }
    // Pixels left in the current row; requires !Done().
    std::size_t RowLeft() const { return width - column; }

    // Stores count (at most RowLeft()) file pixels.
    void Convert(const unsigned char* in, std::size_t count)
    {
        ConvertFilePixels(in, bytesPerPixel, Target(), rightToLeft ? -1 : 1, count);
        Advance(count);
    }

    // Stores pixel count (at most RowLeft()) times.
    void Repeat(std::uint32_t pixel, std::size_t count)
    {
        std::uint32_t* const out = Target();
        std::fill_n(rightToLeft ? out - count + 1 : out, count, pixel);
        Advance(count);
    }

private:
    // Where the next pixel in file order goes.
    std::uint32_t* Target() const
    {
        std::uint32_t* const rowStart = pixels + std::size_t(row) * width;
        return rightToLeft ? rowStart + (width - 1 - column) : rowStart + column;
    }

    void Advance(std::size_t count)
    {
        column += count;
        if (column == width) {
            column = 0;
            row += topFirst ? 1 : -1;
            --rowsLeft;
        }
    }

    std::uint32_t* pixels;
    std::size_t width;
    int rowsLeft;
    bool topFirst;
    bool rightToLeft;
    std::size_t bytesPerPixel;
    int row;
    std::size_t column;
};

// Reads through a buffer in which every byte past the end of the file is
// 0xFF, noting whether that happened.
class PaddedInput {
public:
    explicit PaddedInput(ReadBuffer& input) : buffer(input), cutShort(false) {}

    // At least count (at most the buffer's capacity) bytes at the front.
    const unsigned char* Need(std::size_t count)
    {
        if (!buffer.FillPadded(count, 0xFF)) {
            cutShort = true;
        }
        return buffer.Data();
    }

    void Consume(std::size_t count) { buffer.Consume(count); }
    std::size_t Capacity() const { return buffer.Capacity(); }
    bool CutShort() const { return cutShort; }

private:
    ReadBuffer& buffer;
    bool cutShort;
};

void DecodeUncompressed(PaddedInput& input, FileOrder& order, std::size_t bytesPerPixel)
{
    const std::size_t mostPerRead = input.Capacity() / bytesPerPixel;
    while (!order.Done()) {
        const std::size_t count = std::min(order.RowLeft(), mostPerRead);
        const unsigned char* const bytes = input.Need(count * bytesPerPixel);
        order.Convert(bytes, count);
        input.Consume(count * bytesPerPixel);
    }
}

// Packets may run across row ends. One that runs past the last pixel stores
// nothing more: the rest of it is dropped.
void DecodeRunLength(PaddedInput& input, FileOrder& order, std::size_t bytesPerPixel)
{
    while (!order.Done()) {
        const std::size_t packet = input.Need(1)[0];
        if (packet > 127) {
            const std::uint32_t pixel = FilePixel(input.Need(1 + bytesPerPixel) + 1);
            input.Consume(1 + bytesPerPixel);
            for (std::size_t count = packet - 127; count > 0 && !order.Done();) {
                const std::size_t stored = std::min(count, order.RowLeft());
                order.Repeat(pixel, stored);
                count -= stored;
            }
        } else {
            const std::size_t total = packet + 1;
            const unsigned char* bytes = input.Need(1 + total * bytesPerPixel) + 1;
            for (std::size_t count = total; count > 0 && !order.Done();) {
                const std::size_t stored = std::min(count, order.RowLeft());
                order.Convert(bytes, stored);
                bytes += stored * bytesPerPixel;
                count -= stored;
            }
            input.Consume(1 + total * bytesPerPixel);
        }
    }
}

void SkipBytes(ReadBuffer& buffer, std::size_t count)
{
    while (count > 0 && buffer.Fill(std::min(count, buffer.Capacity())) > 0) {
        const std::size_t skipped = std::min(count, buffer.Available());
        buffer.Consume(skipped);
        count -= skipped;
    }
}

} // namespace

TGAStatus DecodeTGA(PELKBuffer& image, ByteSource& source)
{
    ReadBuffer buffer(source, READ_BUFFER_SIZE);
    if (buffer.Fill(HEADER_SIZE) < HEADER_SIZE) {
        image.Create(0, 0);
        return TGAStatus::Unreadable;
    }
    const Header header = ParseHeader(buffer.Data());
    buffer.Consume(HEADER_SIZE);
    const bool backed = FileCanBack(header, buffer.Remaining());
    // A colour map is told first, whatever size the header claims: a program
    // that refuses such files refuses every one of them.
    if (header.colorMapType != 0) {
        image.Create(backed ? header.width : 0, backed ? header.height : 0);
        return TGAStatus::ColorMapped;
    }
    if (!backed) {
        image.Create(0, 0);
        return TGAStatus::TooLarge;
    }
    // Decoded images get every pixel written (a cut-off file's missing bytes
    // as 0xFF), so only the others need the zero fill.
    const bool decodedType = header.imageType == UNCOMPRESSED_TRUE_COLOR || header.imageType == RUN_LENGTH_TRUE_COLOR;
    const bool decodedDepth = header.depth == 24 || header.depth == 32;
    const bool decoded = decodedType && decodedDepth && header.orderCode <= 3;
    if (decoded) {
        AllocateUnfilled(image, header.width, header.height);
    } else {
        image.Create(header.width, header.height);
    }
    if (image.pixels == nullptr && header.width > 0 && header.height > 0) {
        return TGAStatus::TooLarge;
    }
    if (!decoded) {
        return TGAStatus::NotDecoded;
    }
    SkipBytes(buffer, header.idLength);

    const std::size_t bytesPerPixel = header.depth / 8;
    FileOrder order(image, header.orderCode, bytesPerPixel);
    PaddedInput input(buffer);
    if (header.imageType == UNCOMPRESSED_TRUE_COLOR) {
        DecodeUncompressed(input, order, bytesPerPixel);
    } else {
        DecodeRunLength(input, order, bytesPerPixel);
    }
    return input.CutShort() ? TGAStatus::CutShort : TGAStatus::Decoded;
}

TGAStatus DecodeTGA(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    MemoryBytes source(data, size);
    return DecodeTGA(image, source);
}

} // namespace pelk::detail
