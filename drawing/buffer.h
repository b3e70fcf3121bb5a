#pragma once

#include "pixel_check.h"

#include <cstdint>

// Colour-key value meaning "no colour key": loaded and blended pixels have a
// zero high byte, so this never matches one of them.
constexpr std::uint32_t NO_COLOR_KEY = 0xFF000000u;

// Sampling filters of BlitScaled and BlitTransformed.
constexpr int FILTER_NEAREST = 0;
constexpr int FILTER_BILINEAR = 1;

// What reading a TGA file found. Every outcome leaves the buffer as LoadTGA
// describes; only Decoded and CutShort carry the file's pixels.
enum class TGAStatus {
    Decoded,
    CutShort,    // the file ended inside the pixel data: the rest reads as 0xFF bytes
    NotDecoded,  // an image type, depth or order that is not read: zero pixels of the header's size
    ColorMapped, // a colour-mapped file, not read, whatever its size: zero pixels of the
                 // header's size, or an empty buffer when the file cannot back that size
    Unreadable,  // no regular file there, or a header cut short: an empty buffer
    TooLarge,    // a size the file cannot back or memory cannot hold: an empty buffer
};

// What reading an image file of any kind found (LoadImageWithStatus). A TGA
// file gives its TGAStatus under the same name; PNG and JPEG files give
// Decoded or an empty buffer with the reason.
enum class ImageStatus {
    Decoded,
    CutShort,    // TGA: the rest reads as 0xFF bytes; PNG, JPEG: the file ends early, an empty buffer
    NotDecoded,  // TGA: zero pixels of the header's size; JPEG: a colour model not read, an empty buffer;
                 // a file of an image format not read (BMP, GIF, WebP, QOI, TIFF, ICO, PSD): an empty buffer
    ColorMapped, // TGA only: zero pixels of the header's size
    Unreadable,  // no regular file there, or a header cut short: an empty buffer
    TooLarge,    // a size the file cannot back or memory cannot hold: an empty buffer
    Damaged,     // PNG, JPEG: data that breaks the format (a bad checksum, bad compressed data, a JPEG file of
                 // more scans than any encoder writes): an empty buffer
};

class PELKBuffer;

namespace pelk::detail {
bool AllocateUnfilled(PELKBuffer& image, int width, int height);
} // namespace pelk::detail

// The engine's image: width x height pixels 0x00RRGGBB, row-major, row 0 on top.
// Drawing attributes (colorKey, alpha) apply when this buffer is drawn elsewhere.
class PELKBuffer {
public:
    PELKBuffer();
    PELKBuffer(int width, int height);
    virtual ~PELKBuffer();

    PELKBuffer(const PELKBuffer&) = delete;
    PELKBuffer& operator=(const PELKBuffer&) = delete;

    // Sizes the buffer to a zero-filled width x height array and resets the
    // drawing attributes and the target. Sizes that are not positive, or larger
    // than MAX_PIXELS in all, leave an empty buffer (0 x 0, no pixels).
    void Create(int width, int height);
    void Clear(std::uint32_t value);
    void Erase();
    void CopyFrom(const std::uint32_t* source);

    void SetColorKey(std::uint32_t key) { colorKey = key; }
    // Meant to lie in [0, 1]; where it is used, a factor below 0 counts as
    // 0, one above 1 as 1, and NaN as 1 (nothing drawn).
    void SetAlpha(float factor) { alpha = factor; }
    // Non-zero: the top byte of each pixel (0xAARRGGBB) is its alpha, and
    // drawing this buffer mixes by it (see PixelAlpha below). Create resets it.
    void SetPixelAlpha(int flag) { pixelAlpha = flag; }
    int GetPixelAlpha() const { return pixelAlpha; }
    std::uint32_t* GetPixels() const { return pixels; }
    void SetTarget(std::uint32_t* outside) { target = outside; }
    void ClearTarget() { target = nullptr; }

