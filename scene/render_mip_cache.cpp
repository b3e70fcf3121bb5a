/*
 * Looks mip levels up by linear search and builds them on a miss; the asked mark, set by Levels
 * and cleared by DropUnasked, decides which entries survive the next DropUnasked.
 */
#include "render_mip_cache.h"

#include <algorithm>

namespace pelk::detail {

const MipLevels& MipCache::Levels(const std::uint32_t* texels, int width, int height)
{
    for (Entry& entry : entries) {
        if (entry.texels == texels && entry.width == width && entry.height == height) {
            entry.asked = true;
            return *entry.levels;
        }
    }
    auto levels = std::make_unique<MipLevels>();
    levels->Build(texels, width, height);
    entries.push_back({texels, width, height, true, std::move(levels)});
    return *entries.back().levels;
}

void MipCache::DropUnasked()
{
    // Erasing comes before the marks are cleared; the other way round would drop every entry.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& entry) { return !entry.asked; }),
                  entries.end());
    for (Entry& entry : entries) {
        entry.asked = false;
    }
}

} // namespace pelk::detail
