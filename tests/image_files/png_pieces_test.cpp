// Rows wider than the pieces PNG rows are unfiltered and stored in (and
// than the strips of a few very wide rows), with every filter type over
// random samples, read whole and a piece at a time: both give the image's
// pixels, interlaced or not.

#include "drawing/buffer.h"
#include "image_files/image_codecs.h"
#include "image_files/png_decoder.h"
#include "image_files/png_rows.h"
#include "support/png_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Where a pass takes its first pixel and how far apart its pixels lie, across and down.
struct Pass {
    std::uint32_t x0, y0, dx, dy;
};
// The passes of PNG's Adam7 interlacing, in the order their rows follow each other in the stream.
constexpr Pass ADAM7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass WHOLE = {0, 0, 1, 1};

// What a PNG filter subtracts from a byte, given its neighbours' unfiltered values. The sum for
// Average is taken in unsigned, where 255 + 255 does not wrap; filter type None falls to the
// default.
unsigned Predicted(unsigned filter, unsigned left, unsigned above, unsigned upperLeft)
{
    switch (filter) {
    case pelk::detail::FILTER_SUB: return left;
    case pelk::detail::FILTER_UP: return above;
    case pelk::detail::FILTER_AVERAGE: return (left + above) / 2;
    case pelk::detail::FILTER_PAETH: return pelk::detail::PaethPredictor(left, above, upperLeft);
    default: return 0;
    }
}

// The rows of one pass (or the whole image) of `samples`, each filtered
// with the next filter type in turn, the first row's `firstFilter` on.
void AppendFilteredPass(const Bytes& samples, std::uint32_t width, std::uint32_t height, std::size_t pixelBytes,
                        const Pass& pass, unsigned firstFilter, Bytes& out)
{
    // Rounds up, and tests the start first because the unsigned subtraction would wrap. For 200000
    // x 4 the second pass is (200000 - 4 + 7) / 8 = 25000 wide, and the third, which starts on row
    // 4, has no rows.
    const std::uint32_t passWidth = width > pass.x0 ? (width - pass.x0 + pass.dx - 1) / pass.dx : 0;
    const std::uint32_t passHeight = height > pass.y0 ? (height - pass.y0 + pass.dy - 1) / pass.dy : 0;
    // A pass without columns has no rows in the stream, not even their filter type bytes.
    if (passWidth == 0) {
        return;
    }
    // PNG takes the row above a pass's first row as zeros, so each pass starts afresh.
    Bytes prior(passWidth * pixelBytes, 0);
    for (std::uint32_t r = 0; r < passHeight; ++r) {
        Bytes row;
        for (std::uint32_t i = 0; i < passWidth; ++i) {
            const std::size_t at = (std::size_t(pass.y0 + r * pass.dy) * width + pass.x0 + i * pass.dx) * pixelBytes;
            row.insert(row.end(), samples.begin() + std::ptrdiff_t(at),
                       samples.begin() + std::ptrdiff_t(at + pixelBytes));
        }
        // With firstFilter 3 the rows of an image that is not interlaced get 3, 4, 0, 1 and so on:
        // Average, Paeth, None, Sub. Adding x0 makes passes that start in different columns begin
        // with different types.
        const unsigned filter = (r + pass.x0 + firstFilter) % 5;
        out.push_back(static_cast<unsigned char>(filter));
        for (std::size_t i = 0; i < row.size(); ++i) {
            const unsigned left = i >= pixelBytes ? row[i - pixelBytes] : 0;
            const unsigned upperLeft = i >= pixelBytes ? prior[i - pixelBytes] : 0;
            // The difference is kept modulo 256: 3 less a prediction of 5 is stored as 254, and
            // adding 5 back gives 3 again. The neighbours come from the unfiltered rows, since
            // that is what a decoder has restored by then.
            out.push_back(static_cast<unsigned char>(row[i] - Predicted(filter, left, prior[i], upperLeft)));
        }
        prior = row;
    }
}

// One image to build. The firstFilter value selects the filter type its first row starts from,
// which decides the types that meet in images of two or three rows.
struct Case {
    const char* what;
    std::uint32_t width;
    std::uint32_t height;
    unsigned char depth;
    unsigned char colorType;
    unsigned char interlace;
    unsigned firstFilter;
};

