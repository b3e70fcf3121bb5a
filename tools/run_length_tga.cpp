/*
 * Encodes an image into one byte vector and writes that to disk in a single call. SaveRunLengthTGA
 * puts the packed header first, then EncodeRow appends the packets of each row. The file is opened
 * only after encoding, so a rejected image leaves an existing file untouched.
 */
#include "run_length_tga.h"

#include "image_files/tga_header.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// The packet's first byte holds the count less one in seven bits, so 128 is the most it can
// express.
constexpr int LONGEST_PACKET = 128;

void AppendPixel(std::vector<std::uint8_t>& out, std::uint32_t pixel, int depth)
{
    out.push_back(static_cast<std::uint8_t>(pixel));
    out.push_back(static_cast<std::uint8_t>(pixel >> 8));
    out.push_back(static_cast<std::uint8_t>(pixel >> 16));
    if (depth == 32) {
        out.push_back(0xFF);
    }
}

// Packets stay inside one row: a run of two or more equal pixels becomes a run
// packet, anything else goes into raw packets.
void EncodeRow(std::vector<std::uint8_t>& out, const std::uint32_t* row, int width, int depth)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < LONGEST_PACKET && row[x + run] == row[x]) {
            ++run;
        }
        if (run > 1) {
            // The top bit marks a run: five equal pixels give 0x84, then the colour once.
            out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
            AppendPixel(out, row[x], depth);
            x += run;
            continue;
        }
        int raw = 1;
        // Stops before a pixel that equals its successor, so the pair starts a run: A B B C
        // becomes raw A, two B as a run, raw C.
        while (x + raw < width && raw < LONGEST_PACKET && !(x + raw + 1 < width && row[x + raw] == row[x + raw + 1])) {
            ++raw;
        }
        out.push_back(static_cast<std::uint8_t>(raw - 1));
        for (int i = 0; i < raw; ++i) {
            AppendPixel(out, row[x + i], depth);
        }
        x += raw;
    }
}

} // namespace

int SaveRunLengthTGA(const PELKBuffer& image, const char* path, int depth)
{
    if (image.width < 1 || image.height < 1 || image.width > 0xFFFF || image.height > 0xFFFF ||
        (depth != 24 && depth != 32)) {
        return 0;
    }
    pelk::detail::TgaHeaderFields fields;
    fields.imageType = 10; // run-length true colour
    fields.width = image.width;
    fields.height = image.height;
    fields.depth = depth;
    fields.descriptor = 0x20; // top row first
    const auto header = pelk::detail::PackTgaHeader(fields);
    std::vector<std::uint8_t> out(header.begin(), header.end());
    for (int y = 0; y < image.height; ++y) {
        EncodeRow(out, image.pixels + std::size_t(y) * image.width, image.width, depth);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return 0;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first so that the file is closed even after a short write.
    return std::fclose(file) == 0 && written ? 1 : 0;
}
