// The two sets of codecs read every file alike: the same status, size and
// alpha, the same PNG pixels, and JPEG pixels within the few steps by which
// their colour conversions round differently. The files are the fuzzers'
// seed corpora (every input that ever broke a reader among them) and the
// reference images.

#include "drawing/buffer.h"
#include "image_files/image_codecs.h"
#include "image_files/image_reader.h"
#include "image_files/png_decoder.h"
#include "support/file_bytes.h"
#include "support/forced_image_codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using pelk::detail::ImageCodecs;

// The most a colour channel may differ, out of 255, between the two sets on a JPEG; files of other
// kinds are allowed no difference.
constexpr int JPEG_STEPS = 8;

// Throws if either folder cannot be opened, which fails the test rather than passing over missing
// files.
std::vector<std::filesystem::path> CorpusFiles()
{
    std::vector<std::filesystem::path> files;
    for (const char* folder : {PELK_FUZZ_CORPORA, PELK_IMAGE_FIXTURES}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no set order; sorting makes each run take the files in the same one.
    std::sort(files.begin(), files.end());
    return files;
}

ImageStatus DecodeWith(ImageCodecs codecs, PELKBuffer& image, const std::vector<unsigned char>& bytes)
{
    // Named so that it lives until the decode below has returned; an unnamed temporary would be
    // gone before it.
    const ForcedImageCodecs forced(codecs);
    return pelk::detail::DecodeImage(image, bytes.data(), bytes.size());
}

// Compares the four bytes of each pixel, the top one included. For 0x00102030 and 0x00122E30 the
// differences are 0, 14, 2 and 0 from the low byte up, so the result is 14.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each byte becomes an int before the subtraction, since an unsigned difference would wrap
        // instead of going negative.
        largest = std::max(largest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
    return largest;
}

bool IsJpeg(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

bool IsPng(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P';
}

// The three ways a PNG is inflated read it alike: whole with either set,
// or a piece at a time.
void ExpectPngReadAlike(const std::vector<unsigned char>& png)
{
    PELKBuffer portable;
    PELKBuffer native;
    PELKBuffer pieces;
    const ImageStatus portableStatus = DecodeWith(ImageCodecs::Portable, portable, png);
    const ImageStatus nativeStatus = DecodeWith(ImageCodecs::Native, native, png);
    // The setter gives back the value it replaces. It is restored before the first ASSERT, which
    // returns from this function on failure and would leave the setting changed for later tests.
    const std::uint64_t before = pelk::detail::SetPngWholeInflation(0);
    const ImageStatus piecesStatus = DecodeWith(ImageCodecs::Native, pieces, png);
    pelk::detail::SetPngWholeInflation(before);
    EXPECT_EQ(int(portableStatus), int(nativeStatus));
    EXPECT_EQ(int(piecesStatus), int(nativeStatus));
    // The sizes must match before the pixels are compared, as std::equal takes its count from one
    // buffer and reads the other as far.
    ASSERT_EQ(pieces.width, native.width);
    ASSERT_EQ(pieces.height, native.height);
    const std::size_t count = std::size_t(native.width) * std::size_t(native.height);
    EXPECT_TRUE(std::equal(pieces.pixels, pieces.pixels + count, native.pixels));
}

// The image data of a PNG changed a byte at a time, its chunk checksum
// made right again: each set of codecs, and the piecewise inflater, must
// tell the same damage.
TEST(CodecAgreementTest, PngsWithDamagedImageDataReadAlike)
{
    if (pelk::detail::DetectedImageCodecs() != ImageCodecs::Native) {
        GTEST_SKIP() << "this build has the portable codecs only";
    }
    for (const char* name : {"rgb8.png", "palette4_trns_interlaced.png", "rgba16_interlaced.png", "grey1.png"}) {
        const std::vector<unsigned char> png = FileBytes(std::string(PELK_IMAGE_FIXTURES) + "/" + name);
        // Offset of a chunk, the first one after the 8-byte signature: its length is at data, its
        // type at data + 4 and its body at data + 8.
        std::size_t data = 8;
        while (std::memcmp(png.data() + data + 4, "IDAT", 4) != 0) {
            // The 12 bytes besides the body are length, type and checksum. IHDR, with 13 bytes at
            // offset 8, leads to 8 + 25 = 33.
            data += 12 + (std::size_t(png[data]) << 24 | std::size_t(png[data + 1]) << 16 |
                          std::size_t(png[data + 2]) << 8 | png[data + 3]);
        }
        // Takes the low two bytes of the length, so a fixture's first IDAT must stay under 65,536
        // bytes.
        const std::size_t length = std::size_t(png[data + 2]) << 8 | png[data + 3];
        for (std::size_t at = 0; at < length; ++at) {
            for (unsigned char flip : {0x01, 0x10, 0x80}) {
                std::vector<unsigned char> changed = png;
                changed[data + 8 + at] ^= flip;
                // The checksum covers the type and the body but not the length field, hence length
                // + 4 bytes from data + 4.
                const std::uint32_t crc = pelk::detail::Crc32(0, changed.data() + data + 4, length + 4);
                for (int i = 0; i < 4; ++i) {
                    changed[data + 8 + length + std::size_t(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
                }
                SCOPED_TRACE(std::string(name) + " byte " + std::to_string(at) + " ^ " + std::to_string(flip));
                ExpectPngReadAlike(changed);
            }
        }
    }
}

TEST(CodecAgreementTest, BothSetsReadEveryCorpusFileAlike)
{
    if (pelk::detail::DetectedImageCodecs() != ImageCodecs::Native) {
        GTEST_SKIP() << "this build has the portable codecs only";
    }
    const std::vector<std::filesystem::path> files = CorpusFiles();
    // Guards against folders that are nearly empty, with which the loop would pass having compared
    // next to nothing.
    ASSERT_GT(files.size(), 100u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<unsigned char> bytes = FileBytes(file.string());
        PELKBuffer portable;
        PELKBuffer native;
        const ImageStatus portableStatus = DecodeWith(ImageCodecs::Portable, portable, bytes);
        const ImageStatus nativeStatus = DecodeWith(ImageCodecs::Native, native, bytes);
        EXPECT_EQ(int(portableStatus), int(nativeStatus));
        ASSERT_EQ(portable.width, native.width);
        ASSERT_EQ(portable.height, native.height);
        EXPECT_EQ(portable.hasAlpha, native.hasAlpha);
        const std::size_t count = std::size_t(native.width) * std::size_t(native.height);
        const int steps = IsJpeg(bytes) ? JPEG_STEPS : 0;
        int worst = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Gathered into one figure so that a bad file reports a single failure, not one for
            // each pixel.
            worst = std::max(worst, LargestChannelDifference(portable.pixels[i], native.pixels[i]));
        }
        EXPECT_LE(worst, steps);
        if (IsPng(bytes)) {
            ExpectPngReadAlike(bytes);
        }
    }
}

} // namespace
