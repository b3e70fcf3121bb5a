#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PELKBuffer;

// Builds TGA files byte by byte for the reader tests.

using Bytes = std::vector<unsigned char>;

struct TgaHeader {
    int imageType = 2;
    int width = 0;
    int height = 0;
    int depth = 24;
    int descriptor = 0;
    int idLength = 0;
    int colorMapType = 0;
};

Bytes HeaderBytes(const TgaHeader& header);

// Blue, green, red, and for 32-bit files the given alpha byte.
void AppendPixel(Bytes& bytes, std::uint32_t pixel, int depth, unsigned char alphaByte = 0x80);

// Run-length packets: one pixel repeated count (1-128) times, or count raw pixels.
void AppendRun(Bytes& bytes, int count, std::uint32_t pixel, int depth);
void AppendRaw(Bytes& bytes, const std::vector<std::uint32_t>& pixels, int depth);

// Writes the bytes to a file named after the running test (so tests running in
// parallel never share one) and returns its name.
std::string WriteTestFile(const Bytes& bytes);

// The pixels of a buffer, row by row from the top.
std::vector<std::uint32_t> PixelsOf(const PELKBuffer& buffer);
