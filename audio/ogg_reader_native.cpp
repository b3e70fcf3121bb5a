// Ogg Vorbis through libvorbisfile, reading the file from memory.

#include "ogg_pages.h"
#include "sample_conversion.h"
#include "sound_codecs.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace pelk::detail::native {

namespace {

// The file's bytes and how far ReadMemory has got; at never passes size.
struct Memory {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source)
{
    Memory& memory = *static_cast<Memory*>(source);
    const std::size_t left = memory.size - memory.at;
    // Dividing left by size avoids overflow in size * count. With 10 bytes left, size 1 and count
    // 4096, the 10 are copied, and the next call returns 0, the end of the stream.
    const std::size_t wanted = size != 0 && count <= left / size ? size * count : left;
    std::memcpy(into, memory.data + memory.at, wanted);
    memory.at += wanted;
    return size != 0 ? wanted / size : 0;
}

// Frees what libvorbisfile allocated; the OggVorbis_File itself lives on the stack.
struct Closer {
    void operator()(OggVorbis_File* file) const { ov_clear(file); }
};

} // namespace

SoundStatus DecodeOgg(SoundData& sound, const unsigned char* data, std::size_t size)
{
    Memory memory{data, size, 0};
    // Unseekable: one pass over the bytes, as libvorbisfile reads a stream.
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) {
        return SoundStatus::Damaged;
    }
    // Made only after a successful open, since a failed one leaves nothing to clear.
    std::unique_ptr<OggVorbis_File, Closer> open(&file);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate <= 0 || info->rate > MAX_SOUND_RATE) {
        return SoundStatus::Damaged;
    }
    if (info->channels > 2) {
        return SoundStatus::NotDecoded;
    }
    // Copied, because info points into the decoder's state, which a later link of a chained stream
    // replaces.
    const int channels = info->channels;
    const long rate = info->rate;
    DecodedSamples samples(size);
    samples.Reserve(LastGranule(data, size), channels);
    SoundStatus status = SoundStatus::Decoded;
    std::int16_t block[4096];
    for (;;) {
        int link = 0;
        const long got = ov_read(&file, reinterpret_cast<char*>(block), sizeof block, 0, 2, 1, &link);
        if (got == 0) {
            break;
        }
        // A hole is a gap in the data that decoding can go on after; other errors end the loop.
        if (got == OV_HOLE) {
            status = SoundStatus::Damaged;
            continue;
        }
        if (got < 0) {
            status = SoundStatus::Damaged;
            break;
        }
        const vorbis_info* now = ov_info(&file, link);
        if (!now || now->channels != channels || now->rate != rate) {
            // A chained stream in another format: the first one is the sound.
            break;
        }
        // got counts bytes: 4096 of them in stereo are 2048 samples, or 1024 frames.
        if (!samples.Append(block, std::size_t(got) / 2)) {
            return SoundStatus::TooLarge;
        }
    }
    // Damage does not drop the samples so far: they are handed over along with the failing status.
    samples.Into(sound, static_cast<int>(rate), channels);
    // The decoder reads past a cut or a damaged page without a word.
    return status != SoundStatus::Decoded ? status : IntactOggPages(data, size).after;
}

} // namespace pelk::detail::native
