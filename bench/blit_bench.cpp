// PELKBuffer's drawing operations against peers. Each case is named
// <operation>/<size>/<case>/<implementation>, with pelk as the engine and
// memcpy, memset or sdl as peers; scripts/bench.sh prints the pelk time
// divided by each peer's time.
//   sizes   sprite48: a 48 x 48 sprite drawn into the demo's 400 x 300 frame;
//           frame400x300: a 400 x 300 picture drawn over the whole frame.
//   cases   opaque, key (colour key 0xFF00FF, about a fifth of the pixels),
//           alpha (factor 0.25) and key_alpha.
//   peers   memcpy/memset for the opaque copies and the clear; SDL_BlitSurface
//           and SDL_FillRect on XRGB8888 surfaces over the same pixels, with
//           SDL_SetColorKey and SDL_SetSurfaceAlphaMod + SDL_BLENDMODE_BLEND.
//           Opaque and keyed SDL blits are checked to give pelk's pixels.
// SDL blends with integer arithmetic that rounds differently from pelk's
// double-precision mix: the blended SDL cases are speed peers only.
// items_per_second counts drawn pixels and bytes_per_second 4 bytes each.

#include "imaging/buffer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t KEY = 0x00FF00FFu;
constexpr std::uint32_t FILL_COLOUR = 0x00204080u;
constexpr std::uint32_t WHITE = 0x00FFFFFFu;
constexpr int FRAME_WIDTH = 400;
constexpr int FRAME_HEIGHT = 300;
constexpr int SPRITE_SIDE = 48;

struct Size {
    const char* name;
    int width;
    int height;
    int dx;
    int dy;
};

constexpr Size SIZES[] = {
    {"sprite48", SPRITE_SIDE, SPRITE_SIDE, 176, 126},
    {"frame400x300", FRAME_WIDTH, FRAME_HEIGHT, 0, 0},
};

struct DrawCase {
    const char* name;
    bool keyed;
    float alpha;
};

constexpr DrawCase OPAQUE{"opaque", false, 0.0f};
constexpr DrawCase KEYED{"key", true, 0.0f};
constexpr DrawCase CASES[] = {
    OPAQUE,
    KEYED,
    {"alpha", false, 0.25f},
    {"key_alpha", true, 0.25f},
};

// Discs of colour on the key, one per 48 x 48 cell, as a sprite sheet would be.
void PaintDiscs(PELKBuffer& image)
{
    constexpr int centre = SPRITE_SIDE / 2;
    constexpr int radius = SPRITE_SIDE / 2 - 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int cx = x % SPRITE_SIDE - centre;
            const int cy = y % SPRITE_SIDE - centre;
            const std::uint32_t colour = std::uint32_t(x * 5 & 0xFF) << 16 | std::uint32_t(y * 3 & 0xFF) << 8 |
                                         std::uint32_t((x + y) & 0xFF);
            image.PutPixel(x, y, cx * cx + cy * cy <= radius * radius ? colour : KEY);
        }
    }
}

// The source of a case: discs, with the case's drawing attributes.
std::unique_ptr<PELKBuffer> Source(const Size& size, const DrawCase& drawCase)
{
    auto source = std::make_unique<PELKBuffer>(size.width, size.height);
    PaintDiscs(*source);
    if (drawCase.keyed) {
        source->SetColorKey(KEY);
    }
    source->SetAlpha(drawCase.alpha);
    return source;
}

std::unique_ptr<PELKBuffer> WhiteFrame(int width = FRAME_WIDTH, int height = FRAME_HEIGHT)
{
    auto frame = std::make_unique<PELKBuffer>(width, height);
    frame->Clear(WHITE);
    return frame;
}

void CountPixels(benchmark::State& state, int width, int height)
{
    const std::int64_t pixels = std::int64_t(width) * height;
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

// --- SDL surfaces over pelk buffers -------------------------------------

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// XRGB8888 has no alpha channel, so SDL blends by the alpha modulation only.
Surface WrapInSurface(const PELKBuffer& buffer)
{
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(buffer.pixels, buffer.width, buffer.height, 32,
                                                      buffer.width * 4, SDL_PIXELFORMAT_XRGB8888));
}

// pelk's alpha is the share of the destination kept; SDL's modulation is the
// share of the source taken.
void ApplyCase(SDL_Surface* surface, const DrawCase& drawCase)
{
    SDL_SetColorKey(surface, drawCase.keyed ? SDL_TRUE : SDL_FALSE, KEY);
    if (drawCase.alpha != 0.0f) {
        SDL_SetSurfaceAlphaMod(surface, static_cast<Uint8>((1.0f - drawCase.alpha) * 255.0f + 0.5f));
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    }
}

