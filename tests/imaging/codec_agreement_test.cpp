// The two sets of codecs read every file alike: the same status, size and
// alpha, the same PNG pixels, and JPEG pixels within the few steps by which
// their colour conversions round differently. The files are the fuzzers'
// seed corpora (every input that ever broke a reader among them) and the
// reference images.

#include "imaging/buffer.h"
#include "imaging/image_codecs.h"
#include "imaging/image_reader.h"
#include "support/file_bytes.h"
#include "support/forced_image_codecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using pelk::detail::ImageCodecs;

// The largest difference that passes in any one channel of a JPEG pixel: 8 passes, 9 fails. Other
// files get 0.
constexpr int JPEG_STEPS = 8;

// The iterator throws if a folder is missing, so a wrong path fails the test instead of leaving
// files out.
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
    // Directory order is unspecified, so sorting keeps the order of the checks the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

ImageStatus DecodeWith(ImageCodecs codecs, PELKBuffer& image, const std::vector<unsigned char>& bytes)
{
    // This needs a name: an unnamed temporary would be destroyed before the decode on the next
    // line.
    const ForcedImageCodecs forced(codecs);
    return pelk::detail::DecodeImage(image, bytes.data(), bytes.size());
}

// Compares two pixels byte by byte, alpha included. 0x00102030 against 0x00122A30 differs by 0, 2,
// 10 and 0, so the result is 10.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b)
{
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The shift binds before the mask. Both bytes become int before the subtraction, which
        // would wrap if it were unsigned.
        largest = std::max(largest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
    return largest;
}

bool IsJpeg(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

TEST(CodecAgreementTest, BothSetsReadEveryCorpusFileAlike)
{
    if (pelk::detail::DetectedImageCodecs() != ImageCodecs::Native) {
        GTEST_SKIP() << "this build has the portable codecs only";
    }
    const std::vector<std::filesystem::path> files = CorpusFiles();
    // Without this, an almost empty corpus would pass with hardly anything compared.
    ASSERT_GT(files.size(), 100u);
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const std::vector<unsigned char> bytes = FileBytes(file.string());
        PELKBuffer portable;
        PELKBuffer native;
        const ImageStatus portableStatus = DecodeWith(ImageCodecs::Portable, portable, bytes);
        const ImageStatus nativeStatus = DecodeWith(ImageCodecs::Native, native, bytes);
        EXPECT_EQ(int(portableStatus), int(nativeStatus));
        // The sizes must match before the loop, which indexes both images by the native one's
        // count.
        ASSERT_EQ(portable.width, native.width);
        ASSERT_EQ(portable.height, native.height);
        EXPECT_EQ(portable.hasAlpha, native.hasAlpha);
        const std::size_t count = std::size_t(native.width) * std::size_t(native.height);
        const int steps = IsJpeg(bytes) ? JPEG_STEPS : 0;
        int worst = 0;
        for (std::size_t i = 0; i < count; ++i) {
            worst = std::max(worst, LargestChannelDifference(portable.pixels[i], native.pixels[i]));
        }
        EXPECT_LE(worst, steps);
    }
}

} // namespace
