// The glyph outlines, read as the rasteriser reads them: its outline reader
// follows counts and flags without looking at the glyph's length, follows
// components without a depth limit, and turns transformed coordinates into
// 16-bit values. Every glyph is checked here once, when the font is loaded.

#include "font_check.h"
#include "glyph_limits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelk::detail {
namespace {

constexpr int GLYPH_HEADER = 10;
constexpr double LARGEST_COORDINATE = 32000.0; // below 32767, with room for float rounding

// Component flags.
constexpr int ARGS_ARE_WORDS = 1 << 0;
constexpr int ARGS_ARE_XY_VALUES = 1 << 1;
constexpr int HAS_SCALE = 1 << 3;
constexpr int MORE_COMPONENTS = 1 << 5;
constexpr int HAS_X_AND_Y_SCALE = 1 << 6;
constexpr int HAS_TWO_BY_TWO = 1 << 7;

// Outline point flags.
constexpr int ON_CURVE = 1 << 0;
constexpr int X_SHORT = 1 << 1;
constexpr int Y_SHORT = 1 << 2;
constexpr int REPEAT = 1 << 3;
constexpr int X_SAME_OR_POSITIVE = 1 << 4;
constexpr int Y_SAME_OR_POSITIVE = 1 << 5;

// What a glyph costs once its components are taken in.
struct GlyphSummary {
    std::uint64_t vertices = 0; // at most what the rasteriser allocates for it
    double largest = 0.0;       // the largest |coordinate| of its points
    int nesting = 0;            // levels of components below it
};

class GlyphChecker {
public:
    GlyphChecker(const FontBytes& file, const FontLayout& layout)
        : file(file),
          layout(layout),
          state(std::size_t(layout.glyphCount), State::Unvisited),
          summary(std::size_t(layout.glyphCount))
    {
    }

    bool CheckLocations()
    {
        const std::uint64_t entry = layout.longLocations ? 4 : 2;
        if ((std::uint64_t(layout.glyphCount) + 1) * entry > layout.loca.length) {
            return false;
        }
        std::uint64_t previous = 0;
        for (int glyph = 0; glyph <= layout.glyphCount; ++glyph) {
            const std::uint64_t at = Location(glyph);
            if (at < previous || at > layout.glyf.length) {
                return false;
            }
            previous = at;
        }
        return true;
    }

    bool CheckAll()
    {
        for (int glyph = 0; glyph < layout.glyphCount; ++glyph) {
            if (!Check(glyph, 0)) {
                return false;
            }
        }
        return true;
    }

private:
    enum class State { Unvisited, Open, Checked };

    std::uint64_t Location(int glyph) const
    {
        const std::uint64_t loca = layout.loca.offset;
        return layout.longLocations ? std::uint64_t(file.U32(loca + 4 * std::uint64_t(glyph)))
                                    : 2 * std::uint64_t(file.U16(loca + 2 * std::uint64_t(glyph)));
    }

    FontBytes Outline(int glyph) const
    {
        const std::uint64_t begin = Location(glyph);
        return file.Part(layout.glyf.offset + begin, Location(glyph + 1) - begin);
    }

    bool Check(int glyph, int depth)
    {
        const std::size_t index = std::size_t(glyph);
        if (state[index] == State::Checked) {
            return true;
        }
        // A component cycle, or nesting past any real font's. The depth of
        // this walk bounds the recursion; the nesting kept per glyph catches
        // what a glyph checked earlier on a shorter walk hides.
        if (state[index] == State::Open || depth > MAX_COMPONENT_DEPTH) {
            return false;
        }
        state[index] = State::Open;
        const FontBytes outline = Outline(glyph);
        bool holds = true;
        if (outline.Size() > 0) {
            if (outline.Size() < GLYPH_HEADER) {
                holds = false;
            } else if (outline.S16(0) > 0) {
                holds = CheckSimple(outline, summary[index]);
            } else if (outline.S16(0) < 0) {
                holds = CheckComposite(outline, depth, summary[index]);
            }
        }
        holds = holds && summary[index].vertices <= MAX_GLYPH_VERTICES;
        state[index] = State::Checked;
        return holds;
    }

