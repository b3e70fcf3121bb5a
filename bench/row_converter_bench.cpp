// The row converters against two peers, on the demo's 400 x 300 frame and on a
// 1920 x 1080 frame. Each case is named <frame>/<format>/<implementation>:
//   pelk    the converter, called through its pointer once per row, as the
//           display device calls it;
//   memcpy  a row-by-row copy of the frame's own bytes: the floor for reading
//           the whole frame once;
//   sdl     SDL_ConvertPixels of the whole frame into the matching SDL format
//           (one call per frame, its natural use);
//   pixman  pixman_image_composite32 with PIXMAN_OP_SRC of the whole frame
//           into the matching pixman format (skipped without pixman).
// A peer's output is compared with the converter's before timing, so both
// do the same work.
// bytes_per_second counts source bytes (4 per pixel) for every implementation,
// so the rates of one group compare directly; scripts/bench.sh prints the
// pelk time divided by each peer's time.

#include "display/row_converters.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#if PELK_BENCH_PIXMAN
#include <pixman.h>
#endif

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Frame {
    const char* name;
    int width;
    int height;
};

constexpr Frame FRAMES[] = {{"400x300", 400, 300}, {"1920x1080", 1920, 1080}};

#if !PELK_BENCH_PIXMAN
using pixman_format_code_t = int;
constexpr int PIXMAN_x8r8g8b8 = 0, PIXMAN_x8b8g8r8 = 0, PIXMAN_r8g8b8 = 0, PIXMAN_b8g8r8 = 0, PIXMAN_r5g6b5 = 0,
              PIXMAN_b5g6r5 = 0, PIXMAN_x1r5g5b5 = 0, PIXMAN_x1b5g5r5 = 0;
#endif

// A converter and the SDL and pixman conversions that produce the same bytes.
struct Format {
    const char* name;
    RowConverter converter;
    int bytesPerPixel;
    Uint32 sdlSource;
    Uint32 sdlDestination;
    pixman_format_code_t pixmanDestination;
};

// SDL's byte-array formats name memory order, so pelk's RGB24 (masks
// 0xFF0000/0x00FF00/0x0000FF, bytes b, g, r) is SDL's BGR24 and the other way round.
constexpr Format FORMATS[] = {
    {"RGB32", RowToRGB32, 4, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, PIXMAN_x8r8g8b8},
    {"BGR32", RowToBGR32, 4, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, PIXMAN_x8b8g8r8},
    {"RGB24", RowToRGB24, 3, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR24, PIXMAN_r8g8b8},
    {"BGR24", RowToBGR24, 3, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB24, PIXMAN_b8g8r8},
    {"RGB565", RowToRGB565, 2, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB565, PIXMAN_r5g6b5},
    {"BGR565", RowToBGR565, 2, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR565, PIXMAN_b5g6r5},
    {"RGB555", RowToRGB555, 2, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB555, PIXMAN_x1r5g5b5},
    {"BGR555", RowToBGR555, 2, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR555, PIXMAN_x1b5g5r5},
};

std::vector<std::uint32_t> DrawnFrame(const Frame& frame)
{
    std::mt19937 random(12345);
    std::vector<std::uint32_t> pixels(std::size_t(frame.width) * frame.height);
    for (std::uint32_t& pixel : pixels) {
        pixel = random() & 0x00FFFFFFu;
    }
    return pixels;
}

std::vector<unsigned char> DestinationFor(const Frame& frame, const Format& format)
{
    return std::vector<unsigned char>(std::size_t(frame.width) * frame.height * format.bytesPerPixel);
}

// Row by row, as the display device converts a frame into its back buffer.
void ConvertRows(const std::vector<std::uint32_t>& source, const Frame& frame, const Format& format,
                 std::vector<unsigned char>& destination)
{
    const std::size_t pitch = std::size_t(frame.width) * format.bytesPerPixel;
    for (int y = 0; y < frame.height; ++y) {
        format.converter(source.data() + std::size_t(y) * frame.width, destination.data() + y * pitch, frame.width);
    }
}

