/*
 * Mixes source pixels, or one fill colour, into the destination by per-pixel alpha, with SIMD
 * kernels or a plain loop.
 */
#include "alpha_blit.h"

#include "alpha_rule.h"

namespace pelk::detail {

void DrawByPixelAlpha(const Rows& rows, const AlphaRowArguments& arguments, bool keyed, bool fill, bool vectors)
{
    // With vectors false the loop below runs, reading each source pixel just before its
    // destination is written.
    if (const SpriteKernels* kernels = vectors ? ActiveSpriteKernels() : nullptr) {
        kernels->mixByAlpha[fill][keyed](rows, arguments);
        return;
    }
    for (int row = 0; row < rows.rows; ++row) {
        const std::uint32_t* source = rows.source + row * rows.sourceStride;
        std::uint32_t* destination = rows.destination + row * rows.destinationStride;
        for (int column = 0; column < rows.columns; ++column) {
            const std::uint32_t pixel = source[column];
            if (!keyed || pixel != arguments.key) {
                // Even a fill takes its share from the source pixel: alpha 128 at opacity 255
                // gives 128.
                destination[column] = MixByShare(destination[column], fill ? arguments.color : pixel,
                                                 DrawnShare(pixel, arguments.opacity));
            }
        }
    }
}

} // namespace pelk::detail
