#include "tga_writer.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

constexpr int LARGEST_SIDE = 0xFFFF; // the header holds 16-bit sizes

void PutLittleEndian16(unsigned char* bytes, int value)
{
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8 & 0xFF);
}

bool WriteHeader(std::FILE* file, int width, int height)
{
    unsigned char header[18] = {};
    header[2] = 2; // uncompressed true-colour, no colour map, origin at the lower left
    PutLittleEndian16(header + 12, width);
    PutLittleEndian16(header + 14, height);
    header[16] = 32;
    return std::fwrite(header, 1, sizeof header, file) == sizeof header;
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
