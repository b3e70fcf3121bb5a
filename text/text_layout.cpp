/*
 * Turns UTF-8 text into placed glyphs, optional carets and an extent at one pixel size. LayOutText
 * decodes the text into Characters, LineBreaker cuts that list into index ranges, and a second
 * walk over each range places its glyphs. Both walks add the same integer 1/64 pixel steps, with
 * kerning from KerningBetween, so a placed line ends exactly at the width the breaker measured.
 */
#include "text_layout.h"

#include "font.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelk::detail {
namespace {

constexpr std::int64_t SUBPIXELS = 64; // pens advance in 1/64 pixel
constexpr int NO_GLYPH = -1;

// One character: its glyph (NO_GLYPH for line feeds and control codes),
// where it starts in the text, and its advance in 1/64 pixel.
struct Character {
    std::uint32_t code;
    int glyph;
    std::size_t offset;
    std::int64_t advance;
};

// Rounded once per advance or kerning value, so later sums are exact integers: 1000 units at scale
// 16/2048 are 7.8125 pixels, stored as 500.
std::int64_t ToSubpixels(double units, double scale)
{
    return std::llround(units * scale * double(SUBPIXELS));
}

// Adding half a pixel before the shift rounds to the nearest pixel, halves upward: 95 gives 1, 96
// gives 2.
std::int64_t ToPixels(std::int64_t subpixels)
{
    return (subpixels + SUBPIXELS / 2) >> 6;
}

// Where a line of `width` pixels starts in a box of `box` pixels.
std::int64_t LineLeft(TextAlign align, std::int64_t box, std::int64_t width)
{
    // A line wider than the box gets a negative start: box 100 and width 130 give -15 centred and
    // -30 at the right.
    switch (align) {
    case TextAlign::Centre: return (box - width) / 2;
    case TextAlign::Right: return box - width;
    default: return 0;
    }
}

int HeldToInt(std::int64_t value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<Character> ReadCharacters(const FontFace& face, const unsigned char* text, std::size_t length, double scale)
{
    std::vector<Character> characters;
    const int replacement = face.HasGlyphFor(REPLACEMENT_CHARACTER) ? face.GlyphOf(REPLACEMENT_CHARACTER) : 0;
    for (std::size_t at = 0; at < length;) {
        const DecodedCodePoint read = DecodeUtf8(text + at, length - at);
        Character character{read.value, NO_GLYPH, at, 0};
        if (read.value == REPLACEMENT_CHARACTER) {
            character.glyph = replacement;
        } else if (read.value >= 0x20) {
            character.glyph = face.GlyphOf(read.value);
        }
        if (character.glyph != NO_GLYPH) {
            character.advance = ToSubpixels(face.Advance(character.glyph), scale);
        }
        // Control codes are kept too, with no advance, so that each decoded character can get a
        // caret.
        characters.push_back(character);
        at += read.bytes;
    }
    return characters;
}

// A line: characters [begin, end) drawn; the characters up to next belong to
// it too (the line feed or the space it broke at) and draw nothing.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
    std::int64_t width; // in 1/64 pixel
};

// Keeps references to the face and the characters, so both must outlive it.
class LineBreaker {
public:
    LineBreaker(const FontFace& fontFace, const std::vector<Character>& text, const TextStyle& style, double pixelScale)
        : face(fontFace),
          characters(text),
          kerning(style.kerning),
          scale(pixelScale),
          wrap(style.wrapWidth > 0 ? style.wrapWidth : 0)
    {
    }

    // The pen's step from `previous` (NO_GLYPH at a line's start) to `current`.
    std::int64_t KerningBetween(int previous, int current) const
    {
        if (!kerning || previous == NO_GLYPH || current == NO_GLYPH) {
            return 0;
        }
        return ToSubpixels(face.Kerning(previous, current), scale);
    }

