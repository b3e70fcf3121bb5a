// Decodes PNG files held whole in memory: the chunks are checked and
// collected, the image data inflated (in one step into its filtered rows,
// or a piece at a time for a large image), then each row is unfiltered and
// turned into pixels.

#include "png_decoder.h"

#include "image_codecs.h"
#include "png_rows.h"
#include "zlib_reader.h"

#include <algorithm>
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
    ZlibReader::Pieces data;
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

// Rows are unfiltered and converted a piece at a time, so that no buffer
// is as wide as a whole row: a multiple of every pixel size (1, 2, 3, 4, 6
// and 8 bytes) and of 8 pixels of any depth.
constexpr std::size_t PIECE_BYTES = 65520;
constexpr std::size_t MOST_PIXEL_BYTES = 8;
// Image data that inflates to at most this (with its chunks joined) is
// inflated whole; larger data is inflated a piece at a time, so that what a
// decode holds besides the image stays within a quarter of it and 16 MiB.
constexpr std::uint64_t WHOLE_INFLATION = std::uint64_t(12) << 20;
std::uint64_t wholeInflation = WHOLE_INFLATION;
// Before the image is allocated, this much of a large image's rows is
// inflated and its filter types checked: damage there costs no image.
constexpr std::size_t FIRST_ROWS = std::size_t(8) << 20;

class PngImage {
public:
    explicit PngImage(const Chunks& chunks)
        : header(chunks.header),
          bitsPerPixel(std::uint64_t(PngChannels(header.colorType)) * header.depth),
          pixelBytes(bitsPerPixel < 8 ? 1 : std::size_t(bitsPerPixel / 8)), // at most 8
          pixels(header.colorType, header.depth, chunks.palette, chunks.paletteCount, chunks.transparency,
                 chunks.transparencySize),
          passes(header.interlaced ? ADAM7 : &WHOLE_IMAGE),
          passCount(header.interlaced ? 7 : 1)
    {
    }

    // Bytes of a row of `width` pixels, its filter type byte not counted.
    std::uint64_t RowBytes(std::uint32_t width) const { return (width * bitsPerPixel + 7) / 8; }

    std::uint32_t PassWidth(std::size_t p) const { return PassSide(header.width, passes[p].x0, passes[p].dx); }
    std::uint32_t PassHeight(std::size_t p) const
    {
        return PassWidth(p) == 0 ? 0 : PassSide(header.height, passes[p].y0, passes[p].dy);
    }

    // The inflated size of the image data: every pass's rows, each with its
    // filter type byte.
    std::uint64_t FilteredSize() const
    {
        std::uint64_t total = 0;
        for (std::size_t p = 0; p < passCount; ++p) {
            total += std::uint64_t(PassHeight(p)) * (1 + RowBytes(PassWidth(p)));
        }
        return total;
    }

    // Whether every row that starts within the first `size` inflated bytes
    // has a filter type that exists.
    bool FilterTypesValid(const unsigned char* filtered, std::size_t size) const
    {
        std::uint64_t at = 0;
        for (std::size_t p = 0; p < passCount; ++p) {
            const std::uint64_t step = 1 + RowBytes(PassWidth(p));
            for (std::uint32_t r = 0; r < PassHeight(p) && at < size; ++r, at += step) {
                if (filtered[at] > FILTER_PAETH) {
                    return false;
                }
            }
        }
        return true;
    }

    bool HasAlpha() const { return pixels.HasAlpha(); }

    // Unfilters the inflated rows in place and writes their pixels into
    // image, sized already. Their filter types are known valid.
    void Store(unsigned char* filtered, PELKBuffer& image) const
    {
        for (std::size_t p = 0; p < passCount; ++p) {
            const std::size_t rowBytes = std::size_t(RowBytes(PassWidth(p)));
            const unsigned char* prior = nullptr;
            for (std::uint32_t r = 0; r < PassHeight(p); ++r) {
                unsigned char* row = filtered + 1;
                if (prior != nullptr) {
                    UnfilterPngRow(filtered[0], row, prior, rowBytes, pixelBytes);
                } else {
                    UnfilterFirstRow(filtered[0], row, rowBytes);
                }
                for (std::size_t at = 0; at < rowBytes; at += PIECE_BYTES) {
                    StorePiece(row + at, at, p, r, image);
                }
                prior = row;
                filtered += 1 + rowBytes;
            }
        }
    }

    // Bytes of the widest row of any pass.
    std::size_t WidestRowBytes() const
    {
        std::uint64_t widest = 0;
        for (std::size_t p = 0; p < passCount; ++p) {
            widest = std::max(widest, RowBytes(PassWidth(p)));
        }
        return std::size_t(widest);
    }

