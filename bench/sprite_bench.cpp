// Sprites drawn by per-pixel alpha, scaled and rotated, against peers. Cases
// are named <operation>/<size>/<filter>/<implementation> like blit_bench's,
// with pelk as the engine and pixman or sdl as peers:
//   alpha_blit/sprites64x256   256 soft-edged 64 x 64 sprites (alpha runs of
//                              0 and 255 with graded rims) into a 1920 x 1080
//                              frame: pelk's pixel-alpha Blit; pixman OVER of
//                              the premultiplied a8r8g8b8 sprite; SDL's blended
//                              blit of the ARGB8888 sprite.
//   scaled/<2x|half>/<filter>  a 512 x 512 picture to 1024 x 1024, and a
//                              1024 x 1024 one to 512 x 512, opaque: BlitScaled;
//                              pixman SRC with a scale transform, the same
//                              filter and edge padding; SDL_BlitScaled (nearest).
//   rotated/30deg/bilinear     a 512 x 512 picture turned 30 degrees about the
//                              centre of a 1024 x 1024 frame: BlitTransformed;
//                              pixman OVER with the same transform (taken from
//                              pelk's fixed-point map) and filter, over the
//                              turned picture's bounding box.
// pelk's pixels are checked against its portable path, the plain rule, before
// timing. The peers sample and round by their own conventions (pixman nearest
// picks the texel below a point on a boundary, SDL steps from the edge), so
// they are speed peers only. items_per_second counts destination pixels.

#include "drawing/buffer.h"
#include "drawing/sample_map.h"
#include "simd/pixel_path.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#if PELK_BENCH_PIXMAN
#include <pixman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The high byte is 0 here and in Picture, so opaque pixels carry no alpha; code that hands them to
// a format with alpha must set that byte itself.
constexpr std::uint32_t WHITE = 0x00FFFFFFu;
constexpr int SPRITE_SIDE = 64;
// 256 sprites of 64 x 64 are 1,048,576 pixels an iteration, about half the area of the frame.
constexpr int SPRITE_COUNT = 256;
constexpr int FRAME_WIDTH = 1920;
constexpr int FRAME_HEIGHT = 1080;
constexpr float TURN = 30.0f * 3.14159265358979f / 180.0f;

std::unique_ptr<PELKBuffer> Filled(int width, int height, std::uint32_t value)
{
    auto buffer = std::make_unique<PELKBuffer>(width, height);
    buffer->Clear(value);
    return buffer;
}

// A disc of colour whose alpha falls from 255 to 0 over its outer 3 pixels.
std::unique_ptr<PELKBuffer> SoftSprite()
{
    auto sprite = std::make_unique<PELKBuffer>(SPRITE_SIDE, SPRITE_SIDE);
    // The centre lies at 32, on the corner between the four middle pixels, and the radius is 31,
    // which leaves a transparent margin of a pixel.
    constexpr double centre = SPRITE_SIDE / 2.0;
    constexpr double radius = SPRITE_SIDE / 2.0 - 1.0;
    for (int y = 0; y < SPRITE_SIDE; ++y) {
        for (int x = 0; x < SPRITE_SIDE; ++x) {
            // Distances are taken from pixel centres, hence the added halves; without them the
            // disc would sit off centre.
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // Full inside distance 28 and nothing from 31 outwards. At 29.5 the coverage is 0.5,
            // which the next line rounds to alpha 128.
            const double coverage = std::clamp((radius - distance) / 3.0, 0.0, 1.0);
            const auto alpha = static_cast<std::uint32_t>(coverage * 255.0 + 0.5);
            // x and y stop at 63, so each product is at most 252 and stays within its byte. The
            // colour is not multiplied by alpha, which is why pixman needs the copy made by
            // Premultiplied.
            const std::uint32_t color = std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x40u;
            sprite->PutPixel(x, y, alpha << 24 | color);
        }
    }
    // Selects per-pixel alpha for pelk's Blit. The peers do not see this setting: they take alpha
    // from the pixel format their image is declared with.
    sprite->SetPixelAlpha(1);
    return sprite;
}