    std::vector<Line> Break() const
    {
        std::vector<Line> lines;
        std::size_t begin = 0;
        // NextLine returns a next above begin, even for a lone line feed, so this loop ends.
        while (begin < characters.size()) {
            lines.push_back(NextLine(begin));
            begin = lines.back().next;
        }
        // Empty text and text ending in a line feed get a final empty line, so the result is never
        // empty and LayOutText may call lines.back(). "a" and a line feed give {0, 1, 2} and {2,
        // 2, 2}.
        if (lines.empty() || (!characters.empty() && characters.back().code == '\n')) {
            const std::size_t end = characters.size();
            lines.push_back(Line{end, end, end, 0});
        }
        return lines;
    }

private:
    Line NextLine(std::size_t begin) const
    {
        std::int64_t pen = 0;
        int previous = NO_GLYPH;
        // Equal to begin means no place to break yet; a space that opens the line does not count
        // as one.
        std::size_t lastSpace = begin;
        std::int64_t widthBeforeSpace = 0;
        for (std::size_t i = begin; i < characters.size(); ++i) {
            const Character& character = characters[i];
            if (character.code == '\n') {
                return Line{begin, i, i + 1, pen};
            }
            const std::int64_t after = pen + KerningBetween(previous, character.glyph) + character.advance;
            const bool space = character.code == ' ';
            // The rounded width decides: with wrap 100, 6431 subpixels round to 100 and fit, 6432
            // round to 101 and break. When neither case below applies, the word has no space to
            // break at and runs on past the limit.
            if (wrap > 0 && ToPixels(after) > wrap) {
                if (space && i > begin) {
                    return Line{begin, i, i + 1, pen};
                }
                // The characters after that space were already measured here; the next line starts
                // at them and measures them again.
                if (lastSpace > begin) {
                    return Line{begin, lastSpace, lastSpace + 1, widthBeforeSpace};
                }
            }
            if (space) {
                lastSpace = i;
                widthBeforeSpace = pen;
            }
            pen = after;
            // A control code leaves previous alone, so the glyphs on either side of it still kern;
            // the placing loop in LayOutText does the same.
            if (character.glyph != NO_GLYPH) {
                previous = character.glyph;
            }
        }
        return Line{begin, characters.size(), characters.size(), pen};
    }

    const FontFace& face;
    const std::vector<Character>& characters;
    bool kerning;
    double scale;
    std::int64_t wrap; // in pixels, as widths are measured
};

} // namespace

float UsableSize(float size)
{
    // Written as a negation so that NaN, for which size > 0 is false, also gives 0.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        return 0.0f;
    }
    return std::min(size, PELKFont::MAX_PIXEL_SIZE);
}

FontMetrics MetricsAt(const FontFace& face, float size)
{
    const float usable = UsableSize(size);
    if (usable == 0.0f) {
        return FontMetrics{0, 0, 0, 0};
    }
    const double scale = double(usable) / face.UnitsPerEm();
    FontMetrics metrics{};
    metrics.ascent = static_cast<int>(std::lround(face.Ascender() * scale));
    metrics.descent = static_cast<int>(std::lround(face.Descender() * scale));
    metrics.lineGap = static_cast<int>(std::lround(face.LineGap() * scale));
    metrics.lineHeight = std::max(1, metrics.ascent - metrics.descent + metrics.lineGap);
    return metrics;
}

TextLayout LayOutText(const FontFace& face, const unsigned char* text, std::size_t length, const TextStyle& style,
                      bool withCarets)
{
    TextLayout layout;
    const float size = UsableSize(style.size);
    if (size == 0.0f) {
        return layout;
    }
    const double scale = double(size) / face.UnitsPerEm();
    const FontMetrics metrics = MetricsAt(face, size);
    const std::vector<Character> characters = ReadCharacters(face, text, length, scale);
    const LineBreaker breaker(face, characters, style, scale);
    const std::vector<Line> lines = breaker.Break();

    std::int64_t widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, ToPixels(line.width));
    }
    const std::int64_t box = style.wrapWidth > 0 ? style.wrapWidth : widest;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const std::int64_t left = LineLeft(style.align, box, ToPixels(line.width));
        const std::int64_t top = std::int64_t(l) * metrics.lineHeight;
        std::int64_t pen = 0;
        int previous = NO_GLYPH;
        // Runs to next, not end, so the line feed or space the line broke at still gets a caret,
        // placed at the line's width.
        for (std::size_t i = line.begin; i < line.next; ++i) {
            const Character& character = characters[i];
            if (i < line.end) {
                pen += breaker.KerningBetween(previous, character.glyph);
            }
            if (withCarets) {
                const std::int64_t x = left + ToPixels(i < line.end ? pen : line.width);
                layout.carets.push_back(TextCaret{character.offset, HeldToInt(x), HeldToInt(top), int(l)});
            }
            if (i >= line.end || character.glyph == NO_GLYPH) {
                continue;
            }
            // The running pen is rounded afresh for each glyph, so rounding errors do not pile up
            // along the line.
            layout.glyphs.push_back(PlacedGlyph{character.glyph, left + ToPixels(pen), top + metrics.ascent});
            pen += character.advance;
            previous = character.glyph;
        }
    }
    if (withCarets) {
        const std::int64_t lastLine = std::int64_t(lines.size()) - 1;
        const Line& line = lines.back();
        const std::int64_t left = LineLeft(style.align, box, ToPixels(line.width));
        layout.carets.push_back(TextCaret{length, HeldToInt(left + ToPixels(line.width)),
                                          HeldToInt(lastLine * metrics.lineHeight), int(lastLine)});
    }
    // The widest line, not the box: with a wrapWidth of 100, right-aligned glyphs can lie beyond
    // this width.
    layout.extent.width = HeldToInt(widest);
    layout.extent.lines = static_cast<int>(std::min<std::size_t>(lines.size(), std::numeric_limits<int>::max()));
    layout.extent.height = HeldToInt(std::int64_t(lines.size()) * metrics.lineHeight);
    return layout;
}

} // namespace pelk::detail
