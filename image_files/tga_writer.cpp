#include "tga_writer.h"

#include "../files/whole_file_writer.h"
#include "tga_header.h"

#include <cstddef>
#include <vector>

namespace {

constexpr int LARGEST_SIDE = 0xFFFF; // the header holds 16-bit sizes

using pelk::detail::WholeFileWriter;

// Uncompressed true colour, 32 bits a pixel, bottom row first.
bool WriteHeader(WholeFileWriter& file, int width, int height, int alphaBits)
{
    pelk::detail::TgaHeaderFields fields;
    fields.imageType = 2;
    fields.width = width;
    fields.height = height;
    fields.depth = 32;
    fields.descriptor = alphaBits;
    const auto header = pelk::detail::PackTgaHeader(fields);
    return file.Write(header.data(), header.size());
}

// Bottom row first; each pixel as its 32-bit word with highBits set, low
// byte first.
bool WriteRows(WholeFileWriter& file, int width, int height, const std::uint32_t* pixels, std::uint32_t highBits)
{
    std::vector<unsigned char> row(std::size_t(width) * 4);
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* source = pixels + std::ptrdiff_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = source[x] | highBits;
            for (int byte = 0; byte < 4; ++byte) {
                row[std::size_t(x) * 4 + std::size_t(byte)] = static_cast<unsigned char>(word >> (8 * byte) & 0xFF);
            }
        }
        if (!file.Write(row.data(), row.size())) {
            return false;
        }
    }
    return true;
}

int WriteTGA(int width, int height, const std::uint32_t* pixels, const char* path, bool opaque)
{
    // A size the header cannot hold would make a file that reads back as a
    // different image, so it is refused rather than cut to 16 bits.
    const bool sizeFits = width >= 0 && height >= 0 && width <= LARGEST_SIDE && height <= LARGEST_SIDE;
    const bool hasPixels = pixels != nullptr || width == 0 || height == 0;
    if (!sizeFits || !hasPixels || path == nullptr) {
        return 0;
    }
    WholeFileWriter file(path);
    const bool written = WriteHeader(file, width, height, opaque ? 8 : 0) &&
                         WriteRows(file, width, height, pixels, opaque ? 0xFF000000u : 0);
    return written && file.Commit() ? 1 : 0;
}

} // namespace

int SaveTGA(int width, int height, const std::uint32_t* pixels, const char* path)
{
    return WriteTGA(width, height, pixels, path, false);
}

int SaveOpaqueTGA(int width, int height, const std::uint32_t* pixels, const char* path)
{
    return WriteTGA(width, height, pixels, path, true);
}
