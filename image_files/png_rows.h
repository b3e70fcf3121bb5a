#pragma once

// The two row steps of PNG decoding: undoing a row's filter, and turning a
// row of samples into 32-bit pixels.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pelk::detail {

enum PngColorType : unsigned { PNG_GREY = 0, PNG_RGB = 2, PNG_PALETTE = 3, PNG_GREY_ALPHA = 4, PNG_RGBA = 6 };

// The eight bytes every PNG file begins with.
constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A row's filter type, the row's first byte.
enum PngFilter : unsigned char { FILTER_NONE, FILTER_SUB, FILTER_UP, FILTER_AVERAGE, FILTER_PAETH };

// The Paeth filter's guess of a byte from the bytes left, above and upper
// left of it: whichever is nearest to left + above - upperLeft.
unsigned PaethPredictor(unsigned left, unsigned above, unsigned upperLeft);

// Samples a pixel of the colour type has; 0 for a type that does not exist.
unsigned PngChannels(unsigned colorType);

// Undoes filter type `filter` on one row of `size` bytes in place. prior is
// the row above, already unfiltered (zeros for a pass's first row);
// pixelBytes the bytes of a whole pixel (1 for pixels smaller than a byte).
// False for a filter type that does not exist.
bool UnfilterPngRow(unsigned filter, unsigned char* row, const unsigned char* prior, std::size_t size,
                    std::size_t pixelBytes);
// The same over bytes [from, size) of a row's piece, from being 0 (the row's
// start) or pixelBytes: then row[0, from) and prior[0, from) hold the
// unfiltered bytes just before the piece and above them.
bool UnfilterPngPiece(unsigned filter, unsigned char* row, const unsigned char* prior, std::size_t from,
                      std::size_t size, std::size_t pixelBytes);

// Turns rows of samples of one colour type and depth into pixels:
// 0xAARRGGBB when the image has alpha (an alpha channel or a transparency
// chunk), 0x00RRGGBB otherwise. 16-bit samples give their high byte; smaller
// grey samples are scaled to 0-255; palette indices past the palette give
// opaque black.
class PngPixels {
public:
    // palette: paletteCount RGB triples; transparency: the tRNS chunk's bytes
    // (ignored when its size does not fit the colour type), whose grey or RGB
    // values count by their low `depth` bits.
    PngPixels(unsigned colorType, unsigned depth, const unsigned char* palette, std::size_t paletteCount,
              const unsigned char* transparency, std::size_t transparencySize);

    bool HasAlpha() const { return hasAlpha; }
    // count pixels from their samples, packed as the row stores them.
    void Convert(const unsigned char* row, std::uint32_t* out, std::size_t count) const;

private:
    void ConvertIndexed(const unsigned char* row, std::uint32_t* out, std::size_t count) const;
    void ConvertRgb(const unsigned char* row, std::uint32_t* out, std::size_t count) const;
    void ConvertWithAlpha(const unsigned char* row, std::uint32_t* out, std::size_t count) const;
    void ConvertGrey16(const unsigned char* row, std::uint32_t* out, std::size_t count) const;

    unsigned colorType;
    unsigned depth;
    bool hasAlpha;
    // Grey of 8 bits or fewer, and palettes: the pixel of every sample value.
    std::array<std::uint32_t, 256> lookup{};
    // The transparent grey or RGB sample values, when the image has one.
    bool keyed = false;
    std::array<unsigned, 3> key{};
};

} // namespace pelk::detail
