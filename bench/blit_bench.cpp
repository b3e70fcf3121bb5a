// PELKBuffer's drawing operations against peers. Each case is named
// <operation>/<size>/<case>/<implementation>, with pelk as the engine and
// memcpy, memset, sdl, sdl_rle or pixman as peers; scripts/bench.sh prints
// the ratios and checks them against bench/goals.tsv.
//   sizes   sprite48: a 48 x 48 sprite drawn into the demo's 400 x 300 frame;
//           frame400x300: a 400 x 300 picture drawn over the whole frame;
//           sprites64x256: 256 sprites of 64 x 64 drawn into a 1024 x 768 frame;
//           image1024x768: a 1024 x 768 picture drawn over a frame of that size
//           (all four: discs of 48 pixels on the key, tiled);
//           discs64x256: 256 sprites of 64 x 64, one disc each on the key
//           (about 30% key, in runs of 0-32 at each row's ends), drawn into
//           a 1920 x 1080 frame;
//           blobs1024x768: a 1024 x 768 picture with blob-shaped key regions.
//   cases   opaque, key (colour key 0xFF00FF, about a third of the pixels),
//           alpha (factor 0.25), alpha50 (factor 0.5) and key_alpha.
//   peers   memcpy/memset for the opaque copies and the clear; SDL_BlitSurface
//           and SDL_FillRect on XRGB8888 surfaces over the same pixels, with
//           SDL_SetColorKey and SDL_SetSurfaceAlphaMod + SDL_BLENDMODE_BLEND;
//           sdl_rle: the keyed SDL blit with RLE acceleration; pixman: OVER of
//           the x8r8g8b8 source through a solid mask of 1 - alpha (0x80 for
//           alpha50). Opaque and keyed peers are checked to give pelk's pixels.
// SDL and pixman blend with integer arithmetic that rounds differently from
// pelk's double-precision mix: their blended cases are speed peers only.
// demo_frame is one frame of the demo: clear to white, one keyed 48 x 48
// sprite, the frame converted to XRGB8888; its floor is memset + memcpy.
// clear/<frame>/white and erase/<frame>/zero: Clear and Erase of the 400 x 300
// frame and of a 1920 x 1080 one, which outgrows the caches, against memset.
// shape/<shape>/<implementation>: the 2D primitives over a 1920 x 1080 frame
// against Clear of it (rect, triangles: two halves covering it) and their
// Blend forms (factor 0.5) against the translucent fill of the same pixels
// (FillMasked of an unkeyed source with that factor).
// items_per_second counts drawn pixels and bytes_per_second 4 bytes each.

#include "display/row_converters.h"
#include "drawing/buffer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#if PELK_BENCH_PIXMAN
#include <pixman.h>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t KEY = 0x00FF00FFu;
constexpr std::uint32_t FILL_COLOR = 0x00204080u;
constexpr std::uint32_t WHITE = 0x00FFFFFFu;
constexpr int SPRITE_SIDE = 48;

// Photo-like colours: neighbours differ, so no peer gains by runs of one colour.
std::uint32_t PictureColor(int x, int y)
{
    return std::uint32_t(x * 5 & 0xFF) << 16 | std::uint32_t(y * 3 & 0xFF) << 8 | std::uint32_t((x + y) & 0xFF);
}

// Discs of colour on the key, one per 48 x 48 cell, as a sprite sheet would be.
void PaintDiscs(PELKBuffer& image)
{
    constexpr int centre = SPRITE_SIDE / 2;
    constexpr int radius = SPRITE_SIDE / 2 - 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int cx = x % SPRITE_SIDE - centre;
            const int cy = y % SPRITE_SIDE - centre;
            image.PutPixel(x, y, cx * cx + cy * cy <= radius * radius ? PictureColor(x, y) : KEY);
        }
    }
}

// One disc filling the sprite: 30% key, each row's key pixels in two runs at
// its ends, from 0 pixels in the middle rows to the whole row at the top.
void PaintOneDisc(PELKBuffer& image)
{
    const double centre = (image.width - 1) / 2.0;
    const double radius = 0.472 * image.width;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double cx = x - centre, cy = y - centre;
            image.PutPixel(x, y, cx * cx + cy * cy <= radius * radius ? PictureColor(x, y) : KEY);
        }
    }
}

