#pragma once

#include <cstddef>
#include <cstdint>

enum class TextAlign { Left, Centre, Right };

// How PELKFont lays out and draws a text.
struct TextStyle {
    // Pixels per em. Sizes that are not positive or not finite draw nothing
    // and measure 0; sizes above PELKFont::MAX_PIXEL_SIZE are drawn at it.
    float size = 16.0f;
    // 0x00RRGGBB; the top byte is not read.
    std::uint32_t color = 0xFFFFFF;
    // Above 0: lines break at the last space that keeps them within this
    // many pixels (a word wider than that stays whole on its own line).
    int wrapWidth = 0;
    // Within wrapWidth, or within the widest line when wrapWidth is 0.
    TextAlign align = TextAlign::Left;
    // The font's kern table or GPOS pair adjustments between neighbours.
    bool kerning = true;
};

// A font's vertical measures at one size, in whole pixels: the baseline lies
// `ascent` below a line's top, descent is 0 or negative, and lines are
// lineHeight = ascent - descent + lineGap apart (at least 1).
struct FontMetrics {
    int ascent;
    int descent;
    int lineGap;
    int lineHeight;
};

// The box a text fills: its widest line, lines * lineHeight, the lines.
struct TextExtent {
    int width;
    int height;
    int lines;
};

// Where the caret goes before the character whose first byte is at
// `offset` (and, last, after the whole text): x from the text's left edge,
// y the top of its line, both in pixels.
struct TextCaret {
    std::size_t offset;
    int x;
    int y;
    int line;
};
