// Sound: the mixer, WAV loading and Ogg Vorbis decoding against what they
// are measured by. Cases are named <group>/<implementation>:
//   mix64_48k, mix64_44k  one second of 64 looping voices mixed at 48 kHz
//                         (sounds at 48 kHz, or at 44.1 kHz and resampled),
//                         against audio_second, a case timed as one second:
//                         peer/pelk is the mixed seconds per CPU second;
//   wav_load/<file>       PELKSound::Load against memcpy of its samples;
//   ogg_decode/music_60s  PELKSound::Load of a minute of stereo at 44.1 kHz
//                         against libvorbisfile's ov_read loop and
//                         stb_vorbis_decode_memory on the same bytes.
// The files are written to a temporary folder at start (the Ogg file by sox,
// skipped without it) and removed at the end.

#include "audio/mixer.h"
#include "audio/sound.h"
#include "bench/scratch_files.h"

#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pelk::detail::Mixer;
using pelk::detail::MixerCommand;
using pelk::detail::SoundData;

// RunWithScratchFiles assigns this through its reference parameter before it calls Prepare, so
// code that reads it must run from Prepare onwards and not during static initialisation.
fs::path directory;

// Holds exactly one second whatever the rate, because the frame count equals the rate. The samples
// array has one entry for each channel of each frame.
std::shared_ptr<const SoundData> Tone(int rate, int channels, int seed)
{
    auto sound = std::make_shared<SoundData>();
    sound->rate = rate;
    sound->channels = channels;
    sound->frames = rate;
    sound->samples.resize(std::size_t(rate) * std::size_t(channels));
    for (std::size_t i = 0; i < sound->samples.size(); ++i) {
        // A sawtooth between -15000 and 14999 whose step depends on the seed: seed 1 steps by 148.
        // The arithmetic is unsigned, so a remainder below 15000 wraps on the subtraction, and the
        // cast to 16 bits brings back the negative value: i = 0 gives -15000.
        sound->samples[i] = static_cast<std::int16_t>((i * std::size_t(131 + seed * 17)) % 30000 - 15000);
    }
    return sound;
}

// Fills every voice the mixer has before the timing starts, so the loop measures mixing at full
// load and not the making of the sounds.
void Mix64(benchmark::State& state, int soundRate)
{
    Mixer mixer(48000);
    for (int voice = 1; voice <= Mixer::MAX_VOICES; ++voice) {
        MixerCommand command;
        command.kind = MixerCommand::Kind::Play;
        command.voice = voice;
        // Odd voices get two channels and even voices one, so both layouts are mixed in equal
        // number.
        command.sound = Tone(soundRate, 1 + voice % 2, voice);
        // The three numbers differ from voice to voice; voice 64 gets 39200, 33536 and 55600.
        command.volume = 20000 + voice * 300;
        command.value = 65536 - voice * 500;
        command.right = 30000 + voice * 400;
        // A sound lasts one second, and the benchmark mixes far more than that; without looping
        // the voices would run out and later iterations would time a nearly idle mixer.
        command.loop = true;
        mixer.Post(std::move(command));
    }
    std::vector<std::int16_t> block(2 * 512);
    for (auto _ : state) {
        // 48000 is not a multiple of 512, so this makes 94 calls and mixes 48128 frames, about
        // 0.3% more than a second.
        for (int frames = 0; frames < 48000; frames += 512) {
            mixer.Mix(block.data(), 512);
        }
        benchmark::DoNotOptimize(block.data());
    }
}

