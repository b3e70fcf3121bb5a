// A 2,000-character paragraph at 16 px wrapped into a 1920 x 1080 frame:
// PELKFont with its glyphs cached and with every glyph rasterised afresh
// (the cache emptied before each draw), against SDL_ttf (FreeType) rendering
// the same text blended and wrapped to a surface, then blitting it into the
// frame. Same font file, same em size, same wrap width.

#include "bench/text_paragraph.h"
#include "text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr int SIZE = 16;
constexpr int WRAP = 1900;
const std::string FONT = std::string(PELK_ASSETS_DIR) + "/DejaVuSans.ttf";
const std::string TEXT = SpanishParagraph(2000);

TextStyle Style()
{
    TextStyle style;
    style.size = SIZE;
    style.color = 0xF0E0C0;
    style.wrapWidth = WRAP;
    return style;
}

void Pelk(benchmark::State& state, bool cached)
{
    PELKFont font;
    if (font.LoadFile(FONT.c_str()) != FontStatus::Loaded) {
        state.SkipWithError("the shipped font does not load");
        return;
    }
    PELKBuffer frame(WIDTH, HEIGHT);
    const TextStyle style = Style();
    font.Draw(frame, 10, 10, TEXT.data(), TEXT.size(), style);
    for (auto _ : state) {
        if (!cached) {
            font.SetCacheLimit(0);
            font.SetCacheLimit(PELKFont::DEFAULT_CACHE_BYTES);
        }
        font.Draw(frame, 10, 10, TEXT.data(), TEXT.size(), style);
        benchmark::DoNotOptimize(frame.pixels[20 * WIDTH + 20]);
    }
}

void SdlTtf(benchmark::State& state)
{
    if (TTF_Init() != 0) {
        state.SkipWithError("TTF_Init failed");
        return;
    }
    TTF_Font* font = TTF_OpenFont(FONT.c_str(), SIZE);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888);
    if (font == nullptr || frame == nullptr) {
        state.SkipWithError("SDL_ttf cannot open the font");
        return;
    }
    const SDL_Color color{0xF0, 0xE0, 0xC0, 0xFF};
    for (auto _ : state) {
        SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, TEXT.c_str(), color, WRAP);
        SDL_Rect at{10, 10, 0, 0};
        SDL_BlitSurface(text, nullptr, frame, &at);
        SDL_FreeSurface(text);
        benchmark::DoNotOptimize(static_cast<std::uint32_t*>(frame->pixels)[20 * WIDTH + 20]);
    }
    SDL_FreeSurface(frame);
    TTF_CloseFont(font);
    TTF_Quit();
}

// The peer runs under both groups, so each of pelk's cases has it beside it.
void Register()
{
    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("text16_cached/pelk", [](benchmark::State& s) { Pelk(s, true); })->Unit(unit);
    benchmark::RegisterBenchmark("text16_cached/sdl_ttf", SdlTtf)->Unit(unit);
    benchmark::RegisterBenchmark("text16_uncached/pelk", [](benchmark::State& s) { Pelk(s, false); })->Unit(unit);
    benchmark::RegisterBenchmark("text16_uncached/sdl_ttf", SdlTtf)->Unit(unit);
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