    static bool CheckSimple(const FontBytes& outline, GlyphSummary& result)
    {
        const std::uint64_t contours = std::uint64_t(outline.S16(0));
        const std::uint64_t instructionsAt = GLYPH_HEADER + 2 * contours;
        if (!outline.Fits(GLYPH_HEADER, 2 * contours + 2)) {
            return false;
        }
        // Contour ends ascend; a contour that starts off the curve needs a second point.
        int previousEnd = -1;
        std::vector<int> contourStarts;
        for (std::uint64_t c = 0; c < contours; ++c) {
            const int end = outline.U16(GLYPH_HEADER + 2 * c);
            if (end <= previousEnd) {
                return false;
            }
            contourStarts.push_back(previousEnd + 1);
            previousEnd = end;
        }
        const std::uint64_t points = std::uint64_t(previousEnd) + 1;
        std::uint64_t at = instructionsAt + 2 + outline.U16(instructionsAt);
        std::vector<std::uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            if (!outline.Fits(at, 1)) {
                return false;
            }
            const std::uint8_t flag = outline.U8(at++);
            std::uint64_t repeats = 1;
            if (flag & REPEAT) {
                if (!outline.Fits(at, 1)) {
                    return false;
                }
                repeats += outline.U8(at++);
            }
            for (std::uint64_t r = 0; r < repeats && flags.size() < points; ++r) {
                flags.push_back(flag);
            }
        }
        for (std::size_t c = 0; c < contourStarts.size(); ++c) {
            const int start = contourStarts[c];
            const int end = c + 1 < contourStarts.size() ? contourStarts[c + 1] - 1 : previousEnd;
            if (!(flags[std::size_t(start)] & ON_CURVE) && end == start) {
                return false;
            }
        }
        double largest = 0.0;
        for (const int axis : {0, 1}) {
            const int shortFlag = axis == 0 ? X_SHORT : Y_SHORT;
            const int sameFlag = axis == 0 ? X_SAME_OR_POSITIVE : Y_SAME_OR_POSITIVE;
            std::int32_t value = 0;
            for (const std::uint8_t flag : flags) {
                if (flag & shortFlag) {
                    if (!outline.Fits(at, 1)) {
                        return false;
                    }
                    const std::int32_t step = outline.U8(at++);
                    value += (flag & sameFlag) ? step : -step;
                } else if (!(flag & sameFlag)) {
                    if (!outline.Fits(at, 2)) {
                        return false;
                    }
                    value += outline.S16(at);
                    at += 2;
                }
                // The rasteriser keeps each coordinate in 16 bits.
                value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
                largest = std::max(largest, std::fabs(double(value)));
            }
        }
        result.vertices = points + 2 * contours;
        result.largest = largest;
        return true;
    }

    bool CheckComposite(const FontBytes& outline, int depth, GlyphSummary& result)
    {
        std::uint64_t at = GLYPH_HEADER;
        int flags = MORE_COMPONENTS;
        while (flags & MORE_COMPONENTS) {
            if (!outline.Fits(at, 4)) {
                return false;
            }
            flags = outline.U16(at);
            const int component = outline.U16(at + 2);
            at += 4;
            // Components placed by matching points are not read by the rasteriser.
            if (!(flags & ARGS_ARE_XY_VALUES) || component >= layout.glyphCount) {
                return false;
            }
            double dx = 0.0;
            double dy = 0.0;
            if (flags & ARGS_ARE_WORDS) {
                dx = outline.S16(at);
                dy = outline.S16(at + 2);
                at += 4;
            } else {
                dx = static_cast<std::int8_t>(outline.U8(at));
                dy = static_cast<std::int8_t>(outline.U8(at + 1));
                at += 2;
            }
            double matrix[4] = {1.0, 0.0, 0.0, 1.0};
            const int words = (flags & HAS_SCALE)           ? 1
                              : (flags & HAS_X_AND_Y_SCALE) ? 2
                              : (flags & HAS_TWO_BY_TWO)    ? 4
                                                            : 0;
            if (!outline.Fits(0, at + 2 * std::uint64_t(words))) {
                return false;
            }
            if (words == 1) {
                matrix[0] = matrix[3] = outline.S16(at) / 16384.0;
            } else if (words == 2) {
                matrix[0] = outline.S16(at) / 16384.0;
                matrix[3] = outline.S16(at + 2) / 16384.0;
            } else if (words == 4) {
                for (int i = 0; i < 4; ++i) {
                    matrix[i] = outline.S16(at + 2 * std::uint64_t(i)) / 16384.0;
                }
            }
            at += 2 * std::uint64_t(words);
            if (!Check(component, depth + 1)) {
                return false;
            }
            const GlyphSummary& part = summary[std::size_t(component)];
            // The rasteriser scales each axis once more by its column's length.
            const double m = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]);
            const double n = std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]);
            const double x = m * ((std::fabs(matrix[0]) + std::fabs(matrix[2])) * part.largest + std::fabs(dx));
            const double y = n * ((std::fabs(matrix[1]) + std::fabs(matrix[3])) * part.largest + std::fabs(dy));
            if (x > LARGEST_COORDINATE || y > LARGEST_COORDINATE) {
                return false;
            }
            result.largest = std::max({result.largest, x, y});
            result.nesting = std::max(result.nesting, part.nesting + 1);
            if (result.nesting > MAX_COMPONENT_DEPTH) {
                return false;
            }
            result.vertices += part.vertices;
            if (result.vertices > MAX_GLYPH_VERTICES) {
                return false;
            }
        }
        return true;
    }

    const FontBytes& file;
    const FontLayout& layout;
    std::vector<State> state;
    std::vector<GlyphSummary> summary;
};

} // namespace

bool CheckGlyphs(const FontBytes& file, const FontLayout& layout)
{
    GlyphChecker checker(file, layout);
    return checker.CheckLocations() && checker.CheckAll();
}

} // namespace pelk::detail
