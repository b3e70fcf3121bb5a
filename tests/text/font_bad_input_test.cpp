// The shipped font damaged one table at a time, as a hostile file would be:
// each damage must be refused before the rasteriser reads anything.

#include "shipped_font.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using pelk::test::FontFile;

// Where glyph g's outline starts in the file and how long it is (loca holds
// 32-bit offsets in the shipped font).
struct Outline {
    // Counted from the start of the file, not of glyf, so it can be used directly as an index into
    // the bytes.
    std::size_t at;
    std::size_t length;
};

// Joins the two big-endian halves of the glyph's 4-byte loca entry. The result is relative to the
// start of glyf.
std::uint32_t LocationOf(const FontFile& file, int glyph)
{
    const std::size_t entry = file.TableOffset("loca") + 4 * std::size_t(glyph);
    return std::uint32_t(file.U16(entry)) << 16 | file.U16(entry + 2);
}

// The length is the distance to the next loca entry, so the last glyph relies on the extra entry
// that ends loca. Two equal entries mean a glyph without an outline, such as a space.
Outline OutlineOf(const FontFile& file, int glyph)
{
    const std::uint32_t begin = LocationOf(file, glyph);
    return Outline{file.TableOffset("glyf") + begin, LocationOf(file, glyph + 1) - begin};
}

int GlyphCount(const FontFile& file)
{
    return file.U16(file.TableOffset("maxp") + 4);
}

// The first glyph whose outline is composite (numberOfContours < 0) or simple.
int FirstGlyph(const FontFile& file, bool composite)
{
    // An empty outline has to be skipped: its offset is where the next glyph's outline begins, so
    // the sign bit read there would belong to another glyph.
    for (int glyph = 0; glyph < GlyphCount(file); ++glyph) {
        const Outline outline = OutlineOf(file, glyph);
        if (outline.length == 0) {
            continue;
        }
        const bool isComposite = (file.U16(outline.at) & 0x8000) != 0;
        if (isComposite == composite) {
            return glyph;
        }
    }
    // The damages below pass the result on without checking for -1, which is why
    // TheUndamagedFileLoads asserts that both kinds exist.
    return -1;
}

// The 16-bit field at byte 8 of the GPOS header is an offset from the start of GPOS, hence the
// table's own offset is added.
std::size_t GposLookupList(const FontFile& file)
{
    return file.TableOffset("GPOS") + file.U16(file.TableOffset("GPOS") + 8);
}

struct Damage {
    const char* what;
    std::function<void(FontFile&)> apply;
};

// Finds the directory entry itself, where FontFile::TableOffset gives what the entry says. From
// the returned position the tag is at +0, the table's offset at +8 and its length at +12, so a
// damage can rewrite any of them.
std::size_t Record(const FontFile& file, const char* tag)
{
    for (int i = 0; i < file.U16(4); ++i) {
        if (std::memcmp(&file.bytes[12 + 16 * std::size_t(i)], tag, 4) == 0) {
            return 12 + 16 * std::size_t(i);
        }
    }
    return 0;
}