    // (x, y) must lie inside the buffer: unchecked in release builds; in
    // builds without NDEBUG a point outside ends the program with a message
    // naming the call and the point.
    std::uint32_t GetPixel(int x, int y) const
    {
        CheckPoint("PELKBuffer::GetPixel", x, y);
        return pixels[RowOffset(y) + x];
    }
    void PutPixel(int x, int y, std::uint32_t value)
    {
        CheckPoint("PELKBuffer::PutPixel", x, y);
        pixels[RowOffset(y) + x] = value;
    }
    void BlendPixel(int x, int y, float factor, std::uint32_t color);

    // Reads a TGA file: true-colour images, uncompressed and run-length
    // encoded, 24 or 32 bits per pixel; see TGAStatus for what other files
    // leave. LoadTGAWithStatus does the same and tells which case it was.
    void LoadTGA(const char* path);
    TGAStatus LoadTGAWithStatus(const char* path);

    // Reads a PNG, JPEG or TGA file, told apart by its first bytes (anything
    // that is neither PNG nor JPEG is read as TGA, by LoadTGA's rules). PNG:
    // every colour type and depth, palettes with transparency, interlaced,
    // 16-bit samples cut to their high byte. JPEG: baseline and progressive,
    // greyscale or colour. An image with transparency keeps it in the top
    // byte (0xAARRGGBB) and sets hasAlpha and the pixel-alpha flag, so that
    // it draws by its alpha; any other gives 0x00RRGGBB.
    void LoadImage(const char* path);
    ImageStatus LoadImageWithStatus(const char* path);

    // Rectangle drawing: source rectangle [sx0, sx1) x [sy0, sy1) of this buffer,
    // its corner (sx0, sy0) landing at (dx, dy), clipped to the destination.
    void Blit(PELKBuffer* destination, int dx, int dy) const;
    void BlitRect(PELKBuffer* destination, int sx0, int sy0, int sx1, int sy1, int dx, int dy) const;
    void BlitRectTo(std::uint32_t* destination, int W, int H, int sx0, int sy0, int sx1, int sy1, int dx, int dy) const;
    void FillMasked(PELKBuffer* destination, int sx0, int sy0, int sx1, int sy1, int dx, int dy,
                    std::uint32_t color) const;
    void FillMaskedTo(std::uint32_t* destination, int W, int H, int sx0, int sy0, int sx1, int sy1, int dx, int dy,
                      std::uint32_t color) const;
    void CopyToTarget() const;
    //
    // PixelAlpha: with the flag set, every operation above draws each visited
    // pixel whose source is not the colour key by its alpha A (the source's
    // top byte) and the opacity O of the translucency factor, in integers:
    //   O = round(255 * (1 - alpha)), 1 - alpha clamped to [0, 1] and NaN
    //       drawing nothing, so alpha 0 gives 255;
    //   a = (A * O + 127) / 255;
    //   each channel = (value * a + old * (255 - a) + 127) / 255;
    // and the destination keeps its top byte. Fills take A from the source.

    // Sprites drawn scaled or rotated; colour key, translucency and the
    // pixel-alpha flag apply, and the drawing is clipped to the destination.
    // Nothing is drawn for an unknown filter, sizes that are not positive,
    // angles or scales that are not finite, or a map too large for the fixed
    // point below.
    //
    // Both map every destination pixel centre (X + 1/2, Y + 1/2) to a source
    // point (u, v) in 16.16 fixed point (drawing/sample_map.h), then
    //   FILTER_NEAREST: the texel (u >> 16, v >> 16), when it lies inside the
    //     source, is drawn by the rule of Blit (the four cases, or PixelAlpha);
    //   FILTER_BILINEAR: the four texels around (u - 1/2, v - 1/2), weighted
    //     by 7-bit fractions, premultiplied by their alpha (255 without the
    //     flag; 0 for the colour key and texels outside the source), mixed
    //     over the destination (drawing/bilinear_rule.h).
    //
    // BlitScaled: the source fills [x, x + width) x [y, y + height);
    // u = floor(65536 * (X - x + 1/2) * source width / width), and bilinear
    // samples are held inside the source (edge texels repeat).
    void BlitScaled(PELKBuffer* destination, int x, int y, int width, int height, int filter) const;
    // BlitTransformed: the source's centre (width / 2, height / 2) lands on
    // (centreX, centreY); the source is scaled by scaleX, scaleY along its own
    // axes, then turned by angle radians (from +x towards +y, clockwise on
    // screen). Texels outside the source are transparent, so edges are soft.
    void BlitTransformed(PELKBuffer* destination, float centreX, float centreY, float angle, float scaleX, float scaleY,
                         int filter) const;

