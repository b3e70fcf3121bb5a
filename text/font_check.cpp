/*
 * Decides whether a font may be loaded and records in a FontLayout where its tables lie. The
 * version and the directory's size come first, then the tables are located, and then header,
 * metrics, character map, glyphs and kerning are checked. The order matters: the glyph count read
 * from maxp bounds the later checks of hmtx and loca. The first failure ends the work and can
 * leave the layout partly filled.
 */
#include "font_check.h"

namespace pelk::detail {
namespace {

// Packs the letters big-endian, the way U32 reads them from the file: "head" becomes 0x68656164.
// The array length of 5 counts the closing NUL, so a tag of another length does not compile.
constexpr std::uint32_t Tag(const char (&name)[5])
{
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

constexpr std::uint64_t DIRECTORY_HEADER = 12;
constexpr std::uint64_t DIRECTORY_RECORD = 16;
constexpr int SMALLEST_UNITS_PER_EM = 16;
constexpr int LARGEST_UNITS_PER_EM = 16384;

// The first table of the tag, as the rasteriser's own search finds it; a
// table that does not lie wholly inside the file is no table (false).
bool FindTable(const FontBytes& file, std::uint32_t tag, TableRange& range)
{
    const int count = file.U16(4);
    for (int i = 0; i < count; ++i) {
        // Record 2 starts at 12 + 16 * 2 = 44, with its table's offset at 52 and its length at 56.
        const std::uint64_t record = DIRECTORY_HEADER + DIRECTORY_RECORD * std::uint64_t(i);
        if (file.U32(record) != tag) {
            continue;
        }
        const std::uint32_t offset = file.U32(record + 8);
        const std::uint32_t length = file.U32(record + 12);
        if (!file.Fits(offset, length)) {
            return false;
        }
        range.offset = offset;
        range.length = length;
        return true;
    }
    // A tag that is not found still succeeds, with a zero range. The caller's smallest size then
    // decides: a missing head fails because 0 < 54, while a missing kern passes.
    range = TableRange();
    return true;
}

bool FindTables(const FontBytes& file, FontLayout& layout)
{
    struct Wanted {
        std::uint32_t tag;
        TableRange* range;
        std::uint32_t smallest; // 0: the table may be missing
    };
    // clang-format off
    const Wanted wanted[] = {
        {Tag("head"), &layout.head, 54},
        {Tag("hhea"), &layout.hhea, 36},
        {Tag("maxp"), &layout.maxp, 6},
        {Tag("hmtx"), &layout.hmtx, 4},
        {Tag("loca"), &layout.loca, 4},
        {Tag("glyf"), &layout.glyf, 1},
        {Tag("cmap"), &layout.cmap, 4},
        {Tag("kern"), &layout.kern, 0},
        {Tag("GPOS"), &layout.gpos, 0},
    };
    // clang-format on
    for (const Wanted& table : wanted) {
        if (!FindTable(file, table.tag, *table.range)) {
            return false;
        }
        // The rasteriser takes offset 0 for a missing table, and any other
        // offset for a present one, whatever its length.
        if (table.range->offset == 0 && table.range->length != 0) {
            return false;
        }
        if (table.smallest > 0 && table.range->length < table.smallest) {
            return false;
        }
    }
    return true;
}

bool CheckHeader(const FontBytes& file, FontLayout& layout)
{
    const FontBytes head = file.Part(layout.head.offset, layout.head.length);
    const int unitsPerEm = head.U16(18);
    const int locFormat = head.S16(50);
    if (head.U32(12) != 0x5F0F3CF5u || unitsPerEm < SMALLEST_UNITS_PER_EM || unitsPerEm > LARGEST_UNITS_PER_EM ||
        (locFormat != 0 && locFormat != 1)) {
        return false;
    }
    layout.unitsPerEm = unitsPerEm;
    layout.longLocations = locFormat;
    // FindTables has already required 6 bytes of maxp, so this read at bytes 4 and 5 stays inside
    // the table.
    layout.glyphCount = file.U16(layout.maxp.offset + 4);
    return layout.glyphCount > 0;
}

// hmtx: numberOfHMetrics long records, then one side bearing per other glyph.
bool CheckMetrics(const FontBytes& file, const FontLayout& layout)
{
    const std::uint64_t longMetrics = file.U16(layout.hhea.offset + 34);
    const std::uint64_t glyphs = std::uint64_t(layout.glyphCount);
    // With 10 glyphs and 4 long records, hmtx needs 4 * 4 + 2 * 6 = 28 bytes. The comparison with
    // the glyph count comes first, as the unsigned subtraction would wrap if there were more
    // records than glyphs.
    return longMetrics >= 1 && longMetrics <= glyphs &&
           4 * longMetrics + 2 * (glyphs - longMetrics) <= layout.hmtx.length;
}

} // namespace

FontStatus CheckFont(const FontBytes& file, FontLayout& layout)
{
    layout = FontLayout();
    const std::uint32_t version = file.U32(0);
    if (version == Tag("OTTO") || version == Tag("ttcf")) {
        return FontStatus::NotSupported;
    }
    if (version != 0x00010000u && version != Tag("true")) {
        return FontStatus::Malformed;
    }
    // Nine tables need 12 + 16 * 9 = 156 bytes. Reads past the end give 0, so without this test a
    // cut-off directory could pass for one that lacks optional tables.
    if (!file.Fits(0, DIRECTORY_HEADER + DIRECTORY_RECORD * file.U16(4))) {
        return FontStatus::Malformed;
    }
    if (!FindTables(file, layout) || !CheckHeader(file, layout) || !CheckMetrics(file, layout) ||
        !ChooseCharMap(file, layout) || !CheckGlyphs(file, layout) || !CheckKerning(file, layout)) {
        return FontStatus::Malformed;
    }
    return FontStatus::Loaded;
}

} // namespace pelk::detail