// A smooth picture with some detail, as photos and drawn backgrounds have.
std::unique_ptr<PELKBuffer> Picture(int side)
{
    auto picture = std::make_unique<PELKBuffer>(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::uint32_t red = (x * 255 / side) & 0xFF;
            const std::uint32_t green = (y * 255 / side) & 0xFF;
            // The exclusive or makes blue jump between neighbours while red and green change
            // slowly: x = 3, y = 5 gives 6 * 7 = 42. The mask keeps larger products out of the
            // green byte.
            const std::uint32_t blue = ((x ^ y) * 7) & 0xFF;
            picture->PutPixel(x, y, red << 16 | green << 8 | blue);
        }
    }
    return picture;
}

// The top left corner of a sprite in the frame.
struct Position {
    int x;
    int y;
};

// A fixed scatter, the same for each implementation and each run, so all draw the same sprites in
// the same order.
std::vector<Position> SpritePositions()
{
    std::vector<Position> positions;
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        // The remainders keep x within 0 to 1855 and y within 0 to 1015, so every sprite lies
        // wholly inside the frame. Nothing is clipped, and the pixel count given to the timers
        // holds. Sprite 20 lands at 1940 % 1856 = 84 and 1220 % 1016 = 204.
        positions.push_back({i * 97 % (FRAME_WIDTH - SPRITE_SIDE), i * 61 % (FRAME_HEIGHT - SPRITE_SIDE)});
    }
    return positions;
}

// Call it after the timing loop, when state.iterations() has its final value.
void CountPixels(benchmark::State& state, std::int64_t pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
}

// Times pelk's drawing after checking that the active path draws what the
// portable path draws.
void TimePelk(benchmark::State& state, int width, int height, std::int64_t pixels,
              const std::function<void(PELKBuffer&)>& draw)
{
    // Kept so that the path can be put back after the portable drawing; the forced path is not
    // tied to this benchmark and would otherwise carry over into the timing and the later cases.
    const pelk::detail::PixelPath active = pelk::detail::ActivePixelPath();
    // Both frames start out the same white, because blended pixels depend on what was there and
    // the comparison would otherwise mean nothing.
    const auto fast = Filled(width, height, WHITE);
    const auto plain = Filled(width, height, WHITE);
    draw(*fast);
    pelk::detail::ForcePixelPath(pelk::detail::PixelPath::Portable);
    draw(*plain);
    // Restored before the comparison, so that the early return on a mismatch leaves the active
    // path in place too.
    pelk::detail::ForcePixelPath(active);
    // Compares all four bytes of each pixel, the high one included, so the paths must agree on
    // that byte as well as on the colour.
    if (std::memcmp(fast->pixels, plain->pixels, std::size_t(width) * height * 4) != 0) {
        state.SkipWithError("the fast path draws other pixels than the plain rule");
        return;
    }
    const auto frame = Filled(width, height, WHITE);
    // The frame is not cleared between iterations: alpha sprites blend over the result of the
    // round before, and no clearing enters the time.
    for (auto _ : state) {
        draw(*frame);
        benchmark::ClobberMemory();
    }
    CountPixels(state, pixels);
}

// Times a peer's drawing into one white frame; false from it fails the case.
void TimePeer(benchmark::State& state, std::int64_t pixels, const std::function<bool()>& draw)
{
    // This untimed draw is the only one whose result is checked; the loop below ignores it. It
    // also leaves its picture in the frame that the timed draws go on using.
    if (!draw()) {
        state.SkipWithError("the peer failed to draw");
        return;
    }
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    CountPixels(state, pixels);
}

// --- SDL -------------------------------------------------------------------