// Key regions shaped as blobs: unions of discs of many sizes, about a third
// of the picture, scattered as a level map's holes would be.
void PaintBlobs(PELKBuffer& image)
{
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.PutPixel(x, y, PictureColor(x, y));
        }
    }
    std::uint32_t seed = 2024;
    const auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 8) % below;
    };
    for (int blob = 0; blob < 50; ++blob) {
        const int bx = next(image.width), by = next(image.height), size = 10 + next(30);
        for (int part = 0; part < 5; ++part) {
            const int cx = bx + next(2 * size) - size, cy = by + next(2 * size) - size, radius = size / 2 + next(size);
            image.FillCircle(cx, cy, radius, KEY);
        }
    }
}

// A source of width x height drawn `copies` times into a frame.
struct Size {
    const char* name;
    int width;
    int height;
    int frameWidth;
    int frameHeight;
    int copies;
    void (*paint)(PELKBuffer& image);
};

constexpr Size SPRITE48{"sprite48", SPRITE_SIDE, SPRITE_SIDE, 400, 300, 1, PaintDiscs};
constexpr Size SIZES[] = {
    SPRITE48,
    {"frame400x300", 400, 300, 400, 300, 1, PaintDiscs},
    {"sprites64x256", 64, 64, 1024, 768, 256, PaintDiscs},
    {"image1024x768", 1024, 768, 1024, 768, 1, PaintDiscs},
    {"discs64x256", 64, 64, 1920, 1080, 256, PaintOneDisc},
    {"blobs1024x768", 1024, 768, 1024, 768, 1, PaintBlobs},
};

struct Position {
    int x;
    int y;
};

// One copy centred; several spread over the frame, inside it, overlapping.
std::vector<Position> Positions(const Size& size)
{
    if (size.copies == 1) {
        return {{(size.frameWidth - size.width) / 2, (size.frameHeight - size.height) / 2}};
    }
    std::vector<Position> positions;
    for (int i = 0; i < size.copies; ++i) {
        positions.push_back({i * 53 % (size.frameWidth - size.width), i * 37 % (size.frameHeight - size.height)});
    }
    return positions;
}

struct DrawCase {
    const char* name;
    bool keyed;
    float alpha;
};

constexpr DrawCase OPAQUE{"opaque", false, 0.0f};
constexpr DrawCase KEYED{"key", true, 0.0f};
constexpr DrawCase CASES[] = {
    OPAQUE, KEYED, {"alpha", false, 0.25f}, {"alpha50", false, 0.5f}, {"key_alpha", true, 0.25f},
};

// The source of a case: its size's picture, with the case's drawing attributes.
std::unique_ptr<PELKBuffer> Source(const Size& size, const DrawCase& drawCase)
{
    auto source = std::make_unique<PELKBuffer>(size.width, size.height);
    size.paint(*source);
    if (drawCase.keyed) {
        source->SetColorKey(KEY);
    }
    source->SetAlpha(drawCase.alpha);
    return source;
}

std::unique_ptr<PELKBuffer> WhiteFrame(int width, int height)
{
    auto frame = std::make_unique<PELKBuffer>(width, height);
    frame->Clear(WHITE);
    return frame;
}

std::unique_ptr<PELKBuffer> WhiteFrame(const Size& size)
{
    return WhiteFrame(size.frameWidth, size.frameHeight);
}

void CountPixels(benchmark::State& state, std::int64_t pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

void CountPixels(benchmark::State& state, const Size& size)
{
    CountPixels(state, std::int64_t(size.width) * size.height * size.copies);
}

bool SamePixels(const PELKBuffer& a, const PELKBuffer& b)
{
    return std::memcmp(a.pixels, b.pixels, std::size_t(a.width) * a.height * 4) == 0;
}

// Draws every copy of the case with pelk.
void DrawCopies(const PELKBuffer& source, PELKBuffer& frame, const std::vector<Position>& positions)
{
    for (const Position& at : positions) {
        source.Blit(&frame, at.x, at.y);
    }
}

// Runs a peer once on a fresh white frame and compares it with pelk's
// pixels; a blended peer rounds otherwise and is compared with nothing.
// False (and the case skipped) when the peer failed or drew other pixels.
template <class PeerDraw>
bool PeerDrawsLikePelk(benchmark::State& state, const PELKBuffer& source, const Size& size, bool compare,
                       PeerDraw peerDraw)
{
    const auto pelkFrame = WhiteFrame(size);
    const auto peerFrame = WhiteFrame(size);
    DrawCopies(source, *pelkFrame, Positions(size));
    if (!peerDraw(*peerFrame)) {
        state.SkipWithError("the peer failed to draw");
        return false;
    }
    if (compare && !SamePixels(*pelkFrame, *peerFrame)) {
        state.SkipWithError("the peer draws other pixels than pelk: not the same work");
        return false;
    }
    return true;
}

// Checks the peer, then times it into one white frame.
template <class PeerDraw>
void TimePeer(benchmark::State& state, const PELKBuffer& source, const Size& size, bool compare, PeerDraw peerDraw)
{
    if (!PeerDrawsLikePelk(state, source, size, compare, peerDraw)) {
        return;
    }
    const auto frame = WhiteFrame(size);
    for (auto _ : state) {
        peerDraw(*frame);
        benchmark::ClobberMemory();
    }
    CountPixels(state, size);
}

// --- SDL surfaces over pelk buffers -------------------------------------

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// XRGB8888 has no alpha channel, so SDL blends by the alpha modulation only.
SDL_Surface* NewSurfaceOver(const PELKBuffer& buffer)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(buffer.pixels, buffer.width, buffer.height, 32, buffer.width * 4,
                                              SDL_PIXELFORMAT_XRGB8888);
}