// Each entry changes one claim and leaves the rest of the file to contradict it. A cut to 40 bytes
// keeps the 12-byte header, one 16-byte record and 12 bytes of the second; 0xFFFF tables would
// need 12 + 16 * 65535 = 1048572 bytes where 2000 are left. The fixed offsets are fields of the
// TrueType tables: head + 18 is the units per em, head + 50 the loca format, maxp + 4 the glyph
// count and hhea + 34 the number of horizontal metrics.
TEST(FontBadInput, EveryLyingTableIsMalformed)
{
    // clang-format off
    const Damage damages[] = {
        {"file cut in half", [](FontFile& f) { f.bytes.resize(f.bytes.size() / 2); }},
        {"file cut inside the directory", [](FontFile& f) { f.bytes.resize(40); }},
        {"directory claims more tables than it holds", [](FontFile& f) { f.PutU16(4, 0xFFFF); f.bytes.resize(2000); }},
        {"glyf starts past the end", [](FontFile& f) { f.PutU32(Record(f, "glyf") + 8, std::uint32_t(f.bytes.size())); }},
        {"hmtx longer than the file", [](FontFile& f) { f.PutU32(Record(f, "hmtx") + 12, 0x7FFFFFFF); }},
        {"head too short", [](FontFile& f) { f.PutU32(Record(f, "head") + 12, 50); }},
        {"no cmap", [](FontFile& f) { std::memcpy(&f.bytes[Record(f, "cmap")], "cmaq", 4); }},
        {"units per em 0", [](FontFile& f) { f.PutU16(f.TableOffset("head") + 18, 0); }},
        {"loca format 2", [](FontFile& f) { f.PutU16(f.TableOffset("head") + 50, 2); }},
        {"more glyphs than loca holds", [](FontFile& f) { f.PutU16(f.TableOffset("maxp") + 4, 0xFFFF); }},
        {"no glyphs", [](FontFile& f) { f.PutU16(f.TableOffset("maxp") + 4, 0); }},
        {"no horizontal metrics", [](FontFile& f) { f.PutU16(f.TableOffset("hhea") + 34, 0); }},
        {"more horizontal metrics than glyphs", [](FontFile& f) { f.PutU16(f.TableOffset("hhea") + 34, 0xFFFF); }},
        {"loca going backwards", [](FontFile& f) {
            // Entries 40, 41, 42 holding a, b, c become c, b, c: glyph 40 now starts after glyph
            // 41, provided glyph 41 has an outline.
            f.PutU32(f.TableOffset("loca") + 4 * 40, LocationOf(f, 42)); }},
        {"loca past glyf", [](FontFile& f) {
            // The entry after the last glyph's marks the end of its outline; here that end lies 2
            // bytes beyond glyf.
            f.PutU32(f.TableOffset("loca") + 4 * std::size_t(GlyphCount(f)), f.TableLength("glyf") + 2); }},
        {"component is its own glyph", [](FontFile& f) {
            // A composite outline has a 10-byte header, then its first component's flags at +10
            // and glyph index at +12. Pointing that index back at the glyph would make an
            // unchecked reader recurse without end.
            const int glyph = FirstGlyph(f, true);
            f.PutU16(OutlineOf(f, glyph).at + 12, std::uint32_t(glyph)); }},
        {"component past the glyph count", [](FontFile& f) {
            f.PutU16(OutlineOf(f, FirstGlyph(f, true)).at + 12, 0xFFFF); }},
        {"component placed by matching points", [](FontFile& f) {
            // Bit 1 of the component flags says that the arguments are x and y distances. With it
            // cleared they mean point numbers to be matched.
            const std::size_t at = OutlineOf(f, FirstGlyph(f, true)).at + 10;
            f.PutU16(at, f.U16(at) & ~2u); }},
        {"contour ends going backwards", [](FontFile& f) {
            // Makes the outline claim two contours whose last points are 9 and then 3, though
            // these numbers have to rise.
            const Outline o = OutlineOf(f, FirstGlyph(f, false));
            f.PutU16(o.at + 0, 2);
            f.PutU16(o.at + 10, 9);
            f.PutU16(o.at + 12, 3); }},
        {"more points than the outline holds", [](FontFile& f) {
            // The last contour's end point also gives the point count, so 0xFFF0 claims 65521
            // points.
            const Outline o = OutlineOf(f, FirstGlyph(f, false));
            f.PutU16(o.at + 10 + 2 * (f.U16(o.at) - 1u), 0xFFF0); }},
        {"instructions past the outline", [](FontFile& f) {
            // The instruction length comes straight after the array of contour ends, at 10 + 2 *
            // contours.
            const Outline o = OutlineOf(f, FirstGlyph(f, false));
            f.PutU16(o.at + 10 + 2 * f.U16(o.at), 0xFFFF); }},
        {"outline shorter than its header", [](FontFile& f) {
            // Leaves the glyph 4 bytes, fewer than the 10 of an outline header. Moving the entry
            // after it too makes the next glyph empty, so that it does not begin in the middle of
            // the old outline and loca still does not go backwards.
            const int glyph = FirstGlyph(f, false);
            f.PutU32(f.TableOffset("loca") + 4 * std::size_t(glyph + 1), LocationOf(f, glyph) + 4);
            f.PutU32(f.TableOffset("loca") + 4 * std::size_t(glyph + 2), LocationOf(f, glyph) + 4); }},
        {"cmap subtable longer than cmap", [](FontFile& f) {
            // Follows each encoding record to its subtable and overstates the length there: format
            // 4 keeps it in 16 bits at +2, format 12 in 32 bits at +4. Both formats are damaged,
            // so the outcome does not depend on which one the loader prefers.
            const std::size_t cmap = f.TableOffset("cmap");
            for (int i = 0; i < f.U16(cmap + 2); ++i) {
                const std::size_t record = cmap + 4 + 8 * std::size_t(i);
                const std::size_t sub = cmap + (std::uint32_t(f.U16(record + 4)) << 16 | f.U16(record + 6));
                if (f.U16(sub) == 4) { f.PutU16(sub + 2, 0xFFFF); }
                if (f.U16(sub) == 12) { f.PutU32(sub + 4, 0x7FFFFFFF); }
            } }},
        {"cmap records past cmap", [](FontFile& f) { f.PutU16(f.TableOffset("cmap") + 2, 0xFFFF); }},
        {"GPOS lookup list past GPOS", [](FontFile& f) { f.PutU16(f.TableOffset("GPOS") + 8, 0xFFFF); }},
        {"GPOS lookups past the list", [](FontFile& f) { f.PutU16(GposLookupList(f), 0xFFFF); }},
        {"GPOS cut short", [](FontFile& f) { f.PutU32(Record(f, "GPOS") + 12, 8); }},
        {"GPOS of length 0", [](FontFile& f) { f.PutU32(Record(f, "GPOS") + 12, 0); }},
        {"kern of length 0", [](FontFile& f) { f.PutU32(Record(f, "kern") + 12, 0); }},
        {"head at offset 0", [](FontFile& f) { f.PutU32(Record(f, "head") + 8, 0); }},
        {"kern pairs past kern", [](FontFile& f) { f.PutU16(f.TableOffset("kern") + 10, 0xFFFF); }},
        {"kern cut short", [](FontFile& f) { f.PutU32(Record(f, "kern") + 12, 6); }},
    };
    // clang-format on
    for (const Damage& damage : damages) {
        // A new copy for each case keeps the damages from adding up.
        FontFile file;
        damage.apply(file);
        PELKFont font;
        EXPECT_EQ(font.LoadMemory(file.bytes.data(), file.bytes.size()), FontStatus::Malformed) << damage.what;
    }
}