void CountFrames(benchmark::State& state, const Frame& frame)
{
    const std::int64_t pixels = std::int64_t(frame.width) * frame.height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

void ConvertWithPelk(benchmark::State& state, Frame frame, Format format)
{
    const std::vector<std::uint32_t> source = DrawnFrame(frame);
    std::vector<unsigned char> destination = DestinationFor(frame, format);
    for (auto _ : state) {
        ConvertRows(source, frame, format, destination);
        benchmark::ClobberMemory();
    }
    CountFrames(state, frame);
}

void CopyWithMemcpy(benchmark::State& state, Frame frame)
{
    const std::vector<std::uint32_t> source = DrawnFrame(frame);
    std::vector<std::uint32_t> destination(source.size());
    const std::size_t rowBytes = std::size_t(frame.width) * sizeof(std::uint32_t);
    for (auto _ : state) {
        for (int y = 0; y < frame.height; ++y) {
            const std::size_t offset = std::size_t(y) * frame.width;
            std::memcpy(destination.data() + offset, source.data() + offset, rowBytes);
        }
        benchmark::ClobberMemory();
    }
    CountFrames(state, frame);
}

// Checks a peer's whole-frame conversion against the converter's bytes, then
// times it.
template <class Convert>
void TimePeer(benchmark::State& state, const Frame& frame, const Format& format,
              const std::vector<std::uint32_t>& source, std::vector<unsigned char>& destination, Convert convert)
{
    if (!convert()) {
        state.SkipWithError("the peer failed to convert");
        return;
    }
    std::vector<unsigned char> expected = DestinationFor(frame, format);
    ConvertRows(source, frame, format, expected);
    if (destination != expected) {
        state.SkipWithError("the peer's conversion gives other bytes than pelk's: not the same work");
        return;
    }
    for (auto _ : state) {
        convert();
        benchmark::ClobberMemory();
    }
    CountFrames(state, frame);
}

void ConvertWithSdl(benchmark::State& state, Frame frame, Format format)
{
    const std::vector<std::uint32_t> source = DrawnFrame(frame);
    std::vector<unsigned char> destination = DestinationFor(frame, format);
    const int sourcePitch = frame.width * 4;
    const int pitch = frame.width * format.bytesPerPixel;
    TimePeer(state, frame, format, source, destination, [&] {
        return SDL_ConvertPixels(frame.width, frame.height, format.sdlSource, source.data(), sourcePitch,
                                 format.sdlDestination, destination.data(), pitch) == 0;
    });
}

#if PELK_BENCH_PIXMAN
void ConvertWithPixman(benchmark::State& state, Frame frame, Format format)
{
    std::vector<std::uint32_t> source = DrawnFrame(frame);
    std::vector<unsigned char> destination = DestinationFor(frame, format);
    pixman_image_t* from =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, frame.width, frame.height, source.data(), frame.width * 4);
    pixman_image_t* to = pixman_image_create_bits(format.pixmanDestination, frame.width, frame.height,
                                                  reinterpret_cast<std::uint32_t*>(destination.data()),
                                                  frame.width * format.bytesPerPixel);
    TimePeer(state, frame, format, source, destination, [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, frame.width, frame.height);
        return true;
    });
    pixman_image_unref(to);
    pixman_image_unref(from);
}
#endif

void RegisterAll()
{
    for (const Frame& frame : FRAMES) {
        for (const Format& format : FORMATS) {
            const std::string group = std::string(frame.name) + "/" + format.name + "/";
            benchmark::RegisterBenchmark((group + "pelk").c_str(), ConvertWithPelk, frame, format)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((group + "memcpy").c_str(), CopyWithMemcpy, frame)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((group + "sdl").c_str(), ConvertWithSdl, frame, format)
                ->Unit(benchmark::kMicrosecond);
#if PELK_BENCH_PIXMAN
            // pixman sets the high byte that RowToRGB32 copies: no peer there.
            if (format.converter != RowToRGB32) {
                benchmark::RegisterBenchmark((group + "pixman").c_str(), ConvertWithPixman, frame, format)
                    ->Unit(benchmark::kMicrosecond);
            }
#endif
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