    // Primitives in one colour, clipped to the buffer: only pixels inside it
    // are touched, and clipping never changes which pixels a shape holds.
    // Each Blend form mixes the colour into every pixel of the shape once,
    // with this buffer's alpha as the factor, the rule of a translucent blit
    // (alpha 0 writes the colour).
    //
    // Rectangles: the pixels [x0, x1) x [y0, y1); DrawRect is their border.
    void FillRect(int x0, int y0, int x1, int y1, std::uint32_t color);
    void FillRectBlend(int x0, int y0, int x1, int y1, std::uint32_t color);
    void DrawRect(int x0, int y0, int x1, int y1, std::uint32_t color);
    void DrawRectBlend(int x0, int y0, int x1, int y1, std::uint32_t color);
    // Both ends included, one pixel per step along the major axis; the same
    // pixels whichever end comes first (line_pixels.h).
    void DrawLine(int x0, int y0, int x1, int y1, std::uint32_t color);
    void DrawLineBlend(int x0, int y0, int x1, int y1, std::uint32_t color);
    // Centre and radius in whole pixels: the pixels less than radius + 1/2
    // from the centre, or their border (primitives_circle.cpp).
    void DrawCircle(int cx, int cy, int radius, std::uint32_t color);
    void DrawCircleBlend(int cx, int cy, int radius, std::uint32_t color);
    void FillCircle(int cx, int cy, int radius, std::uint32_t color);
    void FillCircleBlend(int cx, int cy, int radius, std::uint32_t color);
    // The three edges as lines.
    void DrawTriangle(int x0, int y0, int x1, int y1, int x2, int y2, std::uint32_t color);
    void DrawTriangleBlend(int x0, int y0, int x1, int y1, int x2, int y2, std::uint32_t color);
    // The pixels whose centre lies inside, top-left rule on the edges, vertices
    // on a 1/16-pixel grid (triangle_coverage.h); either winding.
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, std::uint32_t color);
    void FillTriangleBlend(float x0, float y0, float x1, float y1, float x2, float y2, std::uint32_t color);

    // Largest pixel count Create allocates (256 MiB of pixels).
    static constexpr std::int64_t MAX_PIXELS = std::int64_t(1) << 26;

    int width;
    int height;
    std::uint32_t colorKey;
    float alpha;
    std::uint32_t* pixels;
    std::uint32_t* target;
    int pixelAlpha;
    // 1 when the pixels carry alpha in their top byte (a loaded image with
    // transparency); Create resets it to 0.
    int hasAlpha;

private:
    // The image decoders write every pixel of the images they decode, so
    // they size them without the zero fill.
    friend bool pelk::detail::AllocateUnfilled(PELKBuffer& image, int width, int height);

    // Create, with the pixels zero-filled or left unset.
    void Allocate(int width, int height, bool zeroed);

    void CheckPoint([[maybe_unused]] const char* operation, [[maybe_unused]] int x, [[maybe_unused]] int y) const
    {
#ifndef NDEBUG
        pelk::detail::CheckPixelInside(operation, x, y, width, height);
#endif
    }

    // y * width, with shifts for the common widths.
    int RowOffset(int y) const
    {
        switch (width) {
        case 320: return (y << 8) + (y << 6);
        case 640: return (y << 9) + (y << 7);
        case 800: return (y << 9) + (y << 8) + (y << 5);
        case 1024: return y << 10;
        default: return y * width;
        }
    }
};
