// The kerning tables, read as the rasteriser reads them: the first kern
// subtable (format 0) and the GPOS pair adjustments (lookup type 2, formats 1
// and 2, x advance only). Its readers trust every count and offset, so each
// one they follow must lead inside its table.

#include "font_check.h"

namespace pelk::detail {
namespace {

constexpr int PAIR_ADJUSTMENT = 2;
constexpr int X_ADVANCE_ONLY = 4;

bool CheckKernTable(const FontBytes& kern)
{
    if (kern.Size() < 4) {
        return false;
    }
    if (kern.U16(2) < 1) {
        return true;
    }
    if (kern.Size() < 10) {
        return false;
    }
    if (kern.U16(8) != 1) {
        return true; // not a horizontal format 0 subtable: not read
    }
    return kern.Size() >= 12 && 18 + 6 * std::uint64_t(kern.U16(10)) <= kern.Size();
}

// A coverage table's ranges fit, and every index it can give is below `count`.
bool CheckCoverage(const FontBytes& table, std::uint64_t count)
{
    const int format = table.U16(0);
    if (!table.Fits(0, 2)) {
        return false;
    }
    const std::uint64_t entries = table.U16(2);
    if (format == 1) {
        return table.Fits(0, 4 + 2 * entries) && entries <= count;
    }
    if (format != 2) {
        return true; // read as "not covered"
    }
    if (!table.Fits(0, 4 + 6 * entries)) {
        return false;
    }
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::uint64_t range = 4 + 6 * i;
        const std::uint32_t start = table.U16(range);
        const std::uint32_t end = table.U16(range + 2);
        if (end >= start && std::uint64_t(table.U16(range + 4)) + (end - start) >= count) {
            return false;
        }
    }
    return true;
}

bool CheckClassDefinition(const FontBytes& table)
{
    if (!table.Fits(0, 2)) {
        return false;
    }
    switch (table.U16(0)) {
    case 1: return table.Fits(0, 6 + 2 * std::uint64_t(table.U16(4)));
    case 2: return table.Fits(0, 4 + 6 * std::uint64_t(table.U16(2)));
    default: return true;
    }
}

bool CheckPairSets(const FontBytes& subtable)
{
    if (!subtable.Fits(0, 10)) {
        return false;
    }
    const std::uint64_t sets = subtable.U16(8);
    if (!subtable.Fits(0, 10 + 2 * sets) || !CheckCoverage(subtable.From(subtable.U16(2)), sets)) {
        return false;
    }
    for (std::uint64_t i = 0; i < sets; ++i) {
        const FontBytes set = subtable.From(subtable.U16(10 + 2 * i));
        if (!set.Fits(0, 2) || !set.Fits(2, 4 * std::uint64_t(set.U16(0)))) {
            return false;
        }
    }
    return true;
}

bool CheckClassPairs(const FontBytes& subtable)
{
    if (!subtable.Fits(0, 16) || !CheckCoverage(subtable.From(subtable.U16(2)), 0x10000)) {
        return false;
    }
    const std::uint64_t records = std::uint64_t(subtable.U16(12)) * subtable.U16(14);
    return CheckClassDefinition(subtable.From(subtable.U16(8))) &&
           CheckClassDefinition(subtable.From(subtable.U16(10))) && subtable.Fits(16, 2 * records);
}

bool CheckPairSubtable(const FontBytes& subtable)
{
    if (!subtable.Fits(0, 4) || !CheckCoverage(subtable.From(subtable.U16(2)), 0x10000)) {
        return false;
    }
    const int format = subtable.U16(0);
    if (format != 1 && format != 2) {
        return true;
    }
    if (!subtable.Fits(0, 8)) {
        return false;
    }
    if (subtable.U16(4) != X_ADVANCE_ONLY || subtable.U16(6) != 0) {
        return true; // value formats the reader skips
    }
    return format == 1 ? CheckPairSets(subtable) : CheckClassPairs(subtable);
}

bool CheckGposTable(const FontBytes& gpos)
{
    if (!gpos.Fits(0, 4)) {
        return false;
    }
    if (gpos.U16(0) != 1 || gpos.U16(2) != 0) {
        return true; // a version the reader does not read
    }
    if (!gpos.Fits(0, 10)) {
        return false;
    }
    const FontBytes lookups = gpos.From(gpos.U16(8));
    const std::uint64_t count = lookups.U16(0);
    if (!lookups.Fits(0, 2 + 2 * count)) {
        return false;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        const FontBytes lookup = lookups.From(lookups.U16(2 + 2 * i));
        if (!lookup.Fits(0, 6)) {
            return false;
        }
        if (lookup.U16(0) != PAIR_ADJUSTMENT) {
            continue;
        }
        const std::uint64_t subtables = lookup.U16(4);
        if (!lookup.Fits(6, 2 * subtables)) {
            return false;
        }
        for (std::uint64_t s = 0; s < subtables; ++s) {
            if (!CheckPairSubtable(lookup.From(lookup.U16(6 + 2 * s)))) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The rasteriser takes a table of any length as present when its offset is
// not 0, so such a table is checked whatever its length, even 0.
bool CheckKerning(const FontBytes& file, const FontLayout& layout)
{
    return (layout.kern.offset == 0 || CheckKernTable(file.Part(layout.kern.offset, layout.kern.length))) &&
           (layout.gpos.offset == 0 || CheckGposTable(file.Part(layout.gpos.offset, layout.gpos.length)));
}

} // namespace pelk::detail