// The untouched file passes, so every refusal above is the damage's.
TEST(FontBadInput, TheUndamagedFileLoads)
{
    const FontFile file;
    ASSERT_GE(FirstGlyph(file, true), 0);
    ASSERT_GE(FirstGlyph(file, false), 0);
    PELKFont font;
    EXPECT_EQ(font.LoadMemory(file.bytes.data(), file.bytes.size()), FontStatus::Loaded);
}

// A composite of 9 nested levels passes any real font's nesting: refused,
// where a shallow chain of composites loads.
TEST(FontBadInput, ComponentNestingIsBounded)
{
    for (const int levels : {2, 9}) {
        FontFile file;
        // Glyphs first..first + levels - 1 each become a one-component
        // composite of the next, the last of a simple glyph; each outline is
        // 16 bytes, in the room the old outlines of those glyphs had.
        const int simple = FirstGlyph(file, false);
        // Looks past the simple glyph, so that its outline stays whole to end the chain, for
        // neighbouring glyphs with enough room together: 9 levels need 144 bytes.
        int first = simple + 1;
        while (LocationOf(file, first + levels) - LocationOf(file, first) < 16u * std::uint32_t(levels)) {
            ++first;
        }
        // Read before the loop below rewrites loca; all new offsets are counted from it.
        const std::uint32_t start = LocationOf(file, first);
        for (int i = 0; i < levels; ++i) {
            const std::size_t at = file.TableOffset("glyf") + start + 16 * std::size_t(i);
            // 0xFFFF is -1 as a contour count, which marks a composite. The 10-byte header, flags,
            // index and two argument bytes make up the 16 bytes.
            file.PutU16(at, 0xFFFF);
            file.PutU16(at + 10, 0x0002); // byte arguments, XY values, no more components
            // With 2 levels the chain is first, first + 1, simple.
            file.PutU16(at + 12, std::uint32_t(i + 1 < levels ? first + i + 1 : simple));
            file.PutU16(at + 14, 0);
            // The entry after the last composite is left alone, so that glyph keeps any spare
            // bytes at its end.
            file.PutU32(file.TableOffset("loca") + 4 * std::size_t(first + i), start + 16 * std::uint32_t(i));
        }
        PELKFont font;
        const FontStatus status = font.LoadMemory(file.bytes.data(), file.bytes.size());
        EXPECT_EQ(status, levels <= 8 ? FontStatus::Loaded : FontStatus::Malformed) << levels;
    }
}

} // namespace