    // Rows over every pass.
    std::size_t RowCount() const
    {
        std::size_t rows = 0;
        for (std::size_t p = 0; p < passCount; ++p) {
            rows += PassHeight(p);
        }
        return rows;
    }

    // The same over rows read a piece at a time from `rows`, which yields
    // the inflated bytes in order: Damaged for a filter type that does not
    // exist, CutShort for rows that end early, TooLarge when memory runs
    // out. Only bytes [begin, end) of each row are stored (a multiple of
    // PIECE_BYTES each), so that the row above is kept no wider than that,
    // and only for passes of more than one row. A strip after the first
    // starts from the unfiltered pixel before it in each row, kept in edges
    // (MOST_PIXEL_BYTES a row, over every pass), which it then leaves the
    // pixel before its own end in.
    template <typename Rows>
    ImageStatus StoreStreamed(Rows& rows, PELKBuffer& image, std::size_t begin, std::size_t end,
                              unsigned char* edges) const
    {
        // A piece with the pixel before it, and the row above's bytes over both.
        std::unique_ptr<unsigned char[]> piece(new (std::nothrow) unsigned char[MOST_PIXEL_BYTES + PIECE_BYTES]);
        std::unique_ptr<unsigned char[]> above(new (std::nothrow) unsigned char[MOST_PIXEL_BYTES + PIECE_BYTES]);
        std::unique_ptr<unsigned char[]> prior;
        if (piece == nullptr || above == nullptr) {
            return ImageStatus::TooLarge;
        }
        unsigned char* const bytes = piece.get() + MOST_PIXEL_BYTES;
        unsigned char* const over = above.get() + MOST_PIXEL_BYTES;
        // Bytes outside the strip, read and dropped.
        const auto skip = [&rows, bytes](std::size_t count) {
            for (std::size_t some = 0; count > 0; count -= some) {
                some = std::min(PIECE_BYTES, count);
                if (rows.Read(bytes, some) != some) {
                    return false;
                }
            }
            return true;
        };
        for (std::size_t p = 0; p < passCount; ++p) {
            const std::size_t rowBytes = std::size_t(RowBytes(PassWidth(p)));
            const std::size_t stripEnd = std::min(end, rowBytes);
            const std::size_t stripBegin = std::min(begin, stripEnd);
            const std::uint32_t height = PassHeight(p);
            prior.reset();
            if (height > 1 && stripBegin < stripEnd) {
                prior.reset(new (std::nothrow) unsigned char[stripEnd - stripBegin]);
                if (prior == nullptr) {
                    return ImageStatus::TooLarge;
                }
            }
            // The edge of the row above as the strip before left it.
            unsigned char upperLeft[MOST_PIXEL_BYTES] = {};
            for (std::uint32_t r = 0; r < height; ++r) {
                unsigned char filter = 0;
                if (rows.Read(&filter, 1) != 1) {
                    return ImageStatus::CutShort;
                }
                if (filter > FILTER_PAETH) {
                    return ImageStatus::Damaged;
                }
                if (!skip(stripBegin)) {
                    return ImageStatus::CutShort;
                }
                if (r == 0) {
                    std::fill(above.get(), above.get() + MOST_PIXEL_BYTES + PIECE_BYTES, 0);
                }
                unsigned char* const edge = edges == nullptr ? nullptr : edges + r * MOST_PIXEL_BYTES;
                if (stripBegin > 0 && stripBegin < stripEnd) {
                    std::copy(edge, edge + pixelBytes, bytes - pixelBytes);
                    std::copy(upperLeft, upperLeft + pixelBytes, over - pixelBytes);
                    std::copy(edge, edge + pixelBytes, upperLeft);
                }
                for (std::size_t at = stripBegin; at < stripEnd; at += PIECE_BYTES) {
                    const std::size_t count = std::min(PIECE_BYTES, stripEnd - at);
                    if (rows.Read(bytes, count) != count) {
                        return ImageStatus::CutShort;
                    }
                    if (r > 0) {
                        std::copy(prior.get() + (at - stripBegin), prior.get() + (at - stripBegin) + count, over);
                    }
                    const bool first = at == 0;
                    UnfilterPngPiece(filter, first ? bytes : bytes - pixelBytes, first ? over : over - pixelBytes,
                                     first ? 0 : pixelBytes, first ? count : count + pixelBytes, pixelBytes);
                    if (height > 1) {
                        std::copy(bytes, bytes + count, prior.get() + (at - stripBegin));
                    }
                    StorePiece(bytes, at, p, r, image);
                    // The last pixel of this piece, and the bytes above it, lie left of the next.
                    std::copy(bytes + count - pixelBytes, bytes + count, bytes - pixelBytes);
                    std::copy(over + count - pixelBytes, over + count, over - pixelBytes);
                }
                if (edge != nullptr && stripBegin < stripEnd) {
                    std::copy(bytes - pixelBytes, bytes, edge);
                }
                if (!skip(rowBytes - stripEnd)) {
                    return ImageStatus::CutShort;
                }
            }
            if (edges != nullptr) {
                edges += std::size_t(height) * MOST_PIXEL_BYTES;
            }
        }
        return ImageStatus::Decoded;
    }

private:
    // A pass's first row has no row above: zeros stand for it, a piece at a time.
    void UnfilterFirstRow(unsigned filter, unsigned char* row, std::size_t size) const
    {
        static const unsigned char zeros[MOST_PIXEL_BYTES + PIECE_BYTES] = {};
        for (std::size_t at = 0; at < size; at += PIECE_BYTES) {
            const std::size_t count = std::min(PIECE_BYTES, size - at);
            if (at == 0) {
                UnfilterPngPiece(filter, row, zeros, 0, count, pixelBytes);
            } else {
                UnfilterPngPiece(filter, row + at - pixelBytes, zeros, pixelBytes, count + pixelBytes, pixelBytes);
            }
        }
    }