void AudioSecond(benchmark::State& state)
{
    for (auto _ : state) {
        state.SetIterationTime(1.0);
    }
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Appends the low count bytes of value, lowest first, as WAV headers need: 48000 (0xBB80) in 4
// bytes becomes 80 BB 00 00. count must not exceed 4, since a shift by 32 or more is undefined for
// a 32-bit value.
void Put(std::vector<unsigned char>& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// A 10-second WAV at 48 kHz stereo of 16-bit samples.
fs::path WriteWav()
{
    constexpr std::uint32_t FRAMES = 480000;
    std::vector<unsigned char> bytes{'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // chunk's header make 36, plus 1,920,000 bytes of samples.
    Put(bytes, 36 + FRAMES * 4, 4);
    for (const char c : std::string("WAVEfmt ")) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    // The fmt chunk in its fixed order: length 16, format 1 (PCM), 2 channels, rate, bytes per
    // second, bytes per frame, bits per sample. The derived fields must change along with the rate
    // or the channels.
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);
    Put(bytes, 2, 2);
    Put(bytes, 48000, 4);
    Put(bytes, 48000 * 4, 4);
    Put(bytes, 4, 2);
    Put(bytes, 16, 2);
    for (const char c : std::string("data")) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    Put(bytes, FRAMES * 4, 4);
    for (std::uint32_t i = 0; i < FRAMES * 2; ++i) {
        // The product passes 32 bits for large i, but unsigned wrapping leaves the low 16 bits
        // right, and only those are kept.
        Put(bytes, (i * 7919) & 0xFFFF, 2);
    }
    const fs::path path = directory / "stereo16_10s.wav";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Serves both the WAV and the Ogg cases. The sound is built and destroyed inside the loop, so its
// allocation and release are part of the time.
void LoadSound(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        PELKSound sound;
        if (sound.LoadWithStatus(path.c_str()) != SoundStatus::Decoded) {
            state.SkipWithError("the file did not load");
            return;
        }
        benchmark::DoNotOptimize(sound.Samples());
    }
}

// Both arrays are filled before the loop, so their allocation and first touch stay out of the
// time.
void CopySamples(benchmark::State& state, std::size_t bytes)
{
    std::vector<unsigned char> from(bytes, 1);
    std::vector<unsigned char> into(bytes);
    for (auto _ : state) {
        std::memcpy(into.data(), from.data(), bytes);
        benchmark::DoNotOptimize(into.data());
    }
}

// A read position in bytes that someone else owns; at never passes the end, because ReadMemory
// clamps each read.
struct Memory {
    const std::vector<unsigned char>* bytes;
    std::size_t at;
};

// Follows fread's contract, which libvorbisfile expects: it returns whole items, not bytes, and 0
// at the end of the data. size must not be 0.
std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source)
{
    Memory& memory = *static_cast<Memory*>(source);
    const std::size_t got = std::min(size * count, memory.bytes->size() - memory.at);
    std::memcpy(into, memory.bytes->data() + memory.at, got);
    memory.at += got;
    return got / size;
}

void VorbisFile(benchmark::State& state, const std::vector<unsigned char>& bytes)
{
    for (auto _ : state) {
        // A new position for each iteration, so every decode starts at the first byte.
        Memory memory{&bytes, 0};
        OggVorbis_File file;
        // Without a seek callback libvorbisfile treats the data as a stream and reads it once from
        // front to back. Without a close callback ov_clear leaves the bytes to their owner.
        if (ov_open_callbacks(&memory, &file, nullptr, 0, ov_callbacks{ReadMemory, nullptr, nullptr, nullptr}) != 0) {
            state.SkipWithError("libvorbisfile did not open the file");
            return;
        }
        // Into one growing array, as a whole sound is held.
        std::vector<std::int16_t> samples;
        std::int16_t block[4096];
        int link = 0;
        // The arguments ask for little-endian, 2-byte, signed samples. ov_read returns bytes,
        // hence got / 2: 4096 bytes are 2048 samples, or 1024 stereo frames. Both the end (0) and
        // an error (negative) stop the loop.
        for (long got; (got = ov_read(&file, reinterpret_cast<char*>(block), sizeof block, 0, 2, 1, &link)) > 0;) {
            samples.insert(samples.end(), block, block + got / 2);
        }
        ov_clear(&file);
        benchmark::DoNotOptimize(samples.data());
    }
}

void StbVorbis(benchmark::State& state, const std::vector<unsigned char>& bytes)
{
    for (auto _ : state) {
        int channels = 0;
        int rate = 0;
        short* samples = nullptr;
        // The decoder allocates the samples with malloc and the caller must free them; the release
        // is timed, as the vector's is in VorbisFile.
        stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &samples);
        benchmark::DoNotOptimize(samples);
        std::free(samples);
    }
}

void Prepare()
{
    benchmark::RegisterBenchmark("mix64_48k/pelk", Mix64, 48000)->Unit(benchmark::kMillisecond);
    // UseManualTime makes the library take the time from SetIterationTime; without it the case
    // would report the time of an empty loop.
    benchmark::RegisterBenchmark("mix64_48k/audio_second", AudioSecond)->UseManualTime();
    benchmark::RegisterBenchmark("mix64_44k/pelk", Mix64, 44100)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mix64_44k/audio_second", AudioSecond)->UseManualTime();

    const std::string wav = WriteWav().string();
    benchmark::RegisterBenchmark("wav_load/stereo16_10s/pelk", LoadSound, wav)->Unit(benchmark::kMillisecond);
    // Must equal the data size that WriteWav produces, 480000 frames of 4 bytes, or the two cases
    // no longer handle the same amount.
    benchmark::RegisterBenchmark("wav_load/stereo16_10s/memcpy", CopySamples, std::size_t(480000 * 4))
        ->Unit(benchmark::kMillisecond);

    const fs::path ogg = directory / "music_60s.ogg";
    const std::string make =
        "sox -n -r 44100 -c 2 '" + ogg.string() + "' synth 60 pinknoise synth 60 sine mix 440 gain -6 2>/dev/null";
    // A non-zero status covers both a missing sox and one that failed. The cases registered above
    // still run.
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "sox not found: the Ogg cases are skipped\n");
        return;
    }
    // Initialised when control gets here, so the file is read only after sox has written it.
    static const std::vector<unsigned char> bytes = FileBytes(ogg);
    benchmark::RegisterBenchmark("ogg_decode/music_60s/pelk", LoadSound, ogg.string())->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ogg_decode/music_60s/vorbisfile", VorbisFile, bytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ogg_decode/music_60s/stb_vorbis", StbVorbis, bytes)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithScratchFiles(argc, argv, "pelk-sound-bench", directory, Prepare);
}