struct SurfaceDeleter {
    // Frees the surface only. Pixels given to SDL_CreateRGBSurfaceWithFormatFrom stay with their
    // buffer.
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Wraps the buffer's pixels without copying them, so drawing into the surface writes into the
// buffer despite the const reference. The buffer must outlive the surface; the callers declare it
// first, so it is destroyed last. format decides whether the high byte counts as alpha.
Surface SurfaceOver(const PELKBuffer& buffer, Uint32 format)
{
    return Surface(
        SDL_CreateRGBSurfaceWithFormatFrom(buffer.pixels, buffer.width, buffer.height, 32, buffer.width * 4, format));
}

#if PELK_BENCH_PIXMAN
// --- pixman ------------------------------------------------------------------

struct ImageDeleter {
    // Drops the one reference that creation gave, which frees the image but not the pixels it was
    // laid over.
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

// Like SurfaceOver, this borrows the pixels, so the buffer must outlive the image. The stride is
// in bytes.
Image ImageOver(const PELKBuffer& buffer, pixman_format_code_t format)
{
    return Image(pixman_image_create_bits(format, buffer.width, buffer.height, buffer.pixels, buffer.width * 4));
}

// pixman's sources are premultiplied.
std::unique_ptr<PELKBuffer> Premultiplied(const PELKBuffer& source)
{
    auto premultiplied = std::make_unique<PELKBuffer>(source.width, source.height);
    // Walks the pixels as one run, which relies on rows following each other without padding, as
    // the width * 4 pitch above does.
    for (int i = 0; i < source.width * source.height; ++i) {
        const std::uint32_t pixel = source.pixels[i];
        const std::uint32_t alpha = pixel >> 24;
        std::uint32_t out = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            // Multiplies a channel by alpha / 255, rounded to the nearest. The shift binds last,
            // so it moves the finished quotient into place: colour 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100. Alpha 0 gives 0 and alpha 255 leaves the colour unchanged.
            out |= ((pixel >> shift & 0xFF) * alpha + 127) / 255 << shift;
        }
        premultiplied->pixels[i] = out;
    }
    return premultiplied;
}

// Any value other than FILTER_BILINEAR becomes nearest.
pixman_filter_t PixmanFilter(int filter)
{
    return filter == FILTER_BILINEAR ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
}
#endif

// --- Per-pixel alpha -----------------------------------------------------------

void AlphaBlitWithPelk(benchmark::State& state)
{
    const auto sprite = SoftSprite();
    const std::vector<Position> positions = SpritePositions();
    // Counts whole sprite squares, transparent corners included, as the peers' cases do.
    TimePelk(state, FRAME_WIDTH, FRAME_HEIGHT, std::int64_t(SPRITE_COUNT) * SPRITE_SIDE * SPRITE_SIDE,
             [&](PELKBuffer& frame) {
                 for (const Position& at : positions) {
                     sprite->Blit(&frame, at.x, at.y);
                 }
             });
}

void AlphaBlitWithSdl(benchmark::State& state)
{
    const auto sprite = SoftSprite();
    const auto frame = Filled(FRAME_WIDTH, FRAME_HEIGHT, WHITE);
    // The sprite is declared with alpha and the frame without, so SDL blends by the sprite's high
    // byte and treats the frame as opaque.
    const Surface source = SurfaceOver(*sprite, SDL_PIXELFORMAT_ARGB8888);
    const Surface destination = SurfaceOver(*frame, SDL_PIXELFORMAT_XRGB8888);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    const std::vector<Position> positions = SpritePositions();
    TimePeer(state, std::int64_t(SPRITE_COUNT) * SPRITE_SIDE * SPRITE_SIDE, [&] {
        for (const Position& at : positions) {
            // Made anew for each sprite, because SDL_BlitSurface writes the clipped rectangle back
            // into it. The zero sizes are ignored: the source's size decides.
            SDL_Rect rectangle{at.x, at.y, 0, 0};
            if (SDL_BlitSurface(source.get(), nullptr, destination.get(), &rectangle) != 0) {
                return false;
            }
        }
        return true;
    });
}

#if PELK_BENCH_PIXMAN
void AlphaBlitWithPixman(benchmark::State& state)
{
    // Premultiplied returns a buffer of its own, so the temporary sprite may go at the end of this
    // line. The conversion happens once, outside the time.
    const auto sprite = Premultiplied(*SoftSprite());
    const auto frame = Filled(FRAME_WIDTH, FRAME_HEIGHT, WHITE);
    const Image source = ImageOver(*sprite, PIXMAN_a8r8g8b8);
    const Image destination = ImageOver(*frame, PIXMAN_x8r8g8b8);
    const std::vector<Position> positions = SpritePositions();
    TimePeer(state, std::int64_t(SPRITE_COUNT) * SPRITE_SIDE * SPRITE_SIDE, [&] {
        for (const Position& at : positions) {
            // OVER adds the source to the frame scaled by 255 - alpha, which is right only for
            // premultiplied colour; with the plain sprite the rim would come out too bright.
            pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, destination.get(), 0, 0, 0, 0, at.x, at.y,
                                     SPRITE_SIDE, SPRITE_SIDE);
        }
        return true;
    });
}
#endif

