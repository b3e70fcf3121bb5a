/*
 * Turns the filtered bytes of PNG rows into 32-bit pixels in two stages. UnfilterPngRow or
 * UnfilterPngPiece first undoes a row's filter in place, adding to each byte a prediction from
 * neighbouring bytes that are already restored, so rows go top to bottom and bytes left to right.
 * PngPixels then converts restored rows. Its constructor works out the palette or grey table, the
 * transparent key and hasAlpha once, and Convert picks a loop from the colour type and depth and
 * reads that state without changing it.
 */
#include "png_rows.h"

#include <cstdlib>

namespace pelk::detail {

namespace {

// The filters that look left, with the pixel size a constant so the loops
// over a pixel's bytes unroll.
template <std::size_t pixelBytes>
void UnfilterLeft(unsigned filter, unsigned char* row, const unsigned char* prior, std::size_t from, std::size_t size)
{
    // The first pixel has none to its left, unless an earlier piece of the row does.
    const std::size_t first = from > 0 ? 0 : size < pixelBytes ? size : pixelBytes;
    // Sums wrap modulo 256, as the cast keeps the low byte: 200 + 100 gives 44. The main loops
    // start at pixelBytes whatever `from` is, so a continued piece must carry the last restored
    // pixel of the piece before in its first pixelBytes bytes, with prior lined up the same way.
    switch (filter) {
    case FILTER_SUB:
        for (std::size_t i = pixelBytes; i < size; ++i) {
            row[i] = static_cast<unsigned char>(row[i] + row[i - pixelBytes]);
        }
        break;
    case FILTER_AVERAGE:
        for (std::size_t i = 0; i < first; ++i) {
            row[i] = static_cast<unsigned char>(row[i] + (prior[i] >> 1));
        }
        // The sum is taken in unsigned, since it can pass 255: left 200 and above 101 make 301,
        // halved to 150.
        for (std::size_t i = pixelBytes; i < size; ++i) {
            row[i] = static_cast<unsigned char>(row[i] + ((unsigned(row[i - pixelBytes]) + prior[i]) >> 1));
        }
        break;
    default: // FILTER_PAETH: left and upper left are 0 for the first pixel
        // With left and upper left both 0 the predictor comes out as the byte above, so no call is
        // needed.
        for (std::size_t i = 0; i < first; ++i) {
            row[i] = static_cast<unsigned char>(row[i] + prior[i]);
        }
        for (std::size_t i = pixelBytes; i < size; ++i) {
            row[i] = static_cast<unsigned char>(row[i] +
                                                PaethPredictor(row[i - pixelBytes], prior[i], prior[i - pixelBytes]));
        }
        break;
    }
}

// Packs alpha into the top byte, then red, green and blue: 0x11, 0x22, 0x33 with alpha 0xFF gives
// 0xFF112233. Nothing is masked, so each argument must be at most 255 or it spills into its
// neighbour.
std::uint32_t Pixel(unsigned red, unsigned green, unsigned blue, unsigned alpha)
{
    return std::uint32_t(alpha) << 24 | std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue;
}

unsigned Sample16(const unsigned char* bytes)
{
    return unsigned(bytes[0]) << 8 | bytes[1];
}

} // namespace

// Picks the neighbour nearest to left + above - upperLeft. For 10, 20 and 12 the estimate is 18,
// the distances are 8, 2 and 6, and above wins. Ties go to left, then above; another order would
// decode some bytes wrongly and carry the error onwards.
unsigned PaethPredictor(unsigned left, unsigned above, unsigned upperLeft)
{
    const int p = int(left) + int(above) - int(upperLeft);
    const int toLeft = std::abs(p - int(left));
    const int toAbove = std::abs(p - int(above));
    const int toUpperLeft = std::abs(p - int(upperLeft));
    if (toLeft <= toAbove && toLeft <= toUpperLeft) {
        return left;
    }
    return toAbove <= toUpperLeft ? above : upperLeft;
}

unsigned PngChannels(unsigned colorType)
{
    switch (colorType) {
    case PNG_GREY: return 1;
    case PNG_RGB: return 3;
    case PNG_PALETTE: return 1;
    case PNG_GREY_ALPHA: return 2;
    case PNG_RGBA: return 4;
    // Zero marks a colour type that PNG does not define.
    default: return 0;
    }
}

bool UnfilterPngRow(unsigned filter, unsigned char* row, const unsigned char* prior, std::size_t size,
                    std::size_t pixelBytes)
{
    return UnfilterPngPiece(filter, row, prior, 0, size, pixelBytes);
}

// Returns false for an unknown filter and leaves the row untouched. Up has no left neighbour to
// look at, so it starts right at `from` and skips the carried bytes, which are restored already;
// adding to them again would spoil them.
bool UnfilterPngPiece(unsigned filter, unsigned char* row, const unsigned char* prior, std::size_t from,
                      std::size_t size, std::size_t pixelBytes)
{
    switch (filter) {
    case FILTER_NONE: return true;
    case FILTER_UP:
        for (std::size_t i = from; i < size; ++i) {
            row[i] = static_cast<unsigned char>(row[i] + prior[i]);
        }
        return true;
    case FILTER_SUB:
    case FILTER_AVERAGE:
    case FILTER_PAETH:
        // Each width gets its own instantiation; any width not listed is treated as 8.
        switch (pixelBytes) {
        case 1: UnfilterLeft<1>(filter, row, prior, from, size); return true;
        case 2: UnfilterLeft<2>(filter, row, prior, from, size); return true;
        case 3: UnfilterLeft<3>(filter, row, prior, from, size); return true;
        case 4: UnfilterLeft<4>(filter, row, prior, from, size); return true;
        case 6: UnfilterLeft<6>(filter, row, prior, from, size); return true;
        default: UnfilterLeft<8>(filter, row, prior, from, size); return true;
        }
    default: return false;
    }
}

PngPixels::PngPixels(unsigned type, unsigned bitDepth, const unsigned char* palette, std::size_t paletteCount,
                     const unsigned char* transparency, std::size_t transparencySize)
    : colorType(type), depth(bitDepth), hasAlpha(type == PNG_GREY_ALPHA || type == PNG_RGBA)
{
    if (type == PNG_PALETTE) {
        // A transparency table that is empty or longer than the palette is ignored as a whole. A
        // shorter one is accepted, and the entries past its end are opaque.
        const bool translucent = transparencySize > 0 && transparencySize <= paletteCount;
        hasAlpha = translucent;
        for (std::size_t i = 0; i < paletteCount && i < lookup.size(); ++i) {
            const unsigned char* rgb = palette + 3 * i;
            const unsigned alpha = !translucent ? 0 : i < transparencySize ? transparency[i] : 0xFF;
            lookup[i] = Pixel(rgb[0], rgb[1], rgb[2], alpha);
        }
        // Indexes beyond the palette become black, so a bad index in a row still finds a defined
        // colour. Alpha stays 0 throughout when the image has none.
        for (std::size_t i = paletteCount; i < lookup.size(); ++i) {
            lookup[i] = Pixel(0, 0, 0, hasAlpha ? 0xFF : 0);
        }
        return;
    }
    const std::size_t keySamples = type == PNG_GREY ? 1 : type == PNG_RGB ? 3 : 0;
    // The key counts only at its exact size, two bytes a sample: 2 for grey, 6 for RGB.
    keyed = keySamples > 0 && transparencySize == 2 * keySamples;
    hasAlpha = hasAlpha || keyed;
    // Only the sample's low `bitDepth` bits count.
    const unsigned sampleMask = bitDepth == 16 ? 0xFFFFu : (1u << bitDepth) - 1;
    for (std::size_t i = 0; keyed && i < keySamples; ++i) {
        key[i] = Sample16(transparency + 2 * i) & sampleMask;
    }
    if (type == PNG_GREY && bitDepth <= 8) {
        const unsigned largest = (1u << bitDepth) - 1;
        for (unsigned value = 0; value <= largest; ++value) {
            // Stretches the sample to 0..255: at 2 bits, 1 becomes 85 and 3 becomes 255. The key
            // is compared with the unscaled value.
            const unsigned grey = value * 255 / largest;
            lookup[value] = Pixel(grey, grey, grey, !keyed ? 0 : value == key[0] ? 0 : 0xFF);
        }
    }
}

void PngPixels::Convert(const unsigned char* row, std::uint32_t* out, std::size_t count) const
{
    if (colorType == PNG_PALETTE || (colorType == PNG_GREY && depth <= 8)) {
        ConvertIndexed(row, out, count);
    } else if (colorType == PNG_GREY) {
        ConvertGrey16(row, out, count);
    } else if (colorType == PNG_RGB) {
        ConvertRgb(row, out, count);
    } else {
        ConvertWithAlpha(row, out, count);
    }
}

// Samples of `depth` bits, the first in the high bits of the first byte.
void PngPixels::ConvertIndexed(const unsigned char* row, std::uint32_t* out, std::size_t count) const
{
    if (depth == 8) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = lookup[row[i]];
        }
        return;
    }
    const unsigned perByte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        // At 2 bits, pixel 5 is the second in byte 1, so the shift is 8 - 2 * 2 = 4.
        const unsigned shift = 8 - depth * unsigned(i % perByte + 1);
        out[i] = lookup[unsigned(row[i / perByte]) >> shift & mask];
    }
}

