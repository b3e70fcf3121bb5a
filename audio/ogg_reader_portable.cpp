// Ogg Vorbis through stb_vorbis (Debian's libstb-dev), which builds
// everywhere. It is not hardened against hostile files, so it is given only
// whole pages whose checksums hold, and only once the headers it reads
// without checking lengths or counts are known to fit; its allocations come
// from one bounded arena.

#include "ogg_pages.h"
#include "sample_conversion.h"
#include "sound_codecs.h"
#include "vorbis_setup.h"

#include <climits>
#include <memory>
#include <new>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace pelk::detail::portable {

namespace {

// Every allocation of the decoder comes from one arena of at most this size,
// so a file that asks for huge tables fails instead of taking the memory.
constexpr int DECODER_ARENA = 8 << 20;
// Tried first: the usual encoders' tables (some 180 KiB) fit, and mapping
// and faulting in a block this size costs a small stream far less than the
// largest. A stream that outgrows it is decoded again from the start in the
// largest one.
constexpr int SMALL_DECODER_ARENA = 256 << 10;

SoundStatus FromError(int error)
{
    switch (error) {
    case VORBIS__no_error: return SoundStatus::Decoded;
    case VORBIS_unexpected_eof: return SoundStatus::CutShort;
    case VORBIS_outofmem: return SoundStatus::TooLarge;
    default: return SoundStatus::Damaged;
    }
}

struct Closer {
    void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};

// The stream decoded with every allocation in an arena of arenaSize bytes;
// outOfArena says whether it ran out.
SoundStatus DecodeInArena(SoundData& sound, const unsigned char* data, std::size_t size, const OggPrefix& intact,
                          int arenaSize, bool& outOfArena)
{
    std::unique_ptr<char[]> arena(new (std::nothrow) char[std::size_t(arenaSize)]);
    if (!arena) {
        return SoundStatus::TooLarge;
    }
    const stb_vorbis_alloc alloc{arena.get(), arenaSize};
    int error = VORBIS__no_error;
    std::unique_ptr<stb_vorbis, Closer> decoder(
        stb_vorbis_open_memory(data, static_cast<int>(intact.size), &error, &alloc));
    if (!decoder) {
        outOfArena = error == VORBIS_outofmem;
        return error == VORBIS__no_error ? SoundStatus::Damaged : FromError(error);
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels < 1 || info.sample_rate == 0 || info.sample_rate > unsigned(MAX_SOUND_RATE)) {
        return SoundStatus::Damaged;
    }
    if (info.channels > 2) {
        return SoundStatus::NotDecoded;
    }
    constexpr int BLOCK = 4096;
    DecodedSamples samples(size);
    samples.Reserve(LastGranule(data, size), info.channels);
    short block[BLOCK * 2];
    for (;;) {
        const int frames = stb_vorbis_get_frame_short_interleaved(decoder.get(), info.channels, block, BLOCK * 2);
        if (frames <= 0) {
            break;
        }
        if (!samples.Append(block, std::size_t(frames) * std::size_t(info.channels))) {
            return SoundStatus::TooLarge;
        }
    }
    const int decodeError = stb_vorbis_get_error(decoder.get());
    outOfArena = decodeError == VORBIS_outofmem;
    samples.Into(sound, static_cast<int>(info.sample_rate), info.channels);
    const SoundStatus decoded = FromError(decodeError);
    return decoded != SoundStatus::Decoded ? decoded : intact.after;
}

} // namespace

SoundStatus DecodeOgg(SoundData& sound, const unsigned char* data, std::size_t size)
{
    if (size > std::size_t(INT_MAX)) {
        return SoundStatus::TooLarge;
    }
    const OggPrefix intact = IntactOggPages(data, size);
    if (!VorbisCommentsFit(data, intact.size) || !VorbisSetupFits(data, intact.size)) {
        return intact.after == SoundStatus::Decoded ? SoundStatus::Damaged : intact.after;
    }
    bool outOfArena = false;
    const SoundStatus status = DecodeInArena(sound, data, size, intact, SMALL_DECODER_ARENA, outOfArena);
    if (!outOfArena) {
        return status;
    }
    sound = SoundData();
    return DecodeInArena(sound, data, size, intact, DECODER_ARENA, outOfArena);
}

} // namespace pelk::detail::portable
