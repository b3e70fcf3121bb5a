// The glyph outlines, read as the rasteriser reads them: its outline reader
// follows counts and flags without looking at the glyph's length. Components
// are assembled by the engine (glyph_rasterizer.cpp) into 16-bit vertices,
// so their nesting, vertex count and transformed coordinates are bounded
// here too. Every glyph is checked once, when the font is loaded.

#include "font_check.h"
#include "glyph_components.h"
#include "glyph_limits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelk::detail {
namespace {

constexpr int GLYPH_HEADER = 10;
constexpr double LARGEST_COORDINATE = 32000.0; // below 32767, with room for float rounding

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
    GlyphChecker(const FontBytes& fontFile, const FontLayout& fontLayout)
        : file(fontFile),
          layout(fontLayout),
          state(std::size_t(fontLayout.glyphCount), State::Unvisited),
          summary(std::size_t(fontLayout.glyphCount))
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

    // The largest |coordinate| of any glyph, components placed, in font units.
    int LargestCoordinate() const
    {
        double largest = 0.0;
        for (const GlyphSummary& glyph : summary) {
            largest = std::max(largest, glyph.largest);
        }
        return static_cast<int>(std::ceil(largest));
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
        flags.reserve(std::size_t(points)); // at most 65,536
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
        std::vector<GlyphComponent> components;
        if (!ReadComponents(outline, components)) {
            return false;
        }
        for (const GlyphComponent& component : components) {
            if (component.glyph >= layout.glyphCount || !Check(component.glyph, depth + 1)) {
                return false;
            }
            const GlyphSummary& part = summary[std::size_t(component.glyph)];
            const double x =
                (std::fabs(component.xx) + std::fabs(component.xy)) * part.largest + std::fabs(component.dx);
            const double y =
                (std::fabs(component.yx) + std::fabs(component.yy)) * part.largest + std::fabs(component.dy);
            if (x > LARGEST_COORDINATE || y > LARGEST_COORDINATE) {
                return false;
            }
            result.largest = std::max({result.largest, x, y});
            result.nesting = std::max(result.nesting, part.nesting + 1);
            result.vertices += part.vertices;
            if (result.nesting > MAX_COMPONENT_DEPTH || result.vertices > MAX_GLYPH_VERTICES) {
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

bool CheckGlyphs(const FontBytes& file, FontLayout& layout)
{
    GlyphChecker checker(file, layout);
    if (!checker.CheckLocations() || !checker.CheckAll()) {
        return false;
    }
    layout.largestCoordinate = checker.LargestCoordinate();
    return true;
}

} // namespace pelk::detail
