#pragma once

// A JPEG file's segments, walked before any decoder runs, so that both sets
// of codecs refuse the same files for the same reasons: a file cut short, a
// broken structure, a coding neither reads, or a claim its entropy-coded
// data cannot back.

#include "../drawing/buffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk::detail {

// One marker segment; a scan's also covers the entropy-coded data after it.
struct JpegSegment {
    unsigned marker;
    const unsigned char* body; // after the length field
    std::size_t length;        // of the body
    // A scan's entropy-coded data (restart markers included): [body + length, dataEnd).
    const unsigned char* dataEnd;
};

struct JpegComponent {
    unsigned id;
    unsigned horizontal; // sampling factors, 1 to 4
    unsigned vertical;
    unsigned quantizationTable; // 0 to 3
};

struct JpegLayout {
    // Decoded when the structure is whole; else CutShort or Damaged.
    ImageStatus status = ImageStatus::Decoded;
    // Huffman coding, sequential or progressive, of 8-bit samples: not
    // arithmetic coding, lossless or hierarchical files, nor 12-bit samples.
    bool codingRead = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned components = 0;
    std::vector<JpegComponent> frame;
    bool progressive = false;
    unsigned scans = 0;
    // Bytes of entropy-coded data over every scan, restart markers not counted.
    std::uint64_t entropyBytes = 0;
    // Start of image to end of image.
    std::vector<JpegSegment> segments;
};

JpegLayout ReadJpegLayout(const unsigned char* data, std::size_t size);

enum JpegMarker : unsigned {
    JPEG_BASELINE = 0xC0,
    JPEG_EXTENDED = 0xC1,
    JPEG_PROGRESSIVE = 0xC2,
    JPEG_HUFFMAN_TABLES = 0xC4,
    JPEG_ARITHMETIC_TABLES = 0xCC,
    JPEG_QUANTIZATION_TABLES = 0xDB,
    JPEG_RESTART_FIRST = 0xD0,
    JPEG_RESTART_LAST = 0xD7,
    JPEG_START = 0xD8,
    JPEG_END = 0xD9,
    JPEG_SCAN = 0xDA,
    JPEG_RESTART_INTERVAL = 0xDD,
};

} // namespace pelk::detail
