// SavePNG: RGB rows, each filtered with whichever of the None, Sub, Up and
// Paeth filters leaves the smallest sum of absolute byte values (the usual
// guess at what compresses best), deflated in one step.

#include "png_writer.h"

#include "../drawing/buffer.h"
#include "../files/whole_file_writer.h"
#include "image_codecs.h"
#include "png_rows.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

using pelk::detail::Crc32;

// The filters look this many bytes back, at the same channel of the pixel to the left, so it has
// to agree with the 8-bit RGB that SavePNG declares in the header.
constexpr std::size_t PIXEL_BYTES = 3;
using pelk::detail::FILTER_NONE;
using pelk::detail::FILTER_PAETH;
using pelk::detail::FILTER_SUB;
using pelk::detail::FILTER_UP;
using pelk::detail::PNG_SIGNATURE;
using pelk::detail::PngFilter;
// On equal cost the earlier entry wins, since FilteredRows replaces its best only for a smaller
// sum: an all-black first row stays with None.
constexpr std::array<PngFilter, 4> TRIED = {FILTER_NONE, FILTER_SUB, FILTER_UP, FILTER_PAETH};

// row filtered into out; prior is the row above (zeros for the first).
void FilterRow(PngFilter filter, const unsigned char* row, const unsigned char* prior, unsigned char* out,
               std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        // The first pixel has nothing to its left, so those neighbours count as 0, as a PNG
        // decoder assumes.
        const unsigned left = i >= PIXEL_BYTES ? row[i - PIXEL_BYTES] : 0;
        const unsigned upperLeft = i >= PIXEL_BYTES ? prior[i - PIXEL_BYTES] : 0;
        unsigned predicted = 0;
        switch (filter) {
        case FILTER_SUB: predicted = left; break;
        case FILTER_UP: predicted = prior[i]; break;
        case FILTER_PAETH: predicted = pelk::detail::PaethPredictor(left, prior[i], upperLeft); break;
        default: break;
        }
        // The difference wraps modulo 256 and loses nothing: a byte of 5 predicted as 10 is stored
        // as 251, and adding 10 back gives 5.
        out[i] = static_cast<unsigned char>(row[i] - predicted);
    }
}

// Bytes from 128 up count as negative differences: 251 stands for -5 and adds 5, while 128 adds
// the most, 128.
std::uint64_t Cost(const unsigned char* filtered, std::size_t size)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += filtered[i] < 128 ? filtered[i] : 256 - filtered[i];
    }
    return sum;
}

// Every row with its filter type byte in front.
std::vector<unsigned char> FilteredRows(int width, int height, const std::uint32_t* pixels)
{
    const std::size_t size = std::size_t(width) * PIXEL_BYTES;
    std::vector<unsigned char> rows(std::size_t(height) * (1 + size));
    std::vector<unsigned char> row(size), prior(size, 0), trial(size);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = pixels + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = PIXEL_BYTES * std::size_t(x);
            row[at] = static_cast<unsigned char>(source[x] >> 16);
            row[at + 1] = static_cast<unsigned char>(source[x] >> 8);
            row[at + 2] = static_cast<unsigned char>(source[x]);
        }
        unsigned char* out = rows.data() + std::size_t(y) * (1 + size);
        // No row's sum reaches this, so the first filter tried is stored without a special case.
        std::uint64_t best = UINT64_MAX;
        for (PngFilter filter : TRIED) {
            FilterRow(filter, row.data(), prior.data(), trial.data(), size);
            const std::uint64_t cost = Cost(trial.data(), size);
            if (cost < best) {
                best = cost;
                out[0] = filter;
                std::memcpy(out + 1, trial.data(), size);
            }
        }
        // Filters predict from the unfiltered row above, so the raw samples are kept. The old
        // prior becomes scratch space that the next row overwrites whole.
        row.swap(prior);
    }
    return rows;
}

void PutBigEndian32(std::vector<unsigned char>& file, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        file.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void PutChunk(std::vector<unsigned char>& file, const char* type, const unsigned char* body, std::size_t size)
{
    PutBigEndian32(file, std::uint32_t(size));
    // An offset, not a pointer, because the inserts may move the vector's storage.
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), body, body + size);
    // The checksum covers the type's four bytes and the body, but not the length in front.
    PutBigEndian32(file, Crc32(0, file.data() + typeAt, size + 4));
}

} // namespace

int SavePNG(int width, int height, const std::uint32_t* pixels, const char* path)
{
    // The product is taken in 64 bits, as two positive ints can overflow 32; negative sizes must
    // stop here, before FilteredRows turns them into huge unsigned ones.
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > PELKBuffer::MAX_PIXELS || pixels == nullptr ||
        path == nullptr) {
        return 0;
    }
    const std::vector<unsigned char> rows = FilteredRows(width, height, pixels);
    const std::vector<unsigned char> compressed = pelk::detail::DeflateZlib(rows.data(), rows.size());
    if (compressed.empty()) {
        return 0;
    }
    std::vector<unsigned char> header;
    PutBigEndian32(header, std::uint32_t(width));
    PutBigEndian32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, not interlaced

    std::vector<unsigned char> file(PNG_SIGNATURE, PNG_SIGNATURE + sizeof PNG_SIGNATURE);
    // Besides the compressed data the file takes 57 bytes (8 of signature, 12 around each of three
    // chunks, 13 of IHDR body), so 64 spares the appends a reallocation.
    file.reserve(compressed.size() + 64);
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", compressed.data(), compressed.size());
    PutChunk(file, "IEND", nullptr, 0);
    pelk::detail::WholeFileWriter writer(path);
    return writer.Write(file.data(), file.size()) && writer.Commit() ? 1 : 0;
}
