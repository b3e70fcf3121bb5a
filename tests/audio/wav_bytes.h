#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// The fields of a WAV file's format chunk.
struct WavFormat {
    std::uint16_t code = 1; // 1 PCM, 3 float
    std::uint16_t channels = 2;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    bool extensible = false;
};

void Append16(Bytes& bytes, std::uint32_t value);
void Append32(Bytes& bytes, std::uint32_t value);

// A chunk: id, the size it claims (its body's, unless given), the body and a
// pad byte after an odd body.
Bytes Chunk(const std::string& id, const Bytes& body, std::int64_t claimed = -1);
Bytes FormatChunk(const WavFormat& format);
// "RIFF", a size, "WAVE" and the chunks.
Bytes Riff(std::initializer_list<Bytes> chunks);
// A plain file: the format chunk and a data chunk of these bytes.
Bytes Wav(const WavFormat& format, const Bytes& data);
// 16-bit samples as little-endian bytes.
Bytes Samples16(std::initializer_list<int> samples);
