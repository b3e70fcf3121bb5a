/*
 * Reads a composite glyph's component records into a list, each with a glyph number, a 2 x 2
 * matrix and an offset. No count is stored: a flag in each record tells whether another follows,
 * and other flags set the record's size. On false the list may hold the records read so far.
 */
#include "glyph_components.h"

#include <cstdint>

namespace pelk::detail {
namespace {

constexpr std::uint64_t GLYPH_HEADER = 10;
constexpr int ARGS_ARE_WORDS = 1 << 0;
constexpr int ARGS_ARE_XY_VALUES = 1 << 1;
constexpr int HAS_SCALE = 1 << 3;
constexpr int MORE_COMPONENTS = 1 << 5;
constexpr int HAS_X_AND_Y_SCALE = 1 << 6;
constexpr int HAS_TWO_BY_TWO = 1 << 7;

double F2Dot14(const FontBytes& outline, std::uint64_t at)
{
    // A signed fraction with 14 bits after the point: 0x4000 is 1.0 and 0xE000 is -0.5.
    return outline.S16(at) / 16384.0;
}

} // namespace

bool ReadComponents(const FontBytes& outline, std::vector<GlyphComponent>& components)
{
    components.clear();
    std::uint64_t at = GLYPH_HEADER;
    // Set so that the first record is read; every pass moves forward, so a flag that never clears
    // ends at the Fits test.
    int flags = MORE_COMPONENTS;
    while (flags & MORE_COMPONENTS) {
        if (!outline.Fits(at, 4)) {
            return false;
        }
        flags = outline.U16(at);
        GlyphComponent component{outline.U16(at + 2), 1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
        at += 4;
        if (!(flags & ARGS_ARE_XY_VALUES)) {
            return false;
        }
        const std::uint64_t argumentBytes = (flags & ARGS_ARE_WORDS) ? 4 : 2;
        // The first flag set wins, in the same order as the reads below. Word arguments with a
        // two-by-two matrix take 4 + 8 = 12 bytes.
        const std::uint64_t scaleBytes = (flags & HAS_SCALE)           ? 2
                                         : (flags & HAS_X_AND_Y_SCALE) ? 4
                                         : (flags & HAS_TWO_BY_TWO)    ? 8
                                                                       : 0;
        if (!outline.Fits(at, argumentBytes + scaleBytes)) {
            return false;
        }
        if (flags & ARGS_ARE_WORDS) {
            component.dx = outline.S16(at);
            component.dy = outline.S16(at + 2);
        } else {
            // The cast restores the sign: byte 0xFF is an offset of -1.
            component.dx = static_cast<std::int8_t>(outline.U8(at));
            component.dy = static_cast<std::int8_t>(outline.U8(at + 1));
        }
        at += argumentBytes;
        if (flags & HAS_SCALE) {
            component.xx = component.yy = F2Dot14(outline, at);
        } else if (flags & HAS_X_AND_Y_SCALE) {
            component.xx = F2Dot14(outline, at);
            component.yy = F2Dot14(outline, at + 2);
        } else if (flags & HAS_TWO_BY_TWO) {
            component.xx = F2Dot14(outline, at);
            component.yx = F2Dot14(outline, at + 2);
            component.xy = F2Dot14(outline, at + 4);
            component.yy = F2Dot14(outline, at + 6);
        }
        at += scaleBytes;
        components.push_back(component);
    }
    return true;
}

} // namespace pelk::detail
