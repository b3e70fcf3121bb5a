// Files of image formats the engine does not read are told by their first
// bytes; no TGA file, whatever its type, is mistaken for one of them.

#include "drawing/buffer.h"
#include "image_files/image_reader.h"
#include "image_files/tga_decoder.h"
#include "image_files/tga_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Joined(Bytes front, const Bytes& back)
{
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

TEST(ForeignFormatsTest, CommonFormatsNotReadAreNotDecoded)
{
    const Bytes body(64, 0x11);
    const struct {
        const char* what;
        Bytes start;
    } files[] = {
        {"BMP", Text("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0")},
        {"GIF 87a", Text("GIF87a")},
        {"GIF 89a", Text("GIF89a\x10\0\x10\0")},
        {"WebP", Joined(Text("RIFF"), Joined({0x40, 0, 0, 0}, Text("WEBPVP8 ")))},
        {"QOI", Text("qoif")},
        {"TIFF, little-endian", Joined(Text("II"), {0x2A, 0, 8, 0, 0, 0})},
        {"TIFF, big-endian", Joined(Text("MM"), {0, 0x2A, 0, 0, 0, 8})},
        {"ICO", {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0}},
        {"PSD", Joined(Text("8BPS"), {0, 1})},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const Bytes bytes = Joined(file.start, body);
        PELKBuffer image(3, 3);
        EXPECT_EQ(pelk::detail::DecodeImage(image, bytes.data(), bytes.size()), ImageStatus::NotDecoded);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.GetPixels(), nullptr);
    }
}

// The first bytes a TGA file can have: any ID length, a colour-map type of 0
// or 1 (1 for the colour-mapped image types) and any image type the format
// defines, with or without a colour map's fields. Each reads as LoadTGA
// reads it.
TEST(ForeignFormatsTest, TgaFilesOfEveryTypeReadAsBefore)
{
    const int idLengths[] = {0, 1, 'B', 'G', 'I', 'M', 'R', 'q', '8', 255};
    const int mappedTypes[] = {1, 9, 32, 33};
    const int otherTypes[] = {0, 2, 3, 10, 11};
    std::vector<std::pair<int, int>> typesAndMaps;
    for (int type : mappedTypes) {
        typesAndMaps.emplace_back(type, 1);
    }
    for (int type : otherTypes) {
        typesAndMaps.emplace_back(type, 0);
        typesAndMaps.emplace_back(type, 1);
    }
    for (int idLength : idLengths) {
        for (const auto& [type, map] : typesAndMaps) {
            SCOPED_TRACE("ID length " + std::to_string(idLength) + ", type " + std::to_string(type) + ", colour map " +
                         std::to_string(map));
            pelk::detail::TgaHeaderFields fields;
            fields.idLength = idLength;
            fields.colorMapType = map;
            fields.imageType = type;
            fields.width = 4;
            fields.height = 2;
            fields.depth = type == 3 || type == 11 || map == 1 ? 8 : 24;
            const auto header = pelk::detail::PackTgaHeader(fields);
            Bytes bytes(header.begin(), header.end());
            if (map == 1) {
                bytes[5] = 2; // two colour-map entries of 24 bits from index 0
                bytes[7] = 24;
            }
            bytes.resize(bytes.size() + std::size_t(idLength) + 256, 0x5A);
            PELKBuffer image;
            PELKBuffer tga;
            const ImageStatus status = pelk::detail::DecodeImage(image, bytes.data(), bytes.size());
            const TGAStatus tgaStatus = pelk::detail::DecodeTGA(tga, bytes.data(), bytes.size());
            // The two enumerations list the outcomes they share in the same order.
            EXPECT_EQ(int(status), int(tgaStatus));
            ASSERT_EQ(image.width, tga.width);
            ASSERT_EQ(image.height, tga.height);
            const std::size_t count = std::size_t(tga.width) * std::size_t(tga.height);
            EXPECT_TRUE(std::equal(image.pixels, image.pixels + count, tga.pixels));
        }
    }
}

} // namespace
