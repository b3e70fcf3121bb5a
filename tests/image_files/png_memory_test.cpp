// What a PNG decode holds at its peak, counted by operator new: at most the
// decoded image, a quarter of it more, and 16 MiB; and nothing of the image
// size for a file whose damage lies in the data read before the image is
// allocated. The files are large (16 MiB images) and mostly zeros, with
// either set of codecs.

#include "drawing/buffer.h"
#include "image_files/image_codecs.h"
#include "image_files/png_decoder.h"
#include "support/allocation_counter.h"
#include "support/forced_image_codecs.h"
#include "support/png_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t MiB = std::size_t(1) << 20;

struct Shape {
    std::uint32_t width;
    std::uint32_t height;
    unsigned char colorType;
    unsigned char interlace;
    std::size_t bytesPerPixel; // 16-bit samples
};

// The inflated rows of a shape, all zeros (filter type None).
std::size_t FilteredSize(const Shape& shape)
{
    if (shape.interlace == 0) {
        return std::size_t(shape.height) * (1 + shape.width * shape.bytesPerPixel);
    }
    // One row high: the passes that start on the first row (x from 0, 4, 2, 1; steps 8, 8, 4, 2).
    std::size_t total = 0;
    for (const auto& [x0, dx] : {std::pair(0u, 8u), std::pair(4u, 8u), std::pair(2u, 4u), std::pair(1u, 2u)}) {
        total += 1 + (shape.width - x0 + dx - 1) / dx * shape.bytesPerPixel;
    }
    return total;
}

// The file, its rows as `change` leaves them, their stream as `cut` leaves it.
template <typename Change, typename Cut>
Bytes MakePng(const Shape& shape, Change change, Cut cut)
{
    Bytes rows(FilteredSize(shape), 0);
    change(rows);
    // stb's deflate packs zeros less tightly than deflate can: a tenth of
    // its stream is still within what the data could inflate to.
    Bytes stream = pelk::detail::portable::DeflateZlib(rows.data(), rows.size());
    rows = Bytes();
    cut(stream);
    Bytes png = PngStart(shape.width, shape.height, 16, shape.colorType, shape.interlace);
    AddChunk(png, "IDAT", stream);
    AddChunk(png, "IEND", {});
    return png;
}

void Unchanged(Bytes&) {}

struct Case {
    std::string what;
    Bytes png;
    ImageStatus status;
    // Refused before anything of the image's size is allocated.
    bool refusedEarly;
};

std::vector<Case> Cases()
{
    const Shape wideRgba = {1u << 22, 1, 6, 1, 8};
    const Shape wideRgb = {1u << 22, 1, 2, 0, 6};
    const Shape square = {2048, 2048, 6, 0, 8};
    // Each row as large as the image: the row above cannot be kept whole.
    const Shape twoRows = {1u << 21, 2, 6, 0, 8};
    const std::size_t squareRow = 1 + 2048 * 8;
    const auto badFilterAt = [](std::size_t at) { return [at](Bytes& rows) { rows[at] = 5; }; };
    const auto noChecksum = [](Bytes& stream) { stream.resize(stream.size() - 4); };
    const auto badChecksum = [](Bytes& stream) { stream.back() ^= 1; };
    const auto cutToATenth = [](Bytes& stream) { stream.resize(stream.size() / 10); };
    std::vector<Case> cases;
    cases.push_back(
        {"2^22 x 1 RGBA, interlaced", MakePng(wideRgba, Unchanged, Unchanged), ImageStatus::Decoded, false});
    cases.push_back({"2^22 x 1 RGB, a filter type that does not exist", MakePng(wideRgb, badFilterAt(0), Unchanged),
                     ImageStatus::Damaged, true});
    cases.push_back(
        {"2^22 x 1 RGB, its checksum wrong", MakePng(wideRgb, Unchanged, badChecksum), ImageStatus::Damaged, false});
    cases.push_back({"2^21 x 2 RGBA", MakePng(twoRows, Unchanged, Unchanged), ImageStatus::Decoded, false});
    cases.push_back(
        {"2^21 x 2 RGBA, its checksum wrong", MakePng(twoRows, Unchanged, badChecksum), ImageStatus::Damaged, false});
    cases.push_back({"2048 x 2048 RGBA", MakePng(square, Unchanged, Unchanged), ImageStatus::Decoded, false});
    cases.push_back({"2048 x 2048 RGBA, row 5's filter type", MakePng(square, badFilterAt(5 * squareRow), Unchanged),
                     ImageStatus::Damaged, true});
    cases.push_back({"2048 x 2048 RGBA, row 1500's filter type",
                     MakePng(square, badFilterAt(1500 * squareRow), Unchanged), ImageStatus::Damaged, false});
    cases.push_back({"2048 x 2048 RGBA, a tenth of its stream", MakePng(square, Unchanged, cutToATenth),
                     ImageStatus::Damaged, true});
    cases.push_back(
        {"2048 x 2048 RGBA, no checksum", MakePng(square, Unchanged, noChecksum), ImageStatus::Damaged, false});
    return cases;
}

using PngMemoryTest = ImageCodecsTest;
PELK_INSTANTIATE_FOR_EVERY_IMAGE_CODECS(PngMemoryTest);

TEST_P(PngMemoryTest, APngDecodeHoldsLittleBesidesItsImage)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        PELKBuffer image;
        const std::size_t before = LiveBytes();
        ResetPeakLiveBytes();
        EXPECT_EQ(pelk::detail::DecodePNG(image, c.png.data(), c.png.size()), c.status);
        const std::size_t held = PeakLiveBytes() - before;
        const std::size_t imageBytes = std::size_t(4) << 22;
        EXPECT_LE(held, imageBytes + imageBytes / 4 + 16 * MiB) << held / MiB << " MiB";
        if (c.refusedEarly) {
            EXPECT_LT(held, imageBytes) << held / MiB << " MiB";
        }
    }
}

} // namespace
