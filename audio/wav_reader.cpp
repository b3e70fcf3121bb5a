// The WAV reader: a walk over the RIFF chunks after the header, keeping the
// format chunk and reading the samples of the first data chunk after it.

#include "wav_reader.h"

#include "sample_conversion.h"

#include <cstring>
#include <new>

namespace pelk::detail {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// The extensible header's sub-format: its first two bytes are the format
// code, followed by these fourteen.
constexpr unsigned char SUBFORMAT_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as an int
// would reach the sign bit. Building the value from bytes also makes it independent of the host's
// byte order and of alignment.
std::uint32_t Little32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t Little16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Drops count bytes; false when the file ends first.
bool Skip(ReadBuffer& bytes, std::uint64_t count)
{
    while (count > 0) {
        // A count beyond the buffer's capacity takes several fills: with room for 4096 bytes,
        // 10000 would go as 4096, 4096 and 1808.
        const std::size_t wanted = count < bytes.Capacity() ? static_cast<std::size_t>(count) : bytes.Capacity();
        const std::size_t got = bytes.Fill(wanted);
        if (got == 0) {
            return false;
        }
        // Should Fill report more than was wanted, the clamp leaves the surplus for the next
        // reader and keeps count from wrapping below zero.
        const std::size_t used = got < wanted ? got : wanted;
        bytes.Consume(used);
        count -= used;
    }
    return true;
}

// The format chunk's fields into format, or why they cannot be read.
SoundStatus ReadFormat(const unsigned char* chunk, std::uint32_t size, WavFormat& format)
{
    constexpr std::uint32_t PLAIN_SIZE = 16;
    constexpr std::uint32_t EXTENSIBLE_SIZE = 40;
    if (size < PLAIN_SIZE) {
        return SoundStatus::Damaged;
    }
    std::uint16_t code = Little16(chunk);
    const int channels = Little16(chunk + 2);
    const std::uint32_t rate = Little32(chunk + 4);
    const int blockAlign = Little16(chunk + 12);
    const int bits = Little16(chunk + 14);
    if (code == FORMAT_EXTENSIBLE) {
        // The size test comes first, so memcmp never reads past a short chunk. A short chunk is
        // Damaged, while a full one with another tail is merely NotDecoded.
        if (size < EXTENSIBLE_SIZE || std::memcmp(chunk + 26, SUBFORMAT_TAIL, sizeof SUBFORMAT_TAIL) != 0) {
            return size < EXTENSIBLE_SIZE ? SoundStatus::Damaged : SoundStatus::NotDecoded;
        }
        code = Little16(chunk + 24);
    }
    // Fields that contradict each other are Damaged, so this comes before the test for unsupported
    // formats: six 16-bit channels pass here with a blockAlign of 12 and are then NotDecoded.
    // Requiring nonzero channels and bits also keeps ReadSamples from dividing by zero.
    if (channels == 0 || rate == 0 || rate > std::uint32_t(MAX_SOUND_RATE) || bits == 0 || bits % 8 != 0 ||
        blockAlign != channels * (bits / 8)) {
        return SoundStatus::Damaged;
    }
    const bool pcm = code == FORMAT_PCM && bits <= 32;
    const bool floats = code == FORMAT_FLOAT && bits == 32;
    if ((!pcm && !floats) || channels > 2) {
        return SoundStatus::NotDecoded;
    }
    format = WavFormat{channels, static_cast<int>(rate), bits / 8, floats};
    return SoundStatus::Decoded;
}

// 16-bit samples straight from the source into place, past the buffer.
std::size_t ReadDirect16(ReadBuffer& bytes, ByteSource& source, std::int16_t* into, std::size_t count)
{
    unsigned char* const target = reinterpret_cast<unsigned char*>(into);
    const std::size_t wanted = count * 2;
    // Bytes already buffered come before whatever the source gives next, so they are copied out
    // first.
    std::size_t got = bytes.Available() < wanted ? bytes.Available() : wanted;
    if (got > 0) {
        std::memcpy(target, bytes.Data(), got);
    }
    bytes.Consume(got);
    // A read may give less than asked, so only a read of 0 ends the loop early.
    while (got < wanted) {
        const std::size_t read = source.Read(target + got, wanted - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    // Only whole samples are swapped and counted: 7 bytes make 3 samples, and the odd byte is
    // dropped.
    SwapToHostOrder16(into, got / 2);
    return got / 2;
}

SoundStatus ReadSamples(SoundData& sound, ReadBuffer& bytes, ByteSource& source, const WavFormat& format,
                        std::uint32_t claimed)
{
    const std::uint64_t blockAlign = std::uint64_t(format.channels) * std::uint64_t(format.bytesPerSample);
    // The claimed size is cut to what the file still holds, so a false claim cannot cause a large
    // allocation. The division then drops a partial last frame: 10 bytes of 16-bit stereo are 2
    // frames, or 4 samples.
    const std::uint64_t held = claimed < bytes.Remaining() ? claimed : bytes.Remaining();
    const std::uint64_t frames = held / blockAlign;
    const std::uint64_t samples = frames * std::uint64_t(format.channels);
    if (samples > std::uint64_t(PELKSound::MAX_SAMPLES)) {
        return SoundStatus::TooLarge;
    }
    Samples into;
    try {
        into.resize(static_cast<std::size_t>(samples));
    } catch (const std::bad_alloc&) {
        return SoundStatus::TooLarge;
    }
    // Only 16-bit PCM already has the layout of the result and can skip the buffer; the other
    // widths and floats need converting.
    const std::size_t read = format.bytesPerSample == 2 && !format.isFloat
                                 ? ReadDirect16(bytes, source, into.data(), into.size())
                                 : ReadWavSamples(bytes, format, into.data(), into.size());
    // Reading can still stop inside a frame. Five stereo samples become 2 whole frames, and the
    // resize drops the fifth, so samples.size() stays frames times channels.
    const std::size_t wholeFrames = read / static_cast<std::size_t>(format.channels);
    into.resize(wholeFrames * static_cast<std::size_t>(format.channels));
    sound.samples = std::move(into);
    sound.frames = static_cast<int>(wholeFrames);
    sound.rate = format.rate;
    sound.channels = format.channels;
    // CutShort still leaves the samples that were read in sound. It is returned when the chunk
    // claimed more than the file held or when reading stopped early.
    return read == samples && held == claimed ? SoundStatus::Decoded : SoundStatus::CutShort;
}

} // namespace

SoundStatus ReadWavHeader(ReadBuffer& bytes, WavFormat& format, std::uint32_t& dataSize)
{
    constexpr std::size_t CHUNK_HEADER = 8;
    constexpr std::uint32_t LARGEST_FORMAT_CHUNK = 1024;
    bool haveFormat = false;
    for (;;) {
        if (bytes.Fill(CHUNK_HEADER) < CHUNK_HEADER) {
            return SoundStatus::CutShort;
        }
        // The header points into the buffer, so its name and size are taken before Consume gives
        // those bytes up.
        const unsigned char* header = bytes.Data();
        const bool isFormat = std::memcmp(header, "fmt ", 4) == 0;
        const bool isData = std::memcmp(header, "data", 4) == 0;
        const std::uint32_t size = Little32(header + 4);
        bytes.Consume(CHUNK_HEADER);
        if (isData) {
            dataSize = size;
            // A data chunk ends the walk even without a format before it, since its samples could
            // not be interpreted.
            return haveFormat ? SoundStatus::Decoded : SoundStatus::Damaged;
        }
        // The first format chunk counts; a later one falls through to the Skip below like an
        // unknown chunk.
        if (isFormat && !haveFormat) {
            if (size > LARGEST_FORMAT_CHUNK) {
                return SoundStatus::Damaged;
            }
            if (bytes.Fill(size) < size) {
                return SoundStatus::CutShort;
            }
            const SoundStatus status = ReadFormat(bytes.Data(), size, format);
            if (status != SoundStatus::Decoded) {
                return status;
            }
            haveFormat = true;
            // ReadFormat reads in place from the buffer, so the chunk is consumed only after it
            // returns.
            bytes.Consume(size);
            // An odd-sized chunk is followed by a pad byte.
            if (size % 2 != 0 && !Skip(bytes, 1)) {
                return SoundStatus::CutShort;
            }
            continue;
        }
        // The sum is made in 64 bits: a size of 0xFFFFFFFF plus its pad byte would wrap to 0 in 32
        // bits, and nothing would be skipped.
        if (!Skip(bytes, std::uint64_t(size) + size % 2)) {
            return SoundStatus::CutShort;
        }
    }
}

std::size_t ReadWavSamples(ReadBuffer& bytes, const WavFormat& format, std::int16_t* into, std::size_t count)
{
    const std::size_t width = static_cast<std::size_t>(format.bytesPerSample);
    // Rounded down to whole samples, so no sample is split between two fills: 3-byte samples in a
    // 4096-byte buffer go 1365 at a time.
    const std::size_t perFill = bytes.Capacity() / width;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t wanted = count - done < perFill ? count - done : perFill;
        // The division drops a partial sample at the file's end; when nothing whole is left, used
        // is 0 and the loop stops.
        const std::size_t got = bytes.Fill(wanted * width) / width;
        const std::size_t used = got < wanted ? got : wanted;
        if (used == 0) {
            break;
        }
        ConvertSamples(bytes.Data(), format.bytesPerSample, format.isFloat, into + done, used);
        bytes.Consume(used * width);
        done += used;
    }
    return done;
}

SoundStatus DecodeWav(SoundData& sound, ReadBuffer& bytes, ByteSource& source)
{
    WavFormat format{};
    std::uint32_t dataSize = 0;
    const SoundStatus status = ReadWavHeader(bytes, format, dataSize);
    return status == SoundStatus::Decoded ? ReadSamples(sound, bytes, source, format, dataSize) : status;
}

} // namespace pelk::detail