void PngPixels::ConvertGrey16(const unsigned char* row, std::uint32_t* out, std::size_t count) const
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned grey = row[2 * i];
        // The key is matched on all 16 bits although only the high byte is drawn: 0x1234 and
        // 0x1235 look alike, yet just one of them may be transparent.
        const unsigned alpha = !keyed ? 0 : Sample16(row + 2 * i) == key[0] ? 0 : 0xFF;
        out[i] = Pixel(grey, grey, grey, alpha);
    }
}

void PngPixels::ConvertRgb(const unsigned char* row, std::uint32_t* out, std::size_t count) const
{
    if (depth == 8 && !keyed) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* in = row + 3 * i;
            out[i] = Pixel(in[0], in[1], in[2], 0);
        }
        return;
    }
    const std::size_t step = depth / 8; // bytes a sample: 1 or 2
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* in = row + 3 * step * i;
        const unsigned red = step == 1 ? in[0] : Sample16(in);
        const unsigned green = step == 1 ? in[step] : Sample16(in + step);
        const unsigned blue = step == 1 ? in[2 * step] : Sample16(in + 2 * step);
        const bool transparent = red == key[0] && green == key[1] && blue == key[2];
        const unsigned alpha = !keyed ? 0 : transparent ? 0 : 0xFF;
        // in[0], in[step] and in[2 * step] are whole samples at 8 bits and the high bytes at 16.
        out[i] = Pixel(in[0], in[step], in[2 * step], alpha);
    }
}

// Grey with alpha and RGBA, 8 or 16 bits a sample.
void PngPixels::ConvertWithAlpha(const unsigned char* row, std::uint32_t* out, std::size_t count) const
{
    const std::size_t step = depth / 8;
    if (colorType == PNG_GREY_ALPHA) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* in = row + 2 * step * i;
            out[i] = Pixel(in[0], in[0], in[0], in[step]);
        }
        return;
    }
    if (step == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* in = row + 4 * i;
            out[i] = Pixel(in[0], in[1], in[2], in[3]);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* in = row + 8 * i;
        // Samples are stored high byte first, so the even offsets drop the low bytes.
        out[i] = Pixel(in[0], in[2], in[4], in[6]);
    }
}

} // namespace pelk::detail
