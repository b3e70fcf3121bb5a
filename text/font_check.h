#pragma once

#include "font_bytes.h"
#include "font_status.h"

#include <cstdint>

namespace pelk::detail {

// Where a checked font's tables lie in its file.
struct TableRange {
    std::uint32_t offset = 0;
    std::uint32_t length = 0; // 0: the font has no such table
};

// What checking a font found out, for the engine's own readers.
struct FontLayout {
    TableRange head, hhea, maxp, hmtx, loca, glyf, cmap, kern, gpos;
    int glyphCount = 0;
    int unitsPerEm = 0;
    int longLocations = 0; // loca holds 32-bit offsets
    TableRange charMap;    // the cmap subtable read (offset from the file's start)
    int charMapFormat = 0; // 4 or 12
    // No point of any glyph lies further from its origin, in font units.
    int largestCoordinate = 0;
};

// Checks a TrueType font's file before the rasteriser reads any of it: the
// table directory, the sizes of every table it reads, glyph counts, loca,
// each glyph's outline or components (cycles and depth bounded), kern and
// the GPOS pair adjustments. Loaded only when all of it holds.
FontStatus CheckFont(const FontBytes& file, FontLayout& layout);

// The parts, each on a file whose directory and sizes already hold.
bool CheckGlyphs(const FontBytes& file, FontLayout& layout);
bool CheckKerning(const FontBytes& file, const FontLayout& layout);
bool ChooseCharMap(const FontBytes& file, FontLayout& layout);

} // namespace pelk::detail
