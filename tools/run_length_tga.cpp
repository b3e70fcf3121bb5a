#include "run_length_tga.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int LONGEST_PACKET = 128;

void AppendPixel(std::vector<std::uint8_t>& out, std::uint32_t pixel)
{
    out.push_back(static_cast<std::uint8_t>(pixel));
    out.push_back(static_cast<std::uint8_t>(pixel >> 8));
    out.push_back(static_cast<std::uint8_t>(pixel >> 16));
}

// Packets stay inside one row: a run of two or more equal pixels becomes a run
// packet, anything else goes into raw packets.
void EncodeRow(std::vector<std::uint8_t>& out, const std::uint32_t* row, int width)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < LONGEST_PACKET && row[x + run] == row[x]) {
            ++run;
        }
        if (run > 1) {
            out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
            AppendPixel(out, row[x]);
            x += run;
            continue;
        }
        int raw = 1;
        while (x + raw < width && raw < LONGEST_PACKET &&
               !(x + raw + 1 < width && row[x + raw] == row[x + raw + 1])) {
            ++raw;
        }
        out.push_back(static_cast<std::uint8_t>(raw - 1));
        for (int i = 0; i < raw; ++i) {
            AppendPixel(out, row[x + i]);
        }
        x += raw;
    }
}

} // namespace

int SaveRunLengthTGA(const PELKBuffer& image, const char* path)
{
    if (image.width < 1 || image.height < 1 || image.width > 0xFFFF || image.height > 0xFFFF) {
        return 0;
    }
    std::vector<std::uint8_t> out = {
        0, 0, 10,      // no ID field, no colour map, run-length true colour
        0, 0, 0, 0, 0, // colour-map fields
        0, 0, 0, 0,    // x and y origin
        static_cast<std::uint8_t>(image.width), static_cast<std::uint8_t>(image.width >> 8),
        static_cast<std::uint8_t>(image.height), static_cast<std::uint8_t>(image.height >> 8),
        24, 0x20,      // bits per pixel; top row first
    };
    for (int y = 0; y < image.height; ++y) {
        EncodeRow(out, image.pixels + std::size_t(y) * image.width, image.width);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return 0;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written ? 1 : 0;
}