bool SamePixels(const PELKBuffer& a, const PELKBuffer& b)
{
    return std::memcmp(a.pixels, b.pixels, std::size_t(a.width) * a.height * 4) == 0;
}

// Runs a pelk operation and its SDL peer once on fresh white destinations;
// false when an unblended peer does not give the same pixels (then it is not
// the same work).
template <class PelkDraw, class SdlDraw>
bool SdlDrawsLikePelk(benchmark::State& state, const DrawCase& drawCase, int width, int height,
                      PelkDraw pelkDraw, SdlDraw sdlDraw)
{
    const auto pelkFrame = WhiteFrame(width, height);
    const auto sdlFrame = WhiteFrame(width, height);
    const Surface sdlSurface = WrapInSurface(*sdlFrame);
    pelkDraw(*pelkFrame);
    if (sdlDraw(sdlSurface.get()) != 0) {
        state.SkipWithError(SDL_GetError());
        return false;
    }
    if (drawCase.alpha == 0.0f && !SamePixels(*pelkFrame, *sdlFrame)) {
        state.SkipWithError("SDL draws other pixels than pelk: not the same work");
        return false;
    }
    return true;
}

// Times sdlDraw into the white frame, once it has been checked to do pelk's
// work on the frame-sized case.
template <class PelkDraw, class SdlDraw>
void TimeSdlOnFrame(benchmark::State& state, const DrawCase& drawCase, Size size, PelkDraw pelkDraw,
                    SdlDraw sdlDraw)
{
    if (!SdlDrawsLikePelk(state, drawCase, FRAME_WIDTH, FRAME_HEIGHT, pelkDraw, sdlDraw)) {
        return;
    }
    const auto frame = WhiteFrame();
    const Surface frameSurface = WrapInSurface(*frame);
    for (auto _ : state) {
        sdlDraw(frameSurface.get());
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

// --- Blit -----------------------------------------------------------------

void BlitWithPelk(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto source = Source(size, drawCase);
    const auto frame = WhiteFrame();
    for (auto _ : state) {
        source->Blit(frame.get(), size.dx, size.dy);
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

void BlitWithMemcpy(benchmark::State& state, Size size)
{
    const auto source = Source(size, OPAQUE);
    const auto frame = WhiteFrame();
    const std::size_t rowBytes = std::size_t(size.width) * 4;
    for (auto _ : state) {
        for (int y = 0; y < size.height; ++y) {
            std::memcpy(frame->pixels + std::size_t(size.dy + y) * FRAME_WIDTH + size.dx,
                        source->pixels + std::size_t(y) * size.width, rowBytes);
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

void BlitWithSdl(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto source = Source(size, drawCase);
    const Surface sourceSurface = WrapInSurface(*source);
    ApplyCase(sourceSurface.get(), drawCase);
    const auto sdlBlit = [&](SDL_Surface* destination) {
        SDL_Rect at{size.dx, size.dy, 0, 0};
        return SDL_BlitSurface(sourceSurface.get(), nullptr, destination, &at);
    };
    const auto pelkBlit = [&](PELKBuffer& destination) { source->Blit(&destination, size.dx, size.dy); };
    TimeSdlOnFrame(state, drawCase, size, pelkBlit, sdlBlit);
}

// --- FillMasked -------------------------------------------------------------
// SDL has no masked fill: an unkeyed fill is SDL_FillRect of the rectangle,
// and a keyed one is measured against SDL's keyed blit, which makes the same
// per-pixel test and store (it stores the source pixel, not one colour).

void FillWithPelk(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto mask = Source(size, drawCase);
    const auto frame = WhiteFrame();
    for (auto _ : state) {
        mask->FillMasked(frame.get(), 0, 0, size.width, size.height, size.dx, size.dy, FILL_COLOUR);
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

void FillWithSdl(benchmark::State& state, Size size)
{
    const auto mask = Source(size, OPAQUE);
    const auto sdlFill = [&](SDL_Surface* destination) {
        SDL_Rect rectangle{size.dx, size.dy, size.width, size.height};
        return SDL_FillRect(destination, &rectangle, FILL_COLOUR);
    };
    const auto pelkFill = [&](PELKBuffer& destination) {
        mask->FillMasked(&destination, 0, 0, size.width, size.height, size.dx, size.dy, FILL_COLOUR);
    };
    TimeSdlOnFrame(state, OPAQUE, size, pelkFill, sdlFill);
}

// --- CopyToTarget ---------------------------------------------------------

void CopyToTargetWithPelk(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto source = Source(size, drawCase);
    std::vector<std::uint32_t> target(std::size_t(size.width) * size.height, WHITE);
    source->SetTarget(target.data());
    for (auto _ : state) {
        source->CopyToTarget();
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

void CopyToTargetWithMemcpy(benchmark::State& state, Size size)
{
    const auto source = Source(size, OPAQUE);
    std::vector<std::uint32_t> target(std::size_t(size.width) * size.height, WHITE);
    for (auto _ : state) {
        std::memcpy(target.data(), source->pixels, target.size() * 4);
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

void CopyToTargetWithSdl(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto source = Source(size, drawCase);
    const Surface sourceSurface = WrapInSurface(*source);
    ApplyCase(sourceSurface.get(), drawCase);
    const auto sdlCopy = [&](SDL_Surface* target) {
        return SDL_BlitSurface(sourceSurface.get(), nullptr, target, nullptr);
    };
    const auto pelkCopy = [&](PELKBuffer& target) {
        source->SetTarget(target.pixels);
        source->CopyToTarget();
        source->ClearTarget();
    };
    if (!SdlDrawsLikePelk(state, drawCase, size.width, size.height, pelkCopy, sdlCopy)) {
        return;
    }
    const auto target = WhiteFrame(size.width, size.height);
    const Surface targetSurface = WrapInSurface(*target);
    for (auto _ : state) {
        sdlCopy(targetSurface.get());
        benchmark::ClobberMemory();
    }
    CountPixels(state, size.width, size.height);
}

// --- Clear ----------------------------------------------------------------

void ClearWithPelk(benchmark::State& state)
{
    const auto frame = WhiteFrame();
    for (auto _ : state) {
        frame->Clear(WHITE);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FRAME_WIDTH, FRAME_HEIGHT);
}

// White is 0x00FFFFFF, not a repeated byte: memset of the same byte count is
// the floor, not the same result.
void ClearWithMemset(benchmark::State& state)
{
    const auto frame = WhiteFrame();
    for (auto _ : state) {
        std::memset(frame->pixels, 0xFF, std::size_t(FRAME_WIDTH) * FRAME_HEIGHT * 4);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FRAME_WIDTH, FRAME_HEIGHT);
}

void ClearWithSdl(benchmark::State& state)
{
    const auto frame = WhiteFrame();
    const Surface frameSurface = WrapInSurface(*frame);
    for (auto _ : state) {
        SDL_FillRect(frameSurface.get(), nullptr, WHITE);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FRAME_WIDTH, FRAME_HEIGHT);
}

// --- Registration ---------------------------------------------------------

template <class Function, class... Arguments>
void Register(const std::string& name, Function function, Arguments... arguments)
{
    benchmark::RegisterBenchmark(name.c_str(), function, arguments...)->Unit(benchmark::kMicrosecond);
}

void RegisterAll()
{
    for (const Size& size : SIZES) {
        for (const DrawCase& drawCase : CASES) {
            const bool opaque = !drawCase.keyed && drawCase.alpha == 0.0f;
            const std::string blit = std::string("blit/") + size.name + "/" + drawCase.name + "/";
            Register(blit + "pelk", BlitWithPelk, size, drawCase);
            if (opaque) {
                Register(blit + "memcpy", BlitWithMemcpy, size);
            }
            Register(blit + "sdl", BlitWithSdl, size, drawCase);

            const std::string copy = std::string("copy_to_target/") + size.name + "/" + drawCase.name + "/";
            Register(copy + "pelk", CopyToTargetWithPelk, size, drawCase);
            if (opaque) {
                Register(copy + "memcpy", CopyToTargetWithMemcpy, size);
            }
            Register(copy + "sdl", CopyToTargetWithSdl, size, drawCase);
        }
        for (const DrawCase& drawCase : {OPAQUE, KEYED}) {
            const std::string fill = std::string("fill_masked/") + size.name + "/" + drawCase.name + "/";
            Register(fill + "pelk", FillWithPelk, size, drawCase);
            if (drawCase.keyed) {
                Register(fill + "sdl", BlitWithSdl, size, drawCase);
            } else {
                Register(fill + "sdl", FillWithSdl, size);
            }
        }
    }
    Register("clear/frame400x300/white/pelk", ClearWithPelk);
    Register("clear/frame400x300/white/memset", ClearWithMemset);
    Register("clear/frame400x300/white/sdl", ClearWithSdl);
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
