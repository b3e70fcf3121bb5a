// Decodes true-colour TGA images, uncompressed (type 2) and run-length encoded
// (type 10), 24 or 32 bits per pixel, in all four pixel orders.
//
// Outcomes, all through Create (so colour key, alpha and target are reset):
//   - fewer than 18 bytes, or a size the file cannot back: an empty buffer;
//   - a colour map: the process ends with status 1;
//   - other image types, depths or order codes: zero pixels of the header's size;
//   - a file cut short: the missing bytes read as 0xFF.

#include "tga_decoder.h"

#include "buffer.h"
#include "byte_cursor.h"

#include <cstdint>
#include <cstdlib>

namespace pelk::detail {

namespace {

constexpr std::size_t HEADER_SIZE = 18;
constexpr std::uint32_t UNCOMPRESSED_TRUE_COLOUR = 2;
constexpr std::uint32_t RUN_LENGTH_TRUE_COLOUR = 10;

struct Header {
    std::uint32_t idLength;
    std::uint32_t colourMapType;
    std::uint32_t imageType;
    int width;
    int height;
    std::uint32_t depth;
    std::uint32_t orderCode;
};

Header ReadHeader(ByteCursor& cursor)
{
    Header header{};
    header.idLength = cursor.Next();
    header.colourMapType = cursor.Next();
    header.imageType = cursor.Next();
    cursor.Skip(5 + 4); // colour-map fields, x and y origin
    header.width = static_cast<int>(cursor.NextLittleEndian16());
    header.height = static_cast<int>(cursor.NextLittleEndian16());
    header.depth = cursor.Next();
    header.orderCode = cursor.Next() >> 4;
    return header;
}

// Size limit. A header may claim up to 65535 x 65535 pixels while the file
// holds a few bytes, and a cut-off file still decodes (missing bytes as
// 0xFF), so the claim alone would decide the allocation. No TGA encoding packs
// more than 64 pixels into a byte (a two-byte run-length packet of an 8-bit
// pixel stands for 128), so a claim beyond 64 pixels per byte after the header
// cannot be a real image. Small images (up to 1024 x 1024) pass regardless, so
// every small cut-off file still decodes with the 0xFF fill.
constexpr std::int64_t ALWAYS_ALLOWED_PIXELS = std::int64_t(1) << 20;
constexpr std::int64_t MOST_PIXELS_PER_BYTE = 64;

bool FileCanBack(const Header& header, std::size_t fileSize)
{
    const std::int64_t claimed = std::int64_t(header.width) * header.height;
    const std::int64_t bytesAfterHeader = static_cast<std::int64_t>(fileSize - HEADER_SIZE);
    return claimed <= ALWAYS_ALLOWED_PIXELS || claimed <= MOST_PIXELS_PER_BYTE * bytesAfterHeader;
}

// Walks the image in the order the file stores it. Order code bit 0: rows run
// right to left; bit 1: the top row comes first.
class FileOrder {
public:
    FileOrder(PELKBuffer& image, std::uint32_t orderCode)
        : pixels(image.pixels),
          width(image.width),
          rowsLeft(image.height),
          rowStep((orderCode & 2) != 0 ? 1 : -1),
          row(rowStep > 0 ? 0 : image.height - 1),
          columnStep((orderCode & 1) != 0 ? -1 : 1),
          firstColumn(columnStep > 0 ? 0 : image.width - 1),
          endColumn(columnStep > 0 ? image.width : -1),
          column(firstColumn)
    {
    }

    bool Done() const { return rowsLeft == 0; }

    // Requires !Done().
    void Store(std::uint32_t pixel)
    {
        pixels[std::ptrdiff_t(row) * width + column] = pixel;
        column += columnStep;
        if (column == endColumn) {
            column = firstColumn;
            row += rowStep;
            --rowsLeft;
        }
    }

private:
    std::uint32_t* pixels;
    int width;
    int rowsLeft;
    int rowStep;
    int row;
    int columnStep;
    int firstColumn;
    int endColumn;
    int column;
};

// Blue, green, red and, in 32-bit files, an alpha byte that is dropped.
std::uint32_t ReadPixel(ByteCursor& cursor, std::uint32_t depth)
{
    const std::uint32_t blue = cursor.Next();
    const std::uint32_t green = cursor.Next();
    const std::uint32_t red = cursor.Next();
    if (depth == 32) {
        cursor.Next();
    }
    return red << 16 | green << 8 | blue;
}

void DecodeUncompressed(ByteCursor& cursor, FileOrder& order, std::uint32_t depth)
{
    while (!order.Done()) {
        order.Store(ReadPixel(cursor, depth));
    }
}

// Packets may run across row ends. One that runs past the last pixel stores
// nothing more: the rest of it is dropped.
void DecodeRunLength(ByteCursor& cursor, FileOrder& order, std::uint32_t depth)
{
    while (!order.Done()) {
        const std::uint32_t packet = cursor.Next();
        if (packet > 127) {
            const std::uint32_t pixel = ReadPixel(cursor, depth);
            for (std::uint32_t count = packet - 127; count > 0 && !order.Done(); --count) {
                order.Store(pixel);
            }
        } else {
            for (std::uint32_t count = packet + 1; count > 0 && !order.Done(); --count) {
                order.Store(ReadPixel(cursor, depth));
            }
        }
    }
}

} // namespace

void DecodeTGA(PELKBuffer& image, const unsigned char* data, std::size_t size)
{
    if (data == nullptr || size < HEADER_SIZE) {
        image.Create(0, 0);
        return;
    }
    ByteCursor cursor(data, size);
    const Header header = ReadHeader(cursor);
    if (header.colourMapType != 0) {
        std::exit(1);
    }
    if (!FileCanBack(header, size)) {
        image.Create(0, 0);
        return;
    }
    image.Create(header.width, header.height);
    cursor.Skip(header.idLength);

    const bool decodedDepth = header.depth == 24 || header.depth == 32;
    if (!decodedDepth || header.orderCode > 3) {
        return;
    }
    FileOrder order(image, header.orderCode);
    if (header.imageType == UNCOMPRESSED_TRUE_COLOUR) {
        DecodeUncompressed(cursor, order, header.depth);
    } else if (header.imageType == RUN_LENGTH_TRUE_COLOUR) {
        DecodeRunLength(cursor, order, header.depth);
    }
}

} // namespace pelk::detail
