/*
 * Builds WAV files in memory, well formed or deliberately wrong, as byte vectors. Integers are
 * appended low byte first, chunks are made from those bytes, and the RIFF wrapper joins finished
 * chunks in the order given, without checking them.
 */
#include "wav_bytes.h"

void Append16(Bytes& bytes, std::uint32_t value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void Append32(Bytes& bytes, std::uint32_t value)
{
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, value >> 16);
}

Bytes Chunk(const std::string& id, const Bytes& body, std::int64_t claimed)
{
    Bytes bytes(id.begin(), id.end());
    // A claim of 0 or more is written as it is, even if the body differs; a negative one means the
    // body's real size. The pad byte is not counted.
    Append32(bytes, static_cast<std::uint32_t>(claimed >= 0 ? claimed : std::int64_t(body.size())));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        bytes.push_back(0);
    }
    return bytes;
}

Bytes FormatChunk(const WavFormat& format)
{
    Bytes body;
    Append16(body, format.extensible ? 0xFFFE : format.code);
    Append16(body, format.channels);
    Append32(body, format.rate);
    Append32(body, format.rate * format.channels * (format.bits / 8));
    Append16(body, format.channels * (format.bits / 8));
    Append16(body, format.bits);
    // The extension is 22 bytes: 2 for the valid bits, 4 for the speaker mask (4 is front centre,
    // 3 is front left and right) and 16 for the format's GUID, which begins with the real code.
    if (format.extensible) {
        Append16(body, 22);
        Append16(body, format.bits);
        Append32(body, format.channels == 1 ? 4 : 3);
        Append16(body, format.code);
        const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), tail, tail + 14);
    }
    return Chunk("fmt ", body);
}

Bytes Riff(std::initializer_list<Bytes> chunks)
{
    Bytes inner{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) {
        inner.insert(inner.end(), chunk.begin(), chunk.end());
    }
    Bytes bytes{'R', 'I', 'F', 'F'};
    Append32(bytes, static_cast<std::uint32_t>(inner.size()));
    bytes.insert(bytes.end(), inner.begin(), inner.end());
    return bytes;
}

Bytes Wav(const WavFormat& format, const Bytes& data)
{
    return Riff({FormatChunk(format), Chunk("data", data)});
}

Bytes Samples16(std::initializer_list<int> samples)
{
    Bytes bytes;
    for (int sample : samples) {
        Append16(bytes, static_cast<std::uint32_t>(sample) & 0xFFFF);
    }
    return bytes;
}