Surface WrapInSurface(const PELKBuffer& buffer)
{
    return Surface(NewSurfaceOver(buffer));
}

// pelk's alpha is the share of the destination kept; SDL's modulation and
// pixman's mask are the share of the source taken.
Uint8 SourceShare(float alpha)
{
    return static_cast<Uint8>((1.0f - alpha) * 255.0f + 0.5f);
}

void ApplyCase(SDL_Surface* surface, const DrawCase& drawCase, bool rle)
{
    SDL_SetColorKey(surface, drawCase.keyed ? SDL_TRUE : SDL_FALSE, KEY);
    SDL_SetSurfaceRLE(surface, rle ? 1 : 0);
    if (drawCase.alpha != 0.0f) {
        SDL_SetSurfaceAlphaMod(surface, SourceShare(drawCase.alpha));
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    }
}

// A peer's view of the frame it draws into, made once per frame: SDL maps a
// blit (and encodes an RLE surface) anew for every new destination surface.
template <class View, class Wrap>
class FrameView {
public:
    explicit FrameView(Wrap wrap) : wrap(wrap) {}

    typename View::pointer Of(const PELKBuffer& frame)
    {
        if (frame.pixels != pixels) {
            view = View(wrap(frame));
            pixels = frame.pixels;
        }
        return view.get();
    }

private:
    Wrap wrap;
    View view;
    const std::uint32_t* pixels = nullptr;
};

// SDL blits every copy into the frame; false when a blit fails.
bool SdlBlitCopies(SDL_Surface* source, SDL_Surface* destination, const std::vector<Position>& positions)
{
    for (const Position& at : positions) {
        SDL_Rect rectangle{at.x, at.y, 0, 0};
        if (SDL_BlitSurface(source, nullptr, destination, &rectangle) != 0) {
            return false;
        }
    }
    return true;
}

#if PELK_BENCH_PIXMAN
// --- pixman images over pelk buffers ------------------------------------

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

pixman_image_t* NewImageOver(const PELKBuffer& buffer)
{
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, buffer.width, buffer.height, buffer.pixels, buffer.width * 4);
}

Image WrapInImage(const PELKBuffer& buffer)
{
    return Image(NewImageOver(buffer));
}

#endif

// --- Blit -----------------------------------------------------------------

void BlitWithPelk(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto source = Source(size, drawCase);
    const auto frame = WhiteFrame(size);
    const std::vector<Position> positions = Positions(size);
    for (auto _ : state) {
        DrawCopies(*source, *frame, positions);
        benchmark::ClobberMemory();
    }
    CountPixels(state, size);
}

void BlitWithMemcpy(benchmark::State& state, Size size)
{
    const auto source = Source(size, OPAQUE);
    const std::vector<Position> positions = Positions(size);
    const auto memcpyDraw = [&](PELKBuffer& frame) {
        const std::size_t rowBytes = std::size_t(size.width) * 4;
        for (const Position& at : positions) {
            for (int y = 0; y < size.height; ++y) {
                std::memcpy(frame.pixels + std::size_t(at.y + y) * frame.width + at.x,
                            source->pixels + std::size_t(y) * size.width, rowBytes);
            }
        }
        return true;
    };
    TimePeer(state, *source, size, true, memcpyDraw);
}