TEST(PngPiecesTest, WideRowsOfEveryFilterReadTheSameWholeAndInPieces)
{
    const Case cases[] = {
        {"8-bit RGB, 3 rows of 120000 bytes", 40000, 3, 8, 2, 0, 0},
        {"16-bit RGBA, 5 rows of 80000 bytes", 10000, 5, 16, 6, 0, 0},
        {"8-bit grey, 4 rows of 200000 bytes, interlaced", 200000, 4, 8, 0, 1, 0},
        {"16-bit RGBA, 3 rows, interlaced", 30000, 3, 16, 6, 1, 0},
        // Rows wider than a quarter of the image, stored in strips: the
        // pixels left and upper left of each strip count.
        {"16-bit RGBA, 2 rows of 8 MiB, Average then Paeth", 1u << 20, 2, 16, 6, 0, 3},
        {"16-bit RGBA, 2 rows of 8 MiB, Up then Average", 1u << 20, 2, 16, 6, 0, 2},
        {"16-bit RGBA, 3 rows of 8 MiB, interlaced", 1u << 20, 3, 16, 6, 1, 4},
    };
    // A fixed seed gives the same samples in each run, so a failing pixel can be found again.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t channels = c.colorType == 6 ? 4 : c.colorType == 2 ? 3 : 1;
        // For 16-bit RGBA this is 4 * 16 / 8 = 8 bytes.
        const std::size_t pixelBytes = channels * c.depth / 8;
        Bytes samples(std::size_t(c.width) * c.height * pixelBytes);
        for (unsigned char& sample : samples) {
            sample = static_cast<unsigned char>(random());
        }
        Bytes filtered;
        // The passes are filtered one after another into a single buffer, because PNG deflates
        // them as one stream.
        for (const Pass& pass : c.interlace != 0 ? std::vector<Pass>(ADAM7, ADAM7 + 7) : std::vector<Pass>{WHOLE}) {
            AppendFilteredPass(samples, c.width, c.height, pixelBytes, pass, c.firstFilter, filtered);
        }
        Bytes png = PngStart(c.width, c.height, c.depth, c.colorType, c.interlace);
        AddChunk(png, "IDAT", pelk::detail::DeflateZlib(filtered.data(), filtered.size()));
        AddChunk(png, "IEND", {});
        // The first limit is far above the size of these images, so they are inflated whole; zero
        // sends the same file through the piecewise path.
        for (const std::uint64_t whole : {std::uint64_t(1) << 40, std::uint64_t(0)}) {
            SCOPED_TRACE(whole != 0 ? "whole" : "in pieces");
            const std::uint64_t before = pelk::detail::SetPngWholeInflation(whole);
            PELKBuffer image;
            const ImageStatus status = pelk::detail::DecodePNG(image, png.data(), png.size());
            // Restored before the status is asserted, since a failed ASSERT returns from the test
            // at once.
            pelk::detail::SetPngWholeInflation(before);
            ASSERT_EQ(status, ImageStatus::Decoded);
            // PNG stores the high byte of a 16-bit sample first, so the offsets 0, step and 2 *
            // step pick the high bytes; a sample of 0x12FF counts as 0x12, without rounding.
            const std::size_t step = c.depth / 8; // the high byte of each sample
            for (std::size_t i = 0; i < std::size_t(c.width) * c.height; ++i) {
                const unsigned char* in = samples.data() + i * pixelBytes;
                // Grey is copied into three channels, 0x7F giving 0x7F7F7F. Grey and RGB leave the
                // top byte zero; only RGBA fills it, from its fourth sample.
                const std::uint32_t expected =
                    channels == 1   ? std::uint32_t(in[0]) * 0x010101u
                    : channels == 3 ? std::uint32_t(in[0]) << 16 | std::uint32_t(in[step]) << 8 | in[2 * step]
                                    : std::uint32_t(in[3 * step]) << 24 | std::uint32_t(in[0]) << 16 |
                                          std::uint32_t(in[step]) << 8 | in[2 * step];
                ASSERT_EQ(image.pixels[i], expected) << "pixel " << i;
            }
        }
    }
}

} // namespace
