#pragma once

#include "render_mip_levels.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pelk::detail {

// The mip levels of the textures a renderer filters, built at the first frame
// that asks for an image (by its texels' address and size) and kept while
// every frame asks again.
class MipCache {
public:
    // May throw std::bad_alloc.
    const MipLevels& Levels(const std::uint32_t* texels, int width, int height);
    // Lets go of the levels no frame asked for since the last call.
    void DropUnasked();
    void Clear() { entries.clear(); }

private:
    struct Entry {
        const std::uint32_t* texels;
        int width;
        int height;
        bool asked;
        std::unique_ptr<MipLevels> levels; // stays where it is while the list grows
    };
    std::vector<Entry> entries;
};

} // namespace pelk::detail