void BlitWithSdl(benchmark::State& state, Size size, DrawCase drawCase, bool rle)
{
    const auto source = Source(size, drawCase);
    const Surface sourceSurface = WrapInSurface(*source);
    ApplyCase(sourceSurface.get(), drawCase, rle);
    const std::vector<Position> positions = Positions(size);
    FrameView<Surface, decltype(&NewSurfaceOver)> destination(NewSurfaceOver);
    const auto sdlDraw = [&](PELKBuffer& frame) {
        return SdlBlitCopies(sourceSurface.get(), destination.Of(frame), positions);
    };
    TimePeer(state, *source, size, drawCase.alpha == 0.0f, sdlDraw);
}

#if PELK_BENCH_PIXMAN
void BlitWithPixman(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto source = Source(size, drawCase);
    const Image sourceImage = WrapInImage(*source);
    const std::uint16_t share = std::uint16_t(SourceShare(drawCase.alpha) * 257);
    const pixman_color_t maskColor{0, 0, 0, share};
    const Image mask(pixman_image_create_solid_fill(&maskColor));
    const std::vector<Position> positions = Positions(size);
    FrameView<Image, decltype(&NewImageOver)> destination(NewImageOver);
    const auto pixmanDraw = [&](PELKBuffer& frame) {
        for (const Position& at : positions) {
            pixman_image_composite32(PIXMAN_OP_OVER, sourceImage.get(), mask.get(), destination.Of(frame), 0, 0, 0, 0,
                                     at.x, at.y, size.width, size.height);
        }
        return true;
    };
    TimePeer(state, *source, size, false, pixmanDraw);
}
#endif

// --- FillMasked -------------------------------------------------------------
// SDL has no masked fill: an unkeyed fill is SDL_FillRect of the rectangle,
// and a keyed one is measured against SDL's keyed blit, which makes the same
// per-pixel test and store (it stores the source pixel, not one colour).

