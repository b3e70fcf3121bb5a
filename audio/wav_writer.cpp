/*
 * Builds a 44-byte WAV header in memory, then streams the interleaved stereo samples after it in
 * blocks. Both go through one WholeFileWriter, and Commit comes last, after every write has
 * succeeded. Header fields and samples are stored byte by byte, low byte first, so the file is the
 * same on any host.
 */
#include "wav_writer.h"

#include "../files/whole_file_writer.h"

namespace pelk::detail {

namespace {

constexpr std::size_t HEADER = 44;

void Put32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

void Put16(unsigned char* at, std::uint32_t value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

bool WriteStereoWav(const char* path, int rate, const std::int16_t* samples, std::size_t frames)
{
    // The RIFF size field holds the data size plus 36 and must fit 32 bits, which allows at most
    // 1073741814 frames of 4 bytes.
    constexpr std::uint64_t LARGEST_DATA = 0xFFFFFFFFu - (HEADER - 8);
    const std::uint64_t bytes = std::uint64_t(frames) * 4;
    if (bytes > LARGEST_DATA || rate <= 0) {
        return false;
    }
    // The zeros at offsets 4, 24, 28 and 40 are filled in below, as they depend on frames and
    // rate.
    unsigned char header[HEADER] = {'R', 'I', 'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V', 'E', 'f', 'm',
                                    't', ' ', 16,  0,   0, 0, 1,  0, 2,   0,   0,   0,   0,   0,
                                    0,   0,   0,   0,   4, 0, 16, 0, 'd', 'a', 't', 'a'};
    Put32(header + 4, static_cast<std::uint32_t>(bytes + HEADER - 8));
    Put32(header + 24, static_cast<std::uint32_t>(rate));
    Put32(header + 28, static_cast<std::uint32_t>(rate) * 4);
    Put32(header + 40, static_cast<std::uint32_t>(bytes));
    WholeFileWriter file(path);
    if (!file.Write(header, HEADER)) {
        return false;
    }
    constexpr std::size_t CHUNK = 16384;
    unsigned char block[CHUNK * 2];
    const std::size_t count = frames * 2;
    for (std::size_t done = 0; done < count;) {
        // CHUNK counts samples, not frames or bytes, so a full block is 32768 bytes and the last
        // one may be shorter.
        const std::size_t n = count - done < CHUNK ? count - done : CHUNK;
        for (std::size_t i = 0; i < n; ++i) {
            Put16(block + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
        }
        if (!file.Write(block, 2 * n)) {
            return false;
        }
        done += n;
    }
    return file.Commit();
}

} // namespace pelk::detail