// --- Scaled ------------------------------------------------------------------

struct Scaling {
    // Becomes the middle part of the case name, such as scaled/2x/nearest/pelk.
    const char* name;
    int sourceSide;
    int drawnSide;
};

constexpr Scaling SCALINGS[] = {{"2x", 512, 1024}, {"half", 1024, 512}};

void ScaledWithPelk(benchmark::State& state, Scaling scaling, int filter)
{
    const auto picture = Picture(scaling.sourceSide);
    const int side = scaling.drawnSide;
    // The count is of drawn pixels, not source pixels: 1,048,576 for 2x and 262,144 for half.
    TimePelk(state, side, side, std::int64_t(side) * side,
             [&](PELKBuffer& frame) { picture->BlitScaled(&frame, 0, 0, side, side, filter); });
}

// Takes no filter, since SDL_BlitScaled samples the nearest pixel; RegisterAll therefore lists it
// only in the nearest groups.
void ScaledWithSdl(benchmark::State& state, Scaling scaling)
{
    const auto picture = Picture(scaling.sourceSide);
    const int side = scaling.drawnSide;
    const auto frame = Filled(side, side, WHITE);
    const Surface source = SurfaceOver(*picture, SDL_PIXELFORMAT_XRGB8888);
    const Surface destination = SurfaceOver(*frame, SDL_PIXELFORMAT_XRGB8888);
    // Makes the scaling a plain copy of pixels, with no blending.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    TimePeer(state, std::int64_t(side) * side, [&] {
        SDL_Rect rectangle{0, 0, side, side};
        return SDL_BlitScaled(source.get(), nullptr, destination.get(), &rectangle) == 0;
    });
}

#if PELK_BENCH_PIXMAN
void ScaledWithPixman(benchmark::State& state, Scaling scaling, int filter)
{
    const auto picture = Picture(scaling.sourceSide);
    const int side = scaling.drawnSide;
    const auto frame = Filled(side, side, WHITE);
    const Image source = ImageOver(*picture, PIXMAN_x8r8g8b8);
    const Image destination = ImageOver(*frame, PIXMAN_x8r8g8b8);
    pixman_transform_t transform;
    // pixman's transform leads from the destination back to the source, so the step is the source
    // side over the drawn side: 0.5 for 2x and 2.0 for half, or 32768 and 131072 in 16.16 fixed
    // point.
    const pixman_fixed_t step = pixman_double_to_fixed(double(scaling.sourceSide) / side);
    pixman_transform_init_scale(&transform, step, step);
    pixman_image_set_transform(source.get(), &transform);
    pixman_image_set_filter(source.get(), PixmanFilter(filter), nullptr, 0);
    // Repeats the edge pixels outward. With pixman's default, bilinear samples that reach past the
    // picture would mix in transparent black along the border.
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    TimePeer(state, std::int64_t(side) * side, [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, destination.get(), 0, 0, 0, 0, 0, 0, side, side);
        return true;
    });
}
#endif

// --- Rotated -----------------------------------------------------------------

constexpr int TURNED_SIDE = 512;
// Large enough to hold the turned picture whole: its half diagonal is about 362, less than the 512
// from the centre to an edge.
constexpr int TURN_FRAME = 1024;

void RotatedWithPelk(benchmark::State& state)
{
    const auto picture = Picture(TURNED_SIDE);
    constexpr float centre = TURN_FRAME / 2.0f;
    // Counts the picture's own 262,144 pixels, the area it covers at scale 1, and not the whole
    // frame.
    TimePelk(state, TURN_FRAME, TURN_FRAME, std::int64_t(TURNED_SIDE) * TURNED_SIDE, [&](PELKBuffer& frame) {
        picture->BlitTransformed(&frame, centre, centre, TURN, 1.0f, 1.0f, FILTER_BILINEAR);
    });
}

