#include "tga_writer.h"

#include "../detail/tga_header.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

constexpr int LARGEST_SIDE = 0xFFFF; // the header holds 16-bit sizes

// Uncompressed true colour, 32 bits a pixel, bottom row first.
bool WriteHeader(std::FILE* file, int width, int height)
{
    pelk::detail::TgaHeaderFields fields;
    fields.imageType = 2;
    fields.width = width;
    fields.height = height;
    fields.depth = 32;
    const auto header = pelk::detail::PackTgaHeader(fields);
    return std::fwrite(header.data(), 1, header.size(), file) == header.size();
}

// Bottom row first; each pixel as its 32-bit word, low byte first.
bool WriteRows(std::FILE* file, int width, int height, const std::uint32_t* pixels)
{
    std::vector<unsigned char> row(std::size_t(width) * 4);
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* source = pixels + std::ptrdiff_t(y) * width;
        for (int x = 0; x < width; ++x) {
            for (int byte = 0; byte < 4; ++byte) {
                row[std::size_t(x) * 4 + byte] = static_cast<unsigned char>(source[x] >> (8 * byte) & 0xFF);
            }
        }
        if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

int SaveTGA(int width, int height, const std::uint32_t* pixels, const char* path)
{
    // A size the header cannot hold would make a file that reads back as a
    // different image, so it is refused rather than cut to 16 bits.
    const bool sizeFits = width >= 0 && height >= 0 && width <= LARGEST_SIDE && height <= LARGEST_SIDE;
    const bool hasPixels = pixels != nullptr || width == 0 || height == 0;
    if (!sizeFits || !hasPixels || path == nullptr) {
        return 0;
    }
    std::FILE* file = std::fopen(path, "w+b");
    if (file == nullptr) {
        return 0;
    }
    const bool written = WriteHeader(file, width, height) && WriteRows(file, width, height, pixels);
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 1 : 0;
}
