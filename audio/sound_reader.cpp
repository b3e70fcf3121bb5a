// The first twelve bytes pick the reader: RIFF/WAVE streams through the WAV
// reader; an Ogg file is read whole (at most LARGEST_OGG_FILE) and decoded
// in memory.

#include "sound_reader.h"

#include "sound_codecs.h"
#include "wav_reader.h"

#include <cstring>
#include <memory>
#include <new>

namespace pelk::detail {

namespace {

// Reaches through the WAVE tag, which follows the RIFF tag and a four-byte size.
constexpr std::size_t SNIFFED = 12;
constexpr std::size_t WAV_BUFFER = 64 << 10;
constexpr std::uint64_t LARGEST_OGG_FILE = 64 << 20;

SoundStatus DecodeWholeOgg(SoundData& sound, const unsigned char* first, ByteSource& source, std::uint64_t rest)
{
    // Checked in 64 bits, before the cast to a possibly narrower size_t and the allocation.
    if (SNIFFED + rest > LARGEST_OGG_FILE) {
        return SoundStatus::TooLarge;
    }
    const std::size_t size = SNIFFED + static_cast<std::size_t>(rest);
    std::unique_ptr<unsigned char[]> whole(new (std::nothrow) unsigned char[size]);
    if (!whole) {
        return SoundStatus::TooLarge;
    }
    // These bytes have already left the source, so they go in front of the rest.
    std::memcpy(whole.get(), first, SNIFFED);
    std::size_t got = SNIFFED;
    // A read may return less than asked; only zero ends the loop. The decoder then gets the bytes
    // that arrived, not the size expected.
    while (got < size) {
        const std::size_t read = source.Read(whole.get() + got, size - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    return DecodeOgg(sound, whole.get(), got);
}

} // namespace

SoundStatus DecodeSound(SoundData& sound, ByteSource& source)
{
    unsigned char first[SNIFFED];
    std::size_t got = 0;
    while (got < SNIFFED) {
        const std::size_t read = source.Read(first + got, SNIFFED - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    // The tag is tested before the length: a file of 4 to 11 bytes with a known tag is CutShort,
    // while one under 4 bytes is NotDecoded.
    if (got >= 4 && std::memcmp(first, "OggS", 4) == 0) {
        return got < SNIFFED ? SoundStatus::CutShort : DecodeWholeOgg(sound, first, source, source.Unread());
    }
    const bool riff = got >= 4 && std::memcmp(first, "RIFF", 4) == 0;
    if (!riff) {
        return SoundStatus::NotDecoded;
    }
    if (got < SNIFFED) {
        return SoundStatus::CutShort;
    }
    if (std::memcmp(first + 8, "WAVE", 4) != 0) {
        return SoundStatus::NotDecoded;
    }
    // The source now stands past the twelve bytes, so DecodeWav begins at the first chunk.
    ReadBuffer bytes(source, WAV_BUFFER);
    return DecodeWav(sound, bytes, source);
}

SoundStatus DecodeSound(SoundData& sound, const unsigned char* data, std::size_t size)
{
    MemoryBytes bytes(data, size);
    return DecodeSound(sound, bytes);
}

} // namespace pelk::detail
