#pragma once

#include "image_files/image_codecs.h"

#include <cstdint>
#include <vector>

// PNG files built chunk by chunk for the reader tests.

inline void PutBigEndian32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// Appends a chunk of the type and body, with its checksum.
inline void AddChunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& body)
{
    PutBigEndian32(png, std::uint32_t(body.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian32(png, pelk::detail::Crc32(0, png.data() + typeAt, body.size() + 4));
}

// The signature and a header chunk: width, height, depth, colour type, interlace.
inline std::vector<unsigned char> PngStart(std::uint32_t width, std::uint32_t height, unsigned char depth,
                                           unsigned char colorType, unsigned char interlace = 0)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header.insert(header.end(), {depth, colorType, 0, 0, interlace});
    AddChunk(png, "IHDR", header);
    return png;
}
