/*
 * Builds a chain of images, each halved from the one before, down to 1 by 1. Level 0 points at the
 * caller's texels, which must outlive the levels; the smaller ones lie back to back in one storage
 * block.
 */
#include "render_mip_levels.h"

#include <cstddef>

namespace pelk::detail {

namespace {

// Odd sides round down (5, 2, 1), and a side of 1 stays while the other shrinks.
int Half(int side)
{
    return side > 1 ? side / 2 : 1;
}

// The rounded average of count texels (1, 2 or 4), channel by channel.
std::uint32_t Average(const std::uint32_t (&texels)[4], int count)
{
    const int shift = count == 4 ? 2 : count == 2 ? 1 : 0;
    std::uint32_t averaged = 0;
    for (int channel = 0; channel < 32; channel += 8) {
        std::uint32_t sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += texels[i] >> channel & 0xFF;
        }
        // Adding half of count rounds halves up: a sum of 6 over 4 texels gives (6 + 2) >> 2 = 2.
        averaged |= ((sum + (std::uint32_t(count) >> 1)) >> shift) << channel;
    }
    return averaged;
}

void Halve(const MipLevel& from, std::uint32_t* to, int width, int height)
{
    // A side of 1 has no second texel to read, so blocks shrink to two texels. The last column or
    // row of a longer odd side is left out: width 5 reads columns 0 to 3.
    const int across = from.width > 1 ? 2 : 1, down = from.height > 1 ? 2 : 1;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            std::uint32_t block[4];
            int count = 0;
            for (int b = 0; b < down; ++b) {
                const std::uint32_t* row = from.texels + std::ptrdiff_t(j * down + b) * from.width;
                for (int a = 0; a < across; ++a) {
                    block[count++] = row[i * across + a];
                }
            }
            to[std::ptrdiff_t(j) * width + i] = Average(block, count);
        }
    }
}

} // namespace

void MipLevels::Build(const std::uint32_t* texels, int width, int height)
{
    levels[0] = {texels, width, height};
    count = 1;
    std::size_t total = 0;
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = Half(w);
        h = Half(h);
        total += std::size_t(w) * std::size_t(h);
    }
    // Sized in full before filling, since levels keep pointers into storage that a later resize
    // could invalidate. A 4 by 2 image needs 2 + 1 = 3 texels.
    storage.resize(total);
    std::size_t offset = 0;
    while (levels[count - 1].width > 1 || levels[count - 1].height > 1) {
        const MipLevel& from = levels[count - 1];
        const int w = Half(from.width), h = Half(from.height);
        Halve(from, storage.data() + offset, w, h);
        levels[count] = {storage.data() + offset, w, h};
        offset += std::size_t(w) * std::size_t(h);
        ++count;
    }
}

} // namespace pelk::detail
