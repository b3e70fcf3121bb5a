#pragma once

#include "sprite_kernels.h"

class PELKBuffer;

namespace pelk::detail {

// Draws the rows by per-pixel alpha (PixelAlpha in buffer.h): the source's
// pixels, or a fill's colour with the source's alphas. `vectors` is false
// when source and destination overlap, where the per-pixel order matters.
void DrawByPixelAlpha(const Rows& rows, const AlphaRowArguments& arguments, bool keyed, bool fill, bool vectors);

// The rows drawn as a blit of the source draws them: its colour key,
// translucency and pixel-alpha flag applied (blit.cpp).
void DrawSourceRows(const PELKBuffer& source, const Rows& rows);

} // namespace pelk::detail