    // The pixels of the unfiltered bytes [at, at + PIECE_BYTES) of row r of
    // pass p, or as many as the row has from there.
    void StorePiece(const unsigned char* bytes, std::size_t at, std::size_t p, std::uint32_t r, PELKBuffer& image) const
    {
        constexpr std::size_t SCATTERED = 1024; // pixels converted at once for a pass; a multiple of 8
        const Pass& pass = passes[p];
        const std::size_t first = std::size_t(std::uint64_t(at) * 8 / bitsPerPixel);
        const std::size_t count = std::min<std::size_t>(PassWidth(p) - first, PIECE_BYTES * 8 / bitsPerPixel);
        std::uint32_t* const imageRow = image.pixels + std::size_t(pass.y0 + r * pass.dy) * header.width;
        if (!header.interlaced) {
            pixels.Convert(bytes, imageRow + first, count);
            return;
        }
        std::uint32_t converted[SCATTERED];
        for (std::size_t done = 0; done < count; done += SCATTERED) {
            const std::size_t some = std::min(SCATTERED, count - done);
            pixels.Convert(bytes + done * bitsPerPixel / 8, converted, some);
            for (std::size_t i = 0; i < some; ++i) {
                imageRow[pass.x0 + (first + done + i) * pass.dx] = converted[i];
            }
        }
    }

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

// The image data inflated whole, its filter types checked, before the
// image is allocated.
ImageStatus DecodeWhole(const Chunks& chunks, const PngImage& png, std::uint64_t filteredSize, PELKBuffer& image)
{
    const ImageStatus broken = chunks.ended ? ImageStatus::Damaged : ImageStatus::CutShort;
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
    if (!png.FilterTypesValid(filtered.get(), std::size_t(filteredSize))) {
        return ImageStatus::Damaged;
    }
    if (!AllocateUnfilled(image, int(chunks.header.width), int(chunks.header.height))) {
        return ImageStatus::TooLarge;
    }
    png.Store(filtered.get(), image);
    return ImageStatus::Decoded;
}

// The widest strip of a row a piece-at-a-time decode stores at once: a
// whole number of pieces, within a quarter of the image and a few MiB (the
// first rows and the inflater take the rest of what a decode may hold).
std::size_t StripBytes(std::uint64_t imageBytes)
{
    constexpr std::uint64_t SPARE = std::uint64_t(4) << 20;
    return std::size_t(std::max<std::uint64_t>(1, (imageBytes / 4 + SPARE) / PIECE_BYTES) * PIECE_BYTES);
}

// The inflated rows of a large image: its first rows, inflated before the
// image was allocated, then the rest of the stream.
class StreamedRows {
public:
    StreamedRows(ZlibReader& source, std::unique_ptr<unsigned char[]> firstRows, std::size_t firstRowsSize)
        : stream(source), first(std::move(firstRows)), firstSize(firstRowsSize)
    {
    }

