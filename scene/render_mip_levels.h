#pragma once

#include <cstdint>
#include <vector>

namespace pelk::detail {

// One image of a mip chain: width x height texels 0xAARRGGBB, row-major.
struct MipLevel {
    const std::uint32_t* texels;
    int width;
    int height;
};

// An image and its halvings down to 1 x 1. Level n + 1 is max(1, width / 2) x
// max(1, height / 2) of level n; its texel (i, j) is the box average of the
// texels (2i .. 2i + 1, 2j .. 2j + 1) of level n (only those on a side
// already 1 texel long), each of the four channels rounded half up, so an odd
// side's last column or row is left out. Level 0 is the image itself, not
// copied: it must stay while the levels are read.
class MipLevels {
public:
    static constexpr int MOST_LEVELS = 32;

    // May throw std::bad_alloc (then holds level 0 alone).
    void Build(const std::uint32_t* texels, int width, int height);

    int Count() const { return count; }
    const MipLevel& Level(int index) const { return levels[index]; }

private:
    std::vector<std::uint32_t> storage;
    MipLevel levels[MOST_LEVELS] = {};
    int count = 0;
};

} // namespace pelk::detail