void FillWithPelk(benchmark::State& state, Size size, DrawCase drawCase)
{
    const auto mask = Source(size, drawCase);
    const auto frame = WhiteFrame(size);
    const std::vector<Position> positions = Positions(size);
    for (auto _ : state) {
        for (const Position& at : positions) {
            mask->FillMasked(frame.get(), 0, 0, size.width, size.height, at.x, at.y, FILL_COLOR);
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, size);
}

void FillWithSdl(benchmark::State& state, Size size)
{
    const auto frame = WhiteFrame(size);
    const Surface frameSurface = WrapInSurface(*frame);
    const std::vector<Position> positions = Positions(size);
    for (auto _ : state) {
        for (const Position& at : positions) {
            SDL_Rect rectangle{at.x, at.y, size.width, size.height};
            SDL_FillRect(frameSurface.get(), &rectangle, FILL_COLOR);
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, size);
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
    CountPixels(state, std::int64_t(size.width) * size.height);
}

void CopyToTargetWithMemcpy(benchmark::State& state, Size size)
{
    const auto source = Source(size, OPAQUE);
    std::vector<std::uint32_t> target(std::size_t(size.width) * size.height, WHITE);
    for (auto _ : state) {
        std::memcpy(target.data(), source->pixels, target.size() * 4);
        benchmark::ClobberMemory();
    }
    CountPixels(state, std::int64_t(size.width) * size.height);
}

// --- Clear ----------------------------------------------------------------

constexpr Size FRAME400X300{"frame400x300", 400, 300, 400, 300, 1, PaintDiscs};
// A large frame, where the fill runs at the memory's speed rather than the cache's.
constexpr Size FRAME1920X1080{"frame1920x1080", 1920, 1080, 1920, 1080, 1, PaintDiscs};
constexpr const Size* CLEARED_FRAMES[] = {&FRAME400X300, &FRAME1920X1080};

void ClearWithPelk(benchmark::State& state, const Size* size)
{
    const auto frame = WhiteFrame(*size);
    for (auto _ : state) {
        frame->Clear(WHITE);
        benchmark::ClobberMemory();
    }
    CountPixels(state, *size);
}

void EraseWithPelk(benchmark::State& state, const Size* size)
{
    const auto frame = WhiteFrame(*size);
    for (auto _ : state) {
        frame->Erase();
        benchmark::ClobberMemory();
    }
    CountPixels(state, *size);
}

// White is 0x00FFFFFF, not a repeated byte: memset of the same byte count is
// the floor, not the same result.
void ClearWithMemset(benchmark::State& state, const Size* size)
{
    const auto frame = WhiteFrame(*size);
    for (auto _ : state) {
        std::memset(frame->pixels, 0xFF, std::size_t(frame->width) * frame->height * 4);
        benchmark::ClobberMemory();
    }
    CountPixels(state, *size);
}

void ClearWithSdl(benchmark::State& state, const Size* size)
{
    const auto frame = WhiteFrame(*size);
    const Surface frameSurface = WrapInSurface(*frame);
    for (auto _ : state) {
        SDL_FillRect(frameSurface.get(), nullptr, WHITE);
        benchmark::ClobberMemory();
    }
    CountPixels(state, *size);
}

// --- 2D primitives ----------------------------------------------------------

constexpr int SHAPE_WIDTH = 1920;
constexpr int SHAPE_HEIGHT = 1080;
constexpr float SHAPE_ALPHA = 0.5f;

// A shape covering the whole frame, drawn into it.
struct Shape {
    const char* name;
    void (*draw)(PELKBuffer& frame);
};

void Rect(PELKBuffer& frame)
{
    frame.FillRect(0, 0, frame.width, frame.height, FILL_COLOR);
}

void RectBlend(PELKBuffer& frame)
{
    frame.FillRectBlend(0, 0, frame.width, frame.height, FILL_COLOR);
}

void Triangles(PELKBuffer& frame)
{
    const float w = float(frame.width), h = float(frame.height);
    frame.FillTriangle(0, 0, w, 0, 0, h, FILL_COLOR);
    frame.FillTriangle(w, 0, w, h, 0, h, FILL_COLOR);
}

void TrianglesBlend(PELKBuffer& frame)
{
    const float w = float(frame.width), h = float(frame.height);
    frame.FillTriangleBlend(0, 0, w, 0, 0, h, FILL_COLOR);
    frame.FillTriangleBlend(w, 0, w, h, 0, h, FILL_COLOR);
}

constexpr Shape OPAQUE_SHAPES[] = {{"rect", Rect}, {"triangles", Triangles}};
constexpr Shape BLEND_SHAPES[] = {{"rect_blend", RectBlend}, {"triangles_blend", TrianglesBlend}};

void ShapeWithPelk(benchmark::State& state, Shape shape)
{
    const auto frame = WhiteFrame(SHAPE_WIDTH, SHAPE_HEIGHT);
    frame->SetAlpha(SHAPE_ALPHA);
    for (auto _ : state) {
        shape.draw(*frame);
        benchmark::ClobberMemory();
    }
    CountPixels(state, std::int64_t(SHAPE_WIDTH) * SHAPE_HEIGHT);
}

void ShapeWithClear(benchmark::State& state)
{
    const auto frame = WhiteFrame(SHAPE_WIDTH, SHAPE_HEIGHT);
    for (auto _ : state) {
        frame->Clear(FILL_COLOR);
        benchmark::ClobberMemory();
    }
    CountPixels(state, std::int64_t(SHAPE_WIDTH) * SHAPE_HEIGHT);
}

void ShapeWithTranslucentFill(benchmark::State& state)
{
    const auto frame = WhiteFrame(SHAPE_WIDTH, SHAPE_HEIGHT);
    PELKBuffer mask(SHAPE_WIDTH, SHAPE_HEIGHT);
    mask.SetAlpha(SHAPE_ALPHA);
    for (auto _ : state) {
        mask.FillMasked(frame.get(), 0, 0, SHAPE_WIDTH, SHAPE_HEIGHT, 0, 0, FILL_COLOR);
        benchmark::ClobberMemory();
    }
    CountPixels(state, std::int64_t(SHAPE_WIDTH) * SHAPE_HEIGHT);
}

// --- The demo's frame -------------------------------------------------------

struct DemoFrame {
    DemoFrame() : sprite(Source(SPRITE48, KEYED)), frame(WhiteFrame(SPRITE48)), display(frame->width * frame->height) {}
    std::unique_ptr<PELKBuffer> sprite;
    std::unique_ptr<PELKBuffer> frame;
    std::vector<std::uint32_t> display;
};

void DemoFrameWithPelk(benchmark::State& state)
{
    DemoFrame demo;
    const Position at = Positions(SPRITE48)[0];
    for (auto _ : state) {
        demo.frame->Clear(WHITE);
        demo.sprite->Blit(demo.frame.get(), at.x, at.y);
        for (int y = 0; y < demo.frame->height; ++y) {
            RowToRGB32(demo.frame->pixels + std::size_t(y) * demo.frame->width,
                       demo.display.data() + std::size_t(y) * demo.frame->width, demo.frame->width);
        }
        benchmark::ClobberMemory();
    }
    CountPixels(state, FRAME400X300);
}

void DemoFrameWithMemsetMemcpy(benchmark::State& state)
{
    DemoFrame demo;
    const std::size_t bytes = demo.display.size() * 4;
    for (auto _ : state) {
        std::memset(demo.frame->pixels, 0xFF, bytes);
        std::memcpy(demo.display.data(), demo.frame->pixels, bytes);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FRAME400X300);
}

void DemoFrameWithSdl(benchmark::State& state)
{
    DemoFrame demo;
    const Surface sprite = WrapInSurface(*demo.sprite);
    ApplyCase(sprite.get(), KEYED, false);
    const Surface frame = WrapInSurface(*demo.frame);
    const Position at = Positions(SPRITE48)[0];
    const int pitch = demo.frame->width * 4;
    for (auto _ : state) {
        SDL_FillRect(frame.get(), nullptr, WHITE);
        SDL_Rect rectangle{at.x, at.y, 0, 0};
        SDL_BlitSurface(sprite.get(), nullptr, frame.get(), &rectangle);
        SDL_ConvertPixels(demo.frame->width, demo.frame->height, SDL_PIXELFORMAT_XRGB8888, demo.frame->pixels, pitch,
                          SDL_PIXELFORMAT_XRGB8888, demo.display.data(), pitch);
        benchmark::ClobberMemory();
    }
    CountPixels(state, FRAME400X300);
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
            Register(blit + "sdl", BlitWithSdl, size, drawCase, false);
            if (drawCase.keyed) {
                Register(blit + "sdl_rle", BlitWithSdl, size, drawCase, true);
            }
#if PELK_BENCH_PIXMAN
            if (drawCase.alpha != 0.0f && !drawCase.keyed) {
                Register(blit + "pixman", BlitWithPixman, size, drawCase);
            }
#endif
        }
        for (const DrawCase& drawCase : {OPAQUE, KEYED}) {
            const std::string fill = std::string("fill_masked/") + size.name + "/" + drawCase.name + "/";
            Register(fill + "pelk", FillWithPelk, size, drawCase);
            if (drawCase.keyed) {
                Register(fill + "sdl", BlitWithSdl, size, drawCase, false);
            } else {
                Register(fill + "sdl", FillWithSdl, size);
            }
        }
        if (size.copies == 1 && size.width == size.frameWidth) {
            for (const DrawCase& drawCase : CASES) {
                const std::string copy = std::string("copy_to_target/") + size.name + "/" + drawCase.name + "/";
                Register(copy + "pelk", CopyToTargetWithPelk, size, drawCase);
                if (drawCase.alpha == 0.0f && !drawCase.keyed) {
                    Register(copy + "memcpy", CopyToTargetWithMemcpy, size);
                }
            }
        }
    }
    for (const Shape& shape : OPAQUE_SHAPES) {
        const std::string group = std::string("shape/") + shape.name + "1920x1080/";
        Register(group + "pelk", ShapeWithPelk, shape);
        Register(group + "clear", ShapeWithClear);
    }
    for (const Shape& shape : BLEND_SHAPES) {
        const std::string group = std::string("shape/") + shape.name + "1920x1080/";
        Register(group + "pelk", ShapeWithPelk, shape);
        Register(group + "translucent_fill", ShapeWithTranslucentFill);
    }
    for (const Size* size : CLEARED_FRAMES) {
        const std::string clear = std::string("clear/") + size->name + "/white/";
        Register(clear + "pelk", ClearWithPelk, size);
        Register(clear + "memset", ClearWithMemset, size);
        Register(clear + "sdl", ClearWithSdl, size);
        const std::string erase = std::string("erase/") + size->name + "/zero/";
        Register(erase + "pelk", EraseWithPelk, size);
        Register(erase + "memset", ClearWithMemset, size);
    }
    Register("demo_frame/400x300/pelk", DemoFrameWithPelk);
    Register("demo_frame/400x300/memset_memcpy", DemoFrameWithMemsetMemcpy);
    Register("demo_frame/400x300/sdl", DemoFrameWithSdl);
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
