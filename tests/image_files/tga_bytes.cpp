/*
 * Builds TGA files in memory and puts them on disk for the reader tests. A test starts with
 * HeaderBytes, appends pixels or packets in file order, and then either decodes the bytes directly
 * or loads the file that WriteTestFile makes. PixelsOf flattens the result for comparison.
 */
#include "tga_bytes.h"

#include "drawing/buffer.h"
#include "image_files/tga_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

Bytes HeaderBytes(const TgaHeader& header)
{
    // The fields are reordered here: TgaHeader puts the ones tests vary first, while PackTgaHeader
    // takes the id length and colour map type ahead of them.
    const auto bytes = pelk::detail::PackTgaHeader({header.idLength, header.colorMapType, header.imageType,
                                                    header.width, header.height, header.depth, header.descriptor});
    return Bytes(bytes.begin(), bytes.end());
}

void AppendPixel(Bytes& bytes, std::uint32_t pixel, int depth, unsigned char alphaByte)
{
    bytes.push_back(static_cast<unsigned char>(pixel & 0xFF));
    bytes.push_back(static_cast<unsigned char>(pixel >> 8 & 0xFF));
    bytes.push_back(static_cast<unsigned char>(pixel >> 16 & 0xFF));
    if (depth == 32) {
        bytes.push_back(alphaByte);
    }
}

void AppendRun(Bytes& bytes, int count, std::uint32_t pixel, int depth)
{
    // The top bit marks a run and the low seven bits hold count - 1: 3 pixels give 130 (0x82), and
    // 128 give 255.
    bytes.push_back(static_cast<unsigned char>(127 + count));
    AppendPixel(bytes, pixel, depth);
}

void AppendRaw(Bytes& bytes, const std::vector<std::uint32_t>& pixels, int depth)
{
    // Up to 128 pixels give at most 127, which leaves the top bit clear and so marks a raw packet.
    bytes.push_back(static_cast<unsigned char>(pixels.size() - 1));
    for (std::uint32_t pixel : pixels) {
        AppendPixel(bytes, pixel, depth);
    }
}

std::string WriteTestFile(const Bytes& bytes)
{
    // There is a current test only while one runs, so this cannot be called from static set-up.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".tga";
    // Names of parameterised tests contain slashes, which would otherwise be taken for folders.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    // In the temporary directory, so running a test by hand leaves nothing
    // in the working directory.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelk-tga-tests";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    // A second call in the same test overwrites the first file, so load one before writing the
    // next.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<std::uint32_t> PixelsOf(const PELKBuffer& buffer)
{
    const std::uint32_t* pixels = buffer.GetPixels();
    return std::vector<std::uint32_t>(pixels, pixels + std::size_t(buffer.width) * std::size_t(buffer.height));
}