#if PELK_BENCH_PIXMAN
void RotatedWithPixman(benchmark::State& state)
{
    const auto picture = Picture(TURNED_SIDE);
    // Opaque, with an alpha channel, so that outside the picture is transparent.
    for (int i = 0; i < TURNED_SIDE * TURNED_SIDE; ++i) {
        // Picture leaves the high byte 0, which PIXMAN_a8r8g8b8 would read as fully transparent,
        // and OVER would then not cover the frame.
        picture->pixels[i] |= 0xFF000000u;
    }
    const auto frame = Filled(TURN_FRAME, TURN_FRAME, WHITE);
    const Image source = ImageOver(*picture, PIXMAN_a8r8g8b8);
    const Image destination = ImageOver(*frame, PIXMAN_x8r8g8b8);
    constexpr float centre = TURN_FRAME / 2.0f;
    // The size, centre, angle and scale must stay those that RotatedWithPelk uses. The fields are
    // cast to pixman_fixed_t without scaling, so they have to be in pixman's unit, 1/65536 of a
    // pixel. Half a step in X and in Y is taken off u0 and v0 because pixman adds the same amount
    // when it samples at pixel centres.
    const pelk::detail::AffineMap map =
        *pelk::detail::TransformedMap(TURNED_SIDE, TURNED_SIDE, centre, centre, TURN, 1.0f, 1.0f);
    // pixman maps the centre (X + 1/2, Y + 1/2) itself.
    pixman_transform_t transform{
        {{pixman_fixed_t(map.uPerX), pixman_fixed_t(map.uPerY), pixman_fixed_t(map.u0 - (map.uPerX + map.uPerY) / 2)},
         {pixman_fixed_t(map.vPerX), pixman_fixed_t(map.vPerY), pixman_fixed_t(map.v0 - (map.vPerX + map.vPerY) / 2)},
         {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(source.get(), &transform);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples outside the picture are transparent, so OVER leaves the frame as it is there;
    // padding would spread the edge colours over the corners of the box.
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_NONE);
    // The turned square's bounding box, a pixel wider for the soft edge.
    const int reach = int(std::ceil(TURNED_SIDE / 2.0 * (std::cos(TURN) + std::sin(TURN)))) + 1;
    // 256 * (cos 30 + sin 30) is about 349.7, so reach is 350 + 1 = 351. The box starts at 161 and
    // is 702 pixels wide, which stays inside the frame.
    const int first = TURN_FRAME / 2 - reach;
    TimePeer(state, std::int64_t(TURNED_SIDE) * TURNED_SIDE, [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, destination.get(), 0, 0, 0, 0, first, first,
                                 2 * reach, 2 * reach);
        return true;
    });
}
#endif

// --- Registration ----------------------------------------------------------------

template <class Function, class... Arguments>
void Register(const std::string& name, Function function, Arguments... arguments)
{
    // The arguments come by value because the cases run only after RegisterAll has returned and
    // its loop variables are gone. One unit for all cases lets their times be compared directly.
    benchmark::RegisterBenchmark(name.c_str(), function, arguments...)->Unit(benchmark::kMicrosecond);
}

void RegisterAll()
{
    Register("alpha_blit/sprites64x256/pelk", AlphaBlitWithPelk);
    Register("alpha_blit/sprites64x256/sdl", AlphaBlitWithSdl);
#if PELK_BENCH_PIXMAN
    Register("alpha_blit/sprites64x256/pixman", AlphaBlitWithPixman);
#endif
    // Two scalings by two filters make four groups, and the part of a name before the last slash
    // ties an implementation to its peers.
    for (const Scaling& scaling : SCALINGS) {
        for (const int filter : {FILTER_NEAREST, FILTER_BILINEAR}) {
            const std::string group =
                std::string("scaled/") + scaling.name + (filter == FILTER_NEAREST ? "/nearest/" : "/bilinear/");
            Register(group + "pelk", ScaledWithPelk, scaling, filter);
            if (filter == FILTER_NEAREST) {
                Register(group + "sdl", ScaledWithSdl, scaling);
            }
#if PELK_BENCH_PIXMAN
            Register(group + "pixman", ScaledWithPixman, scaling, filter);
#endif
        }
    }
    Register("rotated/30deg/bilinear/pelk", RotatedWithPelk);
#if PELK_BENCH_PIXMAN
    Register("rotated/30deg/bilinear/pixman", RotatedWithPixman);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before RunSpecifiedBenchmarks, which runs only the cases registered by then.
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
