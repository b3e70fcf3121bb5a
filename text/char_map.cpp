#include "char_map.h"

namespace pelk::detail {
namespace {

constexpr int PLATFORM_UNICODE = 0;
constexpr int PLATFORM_MICROSOFT = 3;
constexpr int MICROSOFT_UNICODE_BMP = 1;
constexpr int MICROSOFT_UNICODE_FULL = 10;

// The subtable's length as its header tells it, or 0 for a format not read.
std::uint64_t SubtableLength(const FontBytes& subtable, int format)
{
    if (format == 4) {
        return subtable.U16(2);
    }
    if (format == 12) {
        return subtable.U32(4);
    }
    return 0;
}

// Format 4's arrays (four of segCount words, one pad word) fit its length;
// format 12's groups fit too.
bool SubtableHolds(const FontBytes& subtable, int format)
{
    if (format == 4) {
        const std::uint64_t segments = subtable.U16(6) / 2;
        return segments > 0 && 16 + 8 * segments <= subtable.Size();
    }
    const std::uint64_t groups = subtable.U32(12);
    return 16 + 12 * groups <= subtable.Size();
}

int Format4Glyph(const FontBytes& table, std::uint32_t codePoint)
{
    if (codePoint > 0xFFFF) {
        return 0;
    }
    const std::uint64_t segments = table.U16(6) / 2;
    const std::uint64_t ends = 14;
    const std::uint64_t starts = ends + 2 * segments + 2;
    const std::uint64_t deltas = starts + 2 * segments;
    const std::uint64_t rangeOffsets = deltas + 2 * segments;
    // The first segment whose end is at or past the code (ends ascend).
    std::uint64_t low = 0;
    std::uint64_t high = segments;
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        if (table.U16(ends + 2 * middle) < codePoint) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == segments || table.U16(starts + 2 * low) > codePoint) {
        return 0;
    }
    const std::uint32_t start = table.U16(starts + 2 * low);
    const std::uint16_t delta = table.U16(deltas + 2 * low);
    const std::uint64_t rangeOffset = table.U16(rangeOffsets + 2 * low);
    if (rangeOffset == 0) {
        return static_cast<std::uint16_t>(codePoint + delta);
    }
    const std::uint16_t glyph = table.U16(rangeOffsets + 2 * low + rangeOffset + 2 * (codePoint - start));
    return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
}

int Format12Glyph(const FontBytes& table, std::uint32_t codePoint)
{
    const std::uint64_t groups = table.U32(12);
    std::uint64_t low = 0;
    std::uint64_t high = groups;
    while (low < high) {
        const std::uint64_t middle = (low + high) / 2;
        const std::uint64_t group = 16 + 12 * middle;
        if (table.U32(group + 4) < codePoint) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const std::uint64_t group = 16 + 12 * low;
    if (low == groups || table.U32(group) > codePoint) {
        return 0;
    }
    const std::uint64_t glyph = std::uint64_t(table.U32(group + 8)) + (codePoint - table.U32(group));
    return glyph > 0xFFFF ? 0 : static_cast<int>(glyph);
}

} // namespace

// The rasteriser reads the encoding records itself; the engine reads the
// subtable: the full Unicode one (3, 10) before the BMP one (3, 1) before
// any Unicode-platform one, of format 12 or 4.
bool ChooseCharMap(const FontBytes& file, FontLayout& layout)
{
    const FontBytes cmap = file.Part(layout.cmap.offset, layout.cmap.length);
    const std::uint64_t records = cmap.U16(2);
    if (4 + 8 * records > cmap.Size()) {
        return false;
    }
    int best = 0;
    for (std::uint64_t i = 0; i < records; ++i) {
        const std::uint64_t record = 4 + 8 * i;
        const int platform = cmap.U16(record);
        const int encoding = cmap.U16(record + 2);
        const std::uint32_t offset = cmap.U32(record + 4);
        int rank = 0;
        if (platform == PLATFORM_MICROSOFT && encoding == MICROSOFT_UNICODE_FULL) {
            rank = 3;
        } else if (platform == PLATFORM_MICROSOFT && encoding == MICROSOFT_UNICODE_BMP) {
            rank = 2;
        } else if (platform == PLATFORM_UNICODE) {
            rank = 1;
        }
        const FontBytes rest = cmap.From(offset);
        const int format = rest.U16(0);
        const std::uint64_t length = SubtableLength(rest, format);
        if (rank <= best || length == 0) {
            continue;
        }
        const FontBytes subtable = rest.Part(0, length);
        if (subtable.Size() != length || !SubtableHolds(subtable, format)) {
            return false;
        }
        best = rank;
        layout.charMap.offset = layout.cmap.offset + offset;
        layout.charMap.length = static_cast<std::uint32_t>(length);
        layout.charMapFormat = format;
    }
    return best > 0;
}

int GlyphOfCodePoint(const FontBytes& file, const FontLayout& layout, std::uint32_t codePoint)
{
    const FontBytes table = file.Part(layout.charMap.offset, layout.charMap.length);
    const int glyph = layout.charMapFormat == 4 ? Format4Glyph(table, codePoint) : Format12Glyph(table, codePoint);
    return glyph < layout.glyphCount ? glyph : 0;
}

} // namespace pelk::detail
