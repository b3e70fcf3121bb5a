#pragma once

#include "font_bytes.h"

#include <vector>

namespace pelk::detail {

// One component of a composite glyph: the glyph, mapped by
// x' = xx * x + xy * y + dx, y' = yx * x + yy * y + dy (font units).
struct GlyphComponent {
    int glyph;
    double xx, yx, xy, yy;
    double dx, dy;
};

// The components of a composite glyph's outline (numberOfContours < 0), in
// order. False when a record does not fit the outline, or places its glyph
// by matching points, which is not read.
bool ReadComponents(const FontBytes& outline, std::vector<GlyphComponent>& components);

} // namespace pelk::detail