    std::size_t Read(unsigned char* out, std::size_t count)
    {
        std::size_t got = 0;
        if (at < firstSize) {
            got = std::min(count, firstSize - at);
            std::memcpy(out, first.get() + at, got);
            at += got;
            if (at == firstSize) {
                first.reset();
            }
        }
        got += got < count ? stream.Read(out + got, count - got) : 0;
        delivered += got;
        return got;
    }

    std::uint64_t Delivered() const { return delivered; }

private:
    ZlibReader& stream;
    std::unique_ptr<unsigned char[]> first;
    std::size_t firstSize;
    std::size_t at = 0;
    std::uint64_t delivered = 0;
};

// What a filter type that does not exist means, as whole-stream inflation
// would tell it: damage when the rest of the stream inflates to its end,
// else the stream's own fault. The rest is inflated into a small buffer.
ImageStatus FilterDamage(ZlibReader& stream, std::uint64_t rest, ImageStatus broken)
{
    unsigned char scratch[4096];
    while (rest > 0) {
        const std::size_t count = std::size_t(std::min<std::uint64_t>(rest, sizeof scratch));
        if (stream.Read(scratch, count) != count) {
            return broken;
        }
        rest -= count;
    }
    return stream.Ended() ? ImageStatus::Damaged : broken;
}

// The image data inflated a piece at a time: the first rows inflated and
// checked before the image is allocated, the rest stored as they come.
ImageStatus DecodeStreamed(const Chunks& chunks, const PngImage& png, std::uint64_t filteredSize, PELKBuffer& image)
{
    const ImageStatus broken = chunks.ended ? ImageStatus::Damaged : ImageStatus::CutShort;
    ZlibReader stream(chunks.data);
    const std::size_t firstSize = std::size_t(std::min<std::uint64_t>(filteredSize, FIRST_ROWS));
    std::unique_ptr<unsigned char[]> first(new (std::nothrow) unsigned char[firstSize]);
    if (first == nullptr) {
        return ImageStatus::TooLarge;
    }
    if (stream.Read(first.get(), firstSize) != firstSize) {
        return broken;
    }
    if (!png.FilterTypesValid(first.get(), firstSize)) {
        return FilterDamage(stream, filteredSize - firstSize, broken);
    }
    if (!AllocateUnfilled(image, int(chunks.header.width), int(chunks.header.height))) {
        return ImageStatus::TooLarge;
    }
    // A row wider than a quarter of the image (one of a few rows) is stored
    // in strips, the stream inflated again for each.
    const std::size_t strip = StripBytes(std::uint64_t(chunks.header.width) * chunks.header.height * 4);
    const std::size_t strips = (png.WidestRowBytes() + strip - 1) / strip;
    std::unique_ptr<unsigned char[]> edges;
    if (strips > 1) {
        edges.reset(new (std::nothrow) unsigned char[png.RowCount() * MOST_PIXEL_BYTES]);
        if (edges == nullptr) {
            image.Create(0, 0);
            return ImageStatus::TooLarge;
        }
    }
    StreamedRows rows(stream, std::move(first), firstSize);
    const ImageStatus stored = png.StoreStreamed(rows, image, 0, strip, edges.get());
    if (stored != ImageStatus::Decoded || !stream.Ended()) {
        image.Create(0, 0);
        if (stored == ImageStatus::Damaged) {
            return FilterDamage(stream, filteredSize - rows.Delivered(), broken);
        }
        return stored == ImageStatus::TooLarge ? stored : broken;
    }
    // The first strip read the whole stream and found it sound.
    for (std::size_t s = 1; s < strips; ++s) {
        ZlibReader again(chunks.data);
        const ImageStatus more = png.StoreStreamed(again, image, s * strip, (s + 1) * strip, edges.get());
        if (more != ImageStatus::Decoded) {
            image.Create(0, 0);
            return more;
        }
    }
    return ImageStatus::Decoded;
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
    const std::uint64_t joinedSize = chunks.data.size() > 1 ? chunks.dataSize : 0;
    const ImageStatus status = filteredSize + joinedSize <= wholeInflation
                                   ? DecodeWhole(chunks, png, filteredSize, image)
                                   : DecodeStreamed(chunks, png, filteredSize, image);
    if (status != ImageStatus::Decoded) {
        return status;
    }
    // An image with alpha draws by it.
    image.hasAlpha = png.HasAlpha() ? 1 : 0;
    image.SetPixelAlpha(image.hasAlpha);
    return ImageStatus::Decoded;
}

} // namespace

std::uint64_t SetPngWholeInflation(std::uint64_t most)
{
    const std::uint64_t before = wholeInflation;
    wholeInflation = most;
    return before;
}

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