namespace {

// The font loader fuzzer's seeds (tools/make_font_seeds.py): the tiny font
// loads, kerns and draws; each damaged one is refused.
TEST(FontBadInput, TheFuzzerSeedFonts)
{
    struct Case {
        const char* file;
        FontStatus status;
    };
    // clang-format off
    const Case cases[] = {
        {"tiny.ttf", FontStatus::Loaded},
        {"self_component.ttf", FontStatus::Malformed},
        {"component_cycle.ttf", FontStatus::Malformed},
        {"absurd_coordinates.ttf", FontStatus::Malformed},
        {"cut_short.ttf", FontStatus::Malformed},
    };
    // clang-format on
    for (const Case& c : cases) {
        PELKFont font;
        EXPECT_EQ(font.LoadFile((std::string(PELK_FONT_SEEDS) + "/" + c.file).c_str()), c.status) << c.file;
    }
    PELKFont tiny;
    ASSERT_EQ(tiny.LoadFile((std::string(PELK_FONT_SEEDS) + "/tiny.ttf").c_str()), FontStatus::Loaded);
    TextStyle style;
    style.size = 100;
    style.kerning = false;
    // The width without kerning is the baseline for both the GPOS and the kern checks.
    const int plain = tiny.Measure("AC", 2, style).width;
    style.kerning = true;
    EXPECT_EQ(tiny.Measure("AC", 2, style).width, plain - 12); // GPOS: -120 units at 0.1 px per unit
    EXPECT_EQ(tiny.Measure("AB", 2, style).width, tiny.Measure("A", 1, style).width + tiny.Measure("B", 1, style).width)
        << "with GPOS present, the kern table is not read";

    // Without GPOS the kern table's pair (1, 2) applies: -80 units.
    std::vector<unsigned char> bytes = FileBytes(std::string(PELK_FONT_SEEDS) + "/tiny.ttf");
    // Walks up to 16 directory records, stopping early if the bytes run out. Renaming the tag to
    // GPOX hides the table from a lookup by name while every offset and length in the file stays
    // valid.
    for (std::size_t record = 12; record + 4 <= bytes.size() && record < 12 + 16 * 16; record += 16) {
        if (std::memcmp(&bytes[record], "GPOS", 4) == 0) {
            bytes[record + 3] = 'X';
        }
    }
    PELKFont kernOnly;
    ASSERT_EQ(kernOnly.LoadMemory(bytes.data(), bytes.size()), FontStatus::Loaded);
    EXPECT_EQ(kernOnly.Measure("AB", 2, style).width,
              kernOnly.Measure("A", 1, style).width + kernOnly.Measure("B", 1, style).width - 8);
    // Kerning is still on here; the pair A, C gets its adjustment from GPOS alone, so the width
    // returns to the unkerned one.
    EXPECT_EQ(kernOnly.Measure("AC", 2, style).width, plain);

    PELKBuffer target(300, 120);
    tiny.Draw(target, 0, 0, "ABC", 3, style);
    // Counting nonzero pixels as ink relies on a new buffer being black and on the default text
    // colour not being 0. The threshold is a loose floor, not an exact area.
    int inked = 0;
    for (int i = 0; i < target.width * target.height; ++i) {
        inked += target.pixels[i] != 0;
    }
    EXPECT_GT(inked, 1000);
}

} // namespace
